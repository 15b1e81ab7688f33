#pragma once
#include <QPointer>
#include <QString>
#include <memory>
#include "ui/host/PaneTool.h"
#include "ui/controls/ImageBox.h"
#include "ui/viewers/ReportedFile.h"
#include "ui/generic/frmGeneric.h"

class GridView;
class cMP3ID3v1;
class cMP3ID3v2;

// The file-information report: one file, handed over as a pipe record, shown as "Category" |
// "Information" rows in a generic window it opens and refills. Owns that window until
// clearClass; the window's owner drops the report through its KillFileInfo when it closes.
class cFileInfoForm : public PaneTool {
public:
    cFileInfoForm();
    ~cFileInfoForm() override;

    void classOwnedByForm(QWidget* owner) override { m_owner = owner; }
    void pic(ImageBox* icon) override { m_pic = icon; }
    void ShowLinkOnly(bool on) override { m_showLinkOnly = on; }
    // Shown in brackets after the title of the windows opened from now on.
    void titleModifier(const QString& text) override;
    bool windowOpen() const override { return !m_window.isNull(); }

    void passFileInfo(const QString& record, const QString& request) override;
    // The caller's mode reads "NEW" afterwards when the report had no window to refill.
    void passFileInfo(const QString& record, QString& mode);
    void clearClass() override;
    void clearAllObjects(const QString& callerTrace);

    frmGeneric* window() const { return m_window.data(); }
    const ReportedFile& current() const { return m_file; }

    // One report row: an empty value adds none; a run of twenty "=" (or of twenty NULs) makes
    // the row bold.
    void addToGrid(const QString& label, const QString& value);
    // "  1,500 Bytes  [ 1 KBytes ]"
    static QString sizeText(qint64 size);

private:
    void doGrid(QString& mode);
    bool openWindow(const QString& title);
    QString captionOf(const QString& title) const;
    void refillWindow(const QString& title);
    GridView* grid() const;
    void AddGeneralFileInfo();
    // The sections after the general rows, in the report's order.
    void runSections();
    void addShortcutRows();
    void addZipContents();
    void AddOfficeDocumentInfo();
    void AddMP3Info();
    void addVersionInfo();
    void loadPE();
    void extractImageFileInfo();
    void readWMF();
    static bool isShortcutExtension(const QString& ext);
    static bool isRegularFile(const QString& path);

    ReportedFile m_file;
    QPointer<frmGeneric> m_window;
    QPointer<ImageBox> m_pic;
    QPointer<QWidget> m_owner;
    QString m_titleModifier;
    bool m_showLinkOnly = false;
    // The tag readers, held only while the MP3 section runs.
    std::unique_ptr<cMP3ID3v1> m_id3v1;
    std::unique_ptr<cMP3ID3v2> m_id3v2;
};
