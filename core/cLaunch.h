#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include "core/OrderedDict.h"
#include "core/cObject.h"
#include "platform/DesktopEntry.h"

class AppError;
class XdgApplications;

// Opens, prints or runs a file with the program the desktop associates with its type, and
// starts command lines and waits for them. Not process-wide: a user makes one for a command or
// a menu set-up, and what it learns per extension lives only as long as it does (the index of
// installed applications behind it is the process's). Every start goes through the
// process-control service with an argument list, never through a shell.
class cLaunch : public cObject {
public:
    // Window styles of a start; Linux starts every program as the desktop places it.
    enum WindowStyle : qint32 { vbHide = 0, vbNormalFocus = 1, vbMinimizedFocus = 2, vbMaximizedFocus = 3,
                                vbNormalNoFocus = 4, vbMinimizedNoFocus = 6 };
    // Start errors come back from ShellAndWait added to the base of object-defined errors.
    static constexpr qint32 objectErrorBase = -2147221504;
    static constexpr qint32 WAIT_OBJECT_0 = 0;
    static constexpr qint32 WAIT_TIMEOUT = 258;
    static constexpr qint32 WAIT_FAILED = -1;

    cLaunch();
    ~cLaunch() override;

    const QString& appTitle() const { return m_appTitle; }
    void appTitle(const QString& title) { m_appTitle = title; }
    void clearClass() override {}

    // The verdict cached for an extension (with its dot): "X" runnable, "NO" no program, a
    // program's full path, or empty when not looked up yet.
    QString isLaunchable(const QString& extension) const;
    // Opens or runs a file; failures are shown to the user, nothing is returned.
    void launch(const QString& fullFileName);
    // Hands a document of a printable type to the print spooler: -1 when handed over, else the
    // failure's code (2 no such document, 31 no way to print this type) after a message.
    qint32 PrintDocument(qint64 windowHandle, const QString& documentName);
    // Looks up the program for a file's type and caches it under the extension; returns the
    // program's file name, or the file's own name when there is none.
    QString setFileExecutable(const QString& fullFileName);
    // Starts a command line (split as a shell would quote it, never run by one) and waits up to
    // timeoutMs: WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_FAILED, or a start error plus objectErrorBase.
    qint32 ShellAndWait(const QString& commandLine, qint32 windowStyle = vbMinimizedNoFocus, qint32 timeoutMs = -1);
    // The same with the program and its arguments apart, never through a shell; a time-out of 0
    // starts the program detached and does not wait (0 started, else the start error).
    qint32 ShellAndWait(const QString& program, const QStringList& arguments, qint32 windowStyle, qint32 timeoutMs);

    // An executable regular file the system can run by itself (a binary or a "#!" script) that
    // has no extension or is of a type made to be run (a shell script, a program).
    static bool isRunnableFile(const QString& path);
    // Whether the print spooler can print a file of this type (text, PDF, PostScript, pictures).
    static bool isPrintableType(const QString& path);

    // The installed applications, indexed once per process on first use and shared by every
    // launcher; a desktop file installed later is not seen until the process starts again.
    static XdgApplications& applications();

    // Tests: a fresh index of the XDG folders the environment names now (their files are read
    // when first needed) stands in for the process-wide one while the override lives.
    class ApplicationsOverride {
    public:
        ApplicationsOverride();
        ~ApplicationsOverride();
        ApplicationsOverride(const ApplicationsOverride&) = delete;  // restores once
        ApplicationsOverride& operator=(const ApplicationsOverride&) = delete;

    private:
        std::unique_ptr<XdgApplications> m_own;
        XdgApplications* m_previous;
    };

private:
    // Starts a program detached; throws the program's error number when it cannot.
    static void startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());
    void launchFailed(const AppError& error, const QString& traceText, const QString& commandText,
                      const QString& fileName, bool commandLineAttempted);

    StringDict programCache{CompareMode::Text};
    QString m_appTitle;
    // The desktop entry behind each cached program, whose Exec line launch expands.
    QHash<QString, DesktopEntry> m_launchEntries;
};
