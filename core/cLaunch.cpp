/*
 * Decides how a file is opened on a Linux desktop: run by itself, passed to the program associated
 * with its type, or sent to the printer through lp; it also starts command lines. launch starts
 * what it can directly, then has setFileExecutable fill two tables keyed by lower-case extension,
 * one with program paths and one with desktop entries, and builds the argument list from both.
 * Errors on that path travel as exceptions to launchFailed, which picks a message by number, while
 * PrintDocument and ShellAndWait answer with codes. The application index sits behind one
 * file-level pointer, so a test override reaches every launcher.
 */
#include "core/cLaunch.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/ErrorNumbers.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "core/cSplitFileName.h"
#include "platform/DialogService.h"
#include "platform/ProcessControl.h"
#include "platform/Toolbox.h"
#include "platform/XdgApplications.h"
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <new>

cLaunch::cLaunch() : cObject(QStringLiteral("cLaunch"), BothLines) {
    const QString runnable = QStringLiteral("X");
    // Keys are lower case with their dot, as the lookups expect, so isLaunchable(".EXE") gives "X"
    // before any file has been examined.
    for (const char* ext : {".bat", ".com", ".exe", ".pif", ".lnk"}) programCache.add(QString::fromLatin1(ext), runnable);
    m_appTitle = QString::fromLatin1(AppState::appTitle);
}

cLaunch::~cLaunch() { programCache.removeAll(); }

namespace {
// The index in use: the process-wide one, or a test's override.
XdgApplications* g_applications = nullptr;
}

XdgApplications& cLaunch::applications() {
    if (!g_applications) {
        // Lives until the process ends: launchers come and go, the installed applications do not.
        static XdgApplications processWide;
        // Also reached after an override that began before first use has ended: it puts back null,
        // and the next call points here again without building a second index.
        g_applications = &processWide;
    }
    return *g_applications;
}

// The current pointer is saved before the body replaces it, so overrides can nest; they have to
// end in reverse order of creation for each saved pointer to still name a living index.
cLaunch::ApplicationsOverride::ApplicationsOverride()
    : m_own(std::make_unique<XdgApplications>()), m_previous(g_applications) {
    g_applications = m_own.get();
}

// The body runs before m_own is destroyed, so the shared pointer has left this index by the time
// it goes. A reference taken from applications() during the override must not be used after this.
cLaunch::ApplicationsOverride::~ApplicationsOverride() { g_applications = m_previous; }

bool cLaunch::isRunnableFile(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isExecutable()) return false;
    // The execute bit alone says little on file systems that set it on every file.
    QFile f(path);
    // A program that may be executed but not read counts as not runnable, since its first bytes
    // cannot be checked.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(4);
    // A script is known by two bytes, a binary by four; an empty file fails both tests. The
    // literal is split because "\x7fE" would be read as one longer hex escape.
    if (!head.startsWith("#!") && head != QByteArray("\x7f" "ELF", 4)) return false;
    // A document type keeps its program even where its file may run (an executable "notes.txt"
    // or "tool.py" opens in its viewer or editor): only a file without an extension, or one of
    // the types that exist to be run, runs by itself.
    if (fi.suffix().isEmpty()) return true;
    static const QStringList runTypes = {QStringLiteral("application/x-shellscript"), QStringLiteral("application/x-executable"),
                                         QStringLiteral("application/x-pie-executable"), QStringLiteral("application/vnd.appimage")};
    // The exact type name must be listed; parent types are not followed. An executable "run.sh"
    // detected as application/x-shellscript passes.
    return runTypes.contains(QMimeDatabase().mimeTypeForFile(fi).name());
}

