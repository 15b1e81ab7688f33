#pragma once
#include <QPointer>
#include <QString>
#include "ui/PaneTool.h"

class ImageBox;
#include "ui/frmGeneric.h"

// Shows one image file in a generic window of mode "Image Display": "NEW" opens a window (none
// while a window captioned "Image Display" is open), any other request draws the file in the
// window held. Releasing the viewer (clearClass) leaves its window open; destroying it without
// that release closes the window.
class cImageViewer : public PaneTool {
public:
    cImageViewer();
    ~cImageViewer() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    void fileName(const QString& name) override { m_fileName = name; }
    void pathName(const QString& folder) override { m_pathName = folder; }
    void pic(ImageBox* icon) override { m_pic = icon; }
    void titleModifier(const QString& text) override { m_titleModifier = text; }
    void ownedBy(const QString& name) { m_ownedBy = name; }
    bool windowOpen() const override { return !m_window.isNull(); }

    void showImage(const QString& request) override;
    void clearClass() override;

    frmGeneric* window() const { return m_window.data(); }

private:
    QPointer<frmGeneric> m_window;
    QPointer<QWidget> m_owner;
    QPointer<ImageBox> m_pic;
    QString m_fileName;
    QString m_pathName;
    QString m_titleModifier;
    QString m_ownedBy;
};
