#pragma once
#include <QString>
#include "ui/viewers/ViewerBase.h"
#include "ui/generic/frmGeneric.h"

// Shows one image file in a generic window of mode "Image Display": "NEW" opens a window (none
// while a window captioned "Image Display" is open), any other request draws the file in the
// window held. Releasing the viewer (clearClass) leaves its window open; destroying it without
// that release closes the window.
class cImageViewer : public ViewerBase {
public:
    cImageViewer();
    ~cImageViewer() override;

    void fileName(const QString& name) override { m_fileName = name; }
    void pathName(const QString& folder) override { m_pathName = folder; }

    void showImage(const QString& request) override;
    void clearClass() override;

    frmGeneric* window() const { return genericWindow(); }

private:
    QString m_fileName;
    QString m_pathName;
};