bool cLaunch::isPrintableType(const QString& path) {
    // inherits accepts a type and its descendants, so a C++ source file (text/x-c++src) counts as
    // printable through text/plain.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // What the print spooler turns into pages by itself: text of any kind, PDF, PostScript and
    // the common pictures. An archive or a program has nothing to print.
    if (type.inherits(QStringLiteral("text/plain")) || type.inherits(QStringLiteral("application/pdf")) ||
        type.inherits(QStringLiteral("application/postscript")))
        return true;
    static const QStringList pictures = {
        QStringLiteral("image/png"),  QStringLiteral("image/jpeg"), QStringLiteral("image/gif"),
        QStringLiteral("image/tiff"), QStringLiteral("image/bmp"),  QStringLiteral("image/x-portable-anymap"),
    };
    for (const QString& picture : pictures)
        if (type.inherits(picture)) return true;
    return false;
}

QString cLaunch::isLaunchable(const QString& extension) const { return programCache.value(extension.toLower()); }

// Examines the file anew on each call, because the type is judged per file but cached per
// extension: the last file with a startable program decides what its extension maps to. Returns an
// empty name when the program is closing or a step is given up.
QString cLaunch::setFileExecutable(const QString& fullFileName) {
    Proc p(className() + QStringLiteral("setFileExecutable:") + fullFileName, ErrorPreset::leaveOnAbortIgnore());
    if (AppState::exitFlag) return QString();
    cSplitFileName split;
    QString extension;
    if (!p.step(1, [&] {
            split.regClass(QStringLiteral("cSplit"), className());
            split.splitFullName(fullFileName);
            split.splitPath();
            extension = split.splitFileExt().toLower();
        }))
        return QString();

    QString result;
    if (!p.step(2, [&] {
            if (isRunnableFile(fullFileName)) {
                programCache.set(extension, QStringLiteral("X"));
                // A runnable verdict must not keep the desktop entry an earlier file left under
                // the same extension.
                m_launchEntries.remove(extension);
                result = split.splitFullFileName();
                return;
            }
            const QMimeType type = QMimeDatabase().mimeTypeForFile(fullFileName);
            const std::optional<DesktopEntry> entry = applications().defaultFor(type.name());
            // A non-empty command implies that an entry was found, which is what makes *entry
            // valid further down.
            const QStringList command = entry ? entry->expand(fullFileName) : QStringList();
            if (command.isEmpty()) {
                // "NO" is recorded only under the empty extension; for other files without a
                // program the cache keeps what it held.
                if (extension.isEmpty()) {
                    programCache.set(QString(), QStringLiteral("NO"));
                    m_launchEntries.remove(QString());
                }
                result = split.splitFullFileName();
                return;
            }
            // Any executable file can be the program; one that is missing or not executable is no program.
            const QString program = DesktopEntry::resolveProgram(command.first());
            // Path and entry are stored together, so launch expands the Exec line that belongs to
            // the cached path. When the program cannot be started the cache stays unchanged,
            // though the program's name is still returned.
            if (ProcessControl::startError(program) == 0) {
                programCache.set(extension, program);
                m_launchEntries.insert(extension, *entry);
            }
            split.splitFullName(program);
            split.splitPath();
            result = split.splitFullFileName();
        }))
        return QString();
    return result;
}

// Asks for the start error first because startDetached only says yes or no; the number thrown here
// selects the message in launchFailed. A start that fails despite a clear check becomes
// InvalidCall.
void cLaunch::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    const int err = ProcessControl::startError(program);
    if (err) throw AppError::of(err, QStringLiteral("cLaunch"));
    if (!ProcessControl::instance().startDetached(program, arguments, workingFolder))
        throw AppError::of(ErrorNumbers::InvalidCall, QStringLiteral("cLaunch"));
}

