#pragma once
#include <QString>
#include "core/cObject.h"

class PinnedFile;

class QObject;
class QTextCursor;
class QTextDocument;
class WindowDirectory;

// The application utility object: the help-file search and warning, the whereabouts of open
// generic windows for cascading, counted file deletion, formatted text for rich-text boxes,
// the grid font of the settings, the printer messages, the NetWare switch and a few small
// queries. One process-wide instance, from start-up to shutdown.
class cUtil : public cObject {
public:
    // Open windows are looked up in the directory; without one none is found.
    explicit cUtil(const WindowDirectory* windows = nullptr);
    ~cUtil() override;

    void fileName(const QString& name) { m_fileName = name; }
    // True while the NetWare features are on; start-up switches them off without a client.
    bool isNovellVersion() const { return m_isNovellVersion; }
    void isNovellVersion(bool on) { m_isNovellVersion = on; }
    bool isWindowsVersion() const { return m_windowsEdition != 0; }
    const QString& netUserID() const { return m_netUserID; }
    const QString& UserName() const { return m_netUserID; }

    // True when the file is in the program's folder or in a folder of PATH. Never fails.
    bool Help_File_In_Path(const QString& helpFile);
    // True when a generic window or tools dialog is loaded.
    bool is_A_GenericLoaded() const;
    // The largest Top (twips) of the loaded generic windows, 0 when none; left receives its Left.
    qint32 largestPositionOfGeneric(qint32& left) const;
    // Deletes one file; with counting, adds it to the "DeletedStuff" counter text (which
    // receives the new text). Returns 0, the toolbox's error code, or -1 when the error box
    // was answered with Abort or Ignore. With `pinned`, the name is removed only while it still
    // names that file (relative to its folder, never through a link).
    qint32 Murder(const QString& path, bool counting, QString& counterText, const PinnedFile* pinned = nullptr);
    // The number of files a specification ("folder/pattern") matches with the attribute mask;
    // -1 when the folder cannot be read. The flag has no effect.
    qint32 Check_Attributes(QString& specification, bool flag, qint16 attributes);
    // Appends text to a rich-text box's document and formats the new text (colour as 0xBBGGRR,
    // size in points); returns the cursor selecting it, which the box takes as its selection.
    QTextCursor rtfseltext(QTextDocument& box, const QString& text, bool bold, qint32 size, qint32 colour);
    // Gives a grid (any widget) the font chosen in the settings ("GridFont..." values), through
    // its "font" property.
    void setGridFonts(QObject& grid);
    void ShowHelpMissing();
    // The printer message of mode 0 or 1; 1 when the user chose Cancel, else 0.
    qint16 ShowPrinterError(qint16 mode, const QString& callerName);
    // The error-report notice.
    QString ErrMsgText() const;

private:
    QString m_fileName;
    QString m_netUserID;
    bool m_isNovellVersion = true;
    qint16 m_windowsEdition = 0;
    const WindowDirectory* m_windows = nullptr;
};
