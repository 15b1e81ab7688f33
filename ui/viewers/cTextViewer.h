#pragma once
#include <QString>
#include "ui/viewers/ViewerBase.h"

class Proc;

class QTextEdit;

// The text viewer: one file as read-only text in a generic window, "Text Display", or the last
// search's summary in a "Current Search Criteria" window. A new window is declined while any
// window is captioned "Text Display"; "OLD" refills the window the viewer holds (nothing when it
// holds none). Rich text is read by our RTF reader, anything else shown as plain text; the first
// 8 MiB of a file are shown.
class cTextViewer : public ViewerBase {
public:
    cTextViewer();
    ~cTextViewer() override;

    void fileName(const QString& name) override { m_fileName = name; }
    void pathName(const QString& folder) override { m_pathName = folder; }
    void wordText(bool on) override { m_useWordContent = on; }
    void useWordContent(bool on) { m_useWordContent = on; }
    bool showText(const QString& request) override;
    // Drops the owner reference; the window stays.
    void clearClass() override;

    // Fills a text box with the file; returns the note the status line adds (a file shown in part).
    // A file that cannot be read leaves the box empty and throws its reason under `source`.
    static QString fillBox(QTextEdit& box, const QString& fullName, bool wordContent, const QString& source);

private:
    void reload(Proc& p);
    QString m_fileName;
    QString m_pathName;
    bool m_useWordContent = false;
};