void cLaunch::launch(const QString& fullFileName) {
    const QString traceText = className() + QStringLiteral("launch: ") + fullFileName;
    traceLine(traceText);
    if (AppState::exitFlag) return;
    // Both live outside the try so that the handlers can tell launchFailed how far the attempt
    // got.
    QString commandText;
    bool commandLineAttempted = false;
    try {
        QString extension;
        {
            cSplitFileName split;
            split.regClass(QStringLiteral("cSplit"), className());
            split.splitFullName(fullFileName);
            split.splitPath();
            extension = split.splitFileExt().toUpper();
        }
        // The four extensions are tried as programs without the runnable test; startProgram raises
        // the error if the file cannot be started.
        if (extension == QLatin1String(".BAT") || extension == QLatin1String(".EXE") ||
            extension == QLatin1String(".COM") || extension == QLatin1String(".PIF") || isRunnableFile(fullFileName)) {
            startProgram(fullFileName, {});
            return;
        }
        if (extension == QLatin1String(".LNK")) {
            // A shortcut is the desktop's to follow; the outcome is not examined. A name that
            // names nothing has no short form, so the desktop is handed an empty name.
            const QString shortName = cCommon::Castrate_Filename(fullFileName);
            ProcessControl::instance().startDetached(QStringLiteral("xdg-open"),
                                                     {stamFileExists(shortName) ? shortName : QString()},
                                                     AppState::workspaceFolder);
            return;
        }
        // Called for its effect on the two tables; the returned name is not needed.
        setFileExecutable(fullFileName);
        const QString key = extension.toLower();
        // "X" can still turn up here: if setFileExecutable once cached it for an executable
        // "a.sh", a non-executable "b.sh" without an associated program leaves it in place, and
        // nothing is opened.
        const QString program = programCache.value(key);
        // No program, or a verdict that names none: an unassociated type opens nothing.
        if (program.isEmpty() || program == QLatin1String("NO") || program == QLatin1String("X")) return;
        commandText = program;
        QStringList command = m_launchEntries.value(key).expand(fullFileName);
        if (command.isEmpty()) return;
        // The Exec line may name the program without a folder; the resolved path that passed the
        // start check takes its place.
        command[0] = program;
        QStringList shown;
        // This list is only for the message text. It starts at 1 because the program is put in
        // front separately, and the real start below uses the unwrapped arguments.
        for (qsizetype i = 1; i < command.size(); ++i)
            shown.append(command[i] == fullFileName ? cCommon::Wrap_Filename(command[i]) : command[i]);
        commandText = stamTrim(program + QLatin1Char(' ') + shown.join(QLatin1Char(' ')));
        // Set before the start, so that a PathNotFound thrown by it gets the message about
        // reassigning the file type.
        commandLineAttempted = true;
        startProgram(command.first(), command.mid(1));
    } catch (const AppError& e) {
        launchFailed(e, traceText, commandText, fullFileName, commandLineAttempted);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so this handler has to stand before the general
        // one to keep its own message.
        launchFailed(AppError::of(ErrorNumbers::OutOfMemory), traceText,
                     commandText, fullFileName, commandLineAttempted);
    } catch (const std::exception& e) {
        launchFailed(AppError(ErrorNumbers::InvalidCall, QString::fromLocal8Bit(e.what())), traceText, commandText,
                     fullFileName, commandLineAttempted);
    }
}

void cLaunch::launchFailed(const AppError& error, const QString& traceText, const QString& commandText,
                           const QString& fileName, bool commandLineAttempted) {
    const int n = error.number();
    // Negative numbers are recorded without a message box.
    if (n < 0) {
        quietErrorRecord(traceText, QString(), 0, error);
        return;
    }
    const QString file = stamTrim(fileName);
    const QString title = QString::fromLatin1(AppState::appTitle);
    DialogService& boxes = DialogService::instance();
    switch (n) {
    case ErrorNumbers::NoMember:
    case ErrorNumbers::NoInterface:
        return;
    case ErrorNumbers::InvalidCall:
        boxes.msgBox(QStringLiteral("Program ") + commandText + QLatin1Char(' ') + file +
                         QStringLiteral(" can not be launched at this time"),
                     Vb::vbOKOnly, title);
        return;
    case ErrorNumbers::FileNotFound:
        boxes.msgBox(QStringLiteral("Program associated with ") + file + QStringLiteral(" [ ") + commandText +
                         QStringLiteral(" ]  cannot be found."),
                     Vb::vbInformation, m_appTitle);
        return;
    case ErrorNumbers::PathNotFound:
        // True only when an associated program was about to be started; otherwise the advice to
        // reassign the extension would not fit.
        if (commandLineAttempted) {
            boxes.msgBox(QStringLiteral("Program ") + commandText + QStringLiteral(" using ") + file +
                             QStringLiteral(" as the file to load can not be found.  If you no longer have this application "
                                            "then you should reassign the file extension type to the program you are "
                                            "currently usinm."),
                         Vb::vbOKOnly, title);
        } else {
            boxes.msgBox(QStringLiteral("Program ") + commandText + QStringLiteral(" using ") + file +
                             QStringLiteral(" as the file to load can not be found.") +
                             QStringLiteral(" can not be launched at this time"),
                         Vb::vbOKOnly, title);
        }
        return;
    case ErrorNumbers::OutOfMemory:
        boxes.msgBox(QStringLiteral("There is insufficient memory to launch the application."), Vb::vbInformation,
                     m_appTitle);
        return;
    default:
        boxes.msgBox(QStringLiteral("An unexpected error occurred while trying to launch the application. If the problem "
                                    "continues then you may need to reboot your system to clear out the problem."),
                     Vb::vbInformation, m_appTitle);
    }
}

qint32 cLaunch::PrintDocument(qint64 windowHandle, const QString& documentName) {
    Q_UNUSED(windowHandle);
    constexpr qint32 fileNotFound = 2;  // the shell's codes for no such file and no association
    constexpr qint32 noAssociation = 31;
    // Starts as "no association", so an unprintable type, a missing lp and a failed start all
    // return 31 without further assignments.
    qint32 result = noAssociation;
    try {
        const QFileInfo fi(documentName);
        if (!fi.isFile()) {
            result = fileNotFound;
        } else if (isPrintableType(fi.absoluteFilePath())) {
            // An absolute path cannot be mistaken for an option of lp.
            const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
            // -1 means that lp was started, not that it finished printing; nothing waits for it.
            if (!lp.isEmpty() && ProcessControl::instance().startDetached(lp, {fi.absoluteFilePath()})) return -1;
        }
        DialogService::instance().msgBox(
            QStringLiteral("This file type's associated program cannot be used to print this file."), Vb::vbInformation,
            m_appTitle);
    } catch (...) {
    }
    // An exception, even one from the message box, is swallowed, and the code determined so far is
    // returned.
    return result;
}

qint32 cLaunch::ShellAndWait(const QString& commandLine, qint32 windowStyle, qint32 timeoutMs) {
    // The style is checked as the caller expects, but a Linux desktop places new windows itself.
    if (windowStyle < 0 || windowStyle > 6) windowStyle = vbMinimizedNoFocus;
    Q_UNUSED(windowStyle);
    // Quotes group words but no shell expands anything: "/opt/my app/run" -v, with the path
    // quoted, gives two items, the path and -v.
    const QStringList command = QProcess::splitCommand(commandLine);
    if (command.isEmpty()) return ErrorNumbers::InvalidCall + objectErrorBase;
    int startError = 0;
    // Every negative time-out is passed on as -1. Unlike in the other overload, 0 also goes
    // through startAndWait.
    const int result =
        ProcessControl::instance().startAndWait(command.first(), command.mid(1), timeoutMs < 0 ? -1 : timeoutMs, &startError);
    // The base keeps start errors apart from the wait results: error 2 returns -2147221502, far
    // from 0, 258 and -1.
    if (startError) return startError + objectErrorBase;
    return result;
}

qint32 cLaunch::ShellAndWait(const QString& program, const QStringList& arguments, qint32 windowStyle, qint32 timeoutMs) {
    Q_UNUSED(windowStyle);
    if (program.isEmpty()) return ErrorNumbers::InvalidCall + objectErrorBase;
    // This branch has no error number to pass on, so any failed detached start is reported as
    // FileNotFound plus the base.
    if (timeoutMs == 0)
        return ProcessControl::instance().startDetached(program, arguments) ? 0 : ErrorNumbers::FileNotFound + objectErrorBase;
    int startError = 0;
    const int result = ProcessControl::instance().startAndWait(program, arguments, timeoutMs < 0 ? -1 : timeoutMs, &startError);
    if (startError) return startError + objectErrorBase;
    return result;
}
