#include "shell/Initialzation.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cCommon.h"
#include "core/cLaunch.h"
#include "net/cFTP_Updates.h"
#include "core/cStackTrace.h"
#include "core/cUtil.h"
#include "platform/DialogService.h"
#include "platform/InstanceLock.h"
#include "platform/NetWareClient.h"
#include "platform/ProcessControl.h"
#include "platform/SpecialFolders.h"
#include "platform/Toolbox.h"
#include "shell/cKillTheDog.h"
#include "ui/Forms.h"
#include "ui/controls/ScreenPointer.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>
#include <cmath>
#include <optional>
#include "core/ProcessContext.h"

namespace Initialzation {

namespace StartParts {
const QString kStartInit = QStringLiteral("INITIALIZATION=>");
const QString kStartCrLf = QStringLiteral("\r\n");
// How long a new copy waits for the lock once the old copy was asked to end.
constexpr int kLockWaitMs = 15000;


double toDouble(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) throw AppError::of(13);
    return v;
}

QString setting(const QString& name, const QString& defaultValue) {
    if (!ProcessContext::common()) throw AppError::of(91);
    return ProcessContext::common()->RegDB_GetValue(name, defaultValue);
}
}
using namespace StartParts;

bool NormalStart() {
    const QString name = kStartInit + QStringLiteral("NormalStart");
    Proc p(name, ErrorPreset{false, false, false, true, false});
    p.location(1);
    bool result = false;         // what the procedure returns once a step left
    bool callingNetWare = false;
    auto netWareOff = [] {
        if (ProcessContext::util()) ProcessContext::util()->isNovellVersion(false);
    };
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (AppState::exitFlag) return Proc::Outcome::Leave;
        const int n = e.number();
        if (n < 0) {
            quietErrorRecord(name, QString(), p.location(), e);
            return Proc::Outcome::Leave;
        }
        const bool fileError = n == 52 || n == 53 || n == 75;
        if (fileError && p.location() == 1000) {
            if (!callingNetWare) {
                result = true;
                return Proc::Outcome::Leave;
            }
            netWareOff();
            DialogService::instance().msgBox(StringTable::text(197), Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
            return Proc::Outcome::Continue;
        }
        if (n == 429) {
            DialogService::instance().msgBox(StringTable::text(202) + kStartCrLf + kStartCrLf + StringTable::text(203) + kStartCrLf + kStartCrLf +
                                                 StringTable::text(204),
                                             Vb::vbCritical, QString::fromLatin1(AppState::appTitle));
            return Proc::Outcome::Leave;
        }
        const Proc::Outcome answer = p.handle(e);
        // Ignore goes on after a file error only; after any other error the start counts as done.
        if (answer == Proc::Outcome::Continue && !fileError) {
            result = true;
            return Proc::Outcome::Leave;
        }
        return answer;
    });

    if (!p.step([&] {
            QString& status = AppState::versionCheckResult;
            const qsizetype bar = status.indexOf(QLatin1Char('|'));
            if (bar >= 1) status = status.left(bar);
        }))
        return result;
    p.location(10);
    if (ProcessContext::util() && ProcessContext::util()->isNovellVersion()) {
        p.location(1000);
        callingNetWare = true;
        const bool goOn = p.step([&] {
            NetWareClient& client = NetWareClient::instance();
            // No client on this system: the features stay off for the run, without a message.
            if (!client.present()) {
                netWareOff();
                return;
            }
            const quint32 code = client.NWCallsInit();
            if (code == 0) return;
            const QString hex = QString::number(code, 16).toUpper();
            if (hex == QLatin1String("88FF")) {
                DialogService::instance().msgBox(StringTable::text(169), Vb::vbOKOnly, QString::fromLatin1(AppState::appTitle));
                netWareOff();
                return;
            }
            throw AppError(99986, StringTable::text(170) + hex + StringTable::text(171), QString::fromLatin1(AppState::appTitle));
        });
        callingNetWare = false;
        if (!goOn) return result;
    }
    if (!p.step([] { OriginalSubMain(); })) return result;
    return true;
}

void OriginalSubMain() {
    const QString name = kStartInit + QStringLiteral("OriginalSubMain");
    Proc p(name, ErrorPreset{true, false, false, true, false});
    bool singleInstanceState = true;
    bool readingPrinterFont = false;
    p.trap([&](const AppError& e) -> std::optional<Proc::Outcome> {
        if (AppState::exitFlag) return Proc::Outcome::Leave;
        if (singleInstanceState && e.number() == 5) return Proc::Outcome::Continue;
        if (!singleInstanceState && e.number() == 364) return Proc::Outcome::Continue;
        if (!singleInstanceState && readingPrinterFont && e.number() == 13) {
            Check_Stock_Object();
            return Proc::Outcome::Continue;
        }
        return std::nullopt;
    });
    // Runs one statement; false when the procedure must leave.
    auto run = [&](int location, auto&& fn) { return p.step(location, fn); };

    if (prevInstance) {
        std::unique_ptr<cKillTheDog> killer;
        qint32 ended = 0;
        if (!run(2, [&] {
                killer = std::make_unique<cKillTheDog>();
                killer->regClass(QStringLiteral("killPrevious"), kStartInit);
                ended = killer->KillProcess();
                killer.reset();
            }))
            return;
        // The old copy is gone: this copy takes the workspace's lock over. A holder that was not
        // ours to end keeps it, and this copy carries on beside it.
        if (InstanceLock* lock = instanceLock()) {
            if (ended) lock->acquire(kLockWaitMs);
            else lock->tryAcquire();
        }
        prevInstance = false;
    }
    singleInstanceState = false;
    if (!run(3, [] { ScreenPointer::set(ScreenPointer::Shape::Hourglass); })) return;

    if (!run(4, [] { AppState::deletedStuff = setting(QStringLiteral("DeletedStuff"), QStringLiteral("0,0")); })) return;
    if (!run(4, [] { setting(QStringLiteral("VersionChkAll"), QStringLiteral("False")); })) return;
    if (!run(4, [] { setting(QStringLiteral("UserName"), QStringLiteral("Unknown")); })) return;
    if (!run(5, [] {
            if (ProcessContext::util() && !ProcessContext::util()->Help_File_In_Path(QStringLiteral("Kavrix4.html")))
                ProcessContext::util()->ShowHelpMissing();
        }))
        return;
    if (!run(6, [] { setting(QStringLiteral("IgnoreTempInternetFiles"), QStringLiteral("True")); })) return;
    if (!run(6, [] { zipPassword = setting(QStringLiteral("ZP"), QStringLiteral("nnone")); })) return;
    if (!run(6, [] { setting(QStringLiteral("SearchRecycle"), QStringLiteral("False")); })) return;
    if (!run(6, [] { setting(QStringLiteral("ShowNTOwnership"), QStringLiteral("False")); })) return;
    readingPrinterFont = true;
    if (!run(7, [] { printerFontName = setting(QStringLiteral("PrinterFontName"), QStringLiteral(" ")); })) return;
    if (!run(7, [] { printerFontSize = toDouble(setting(QStringLiteral("PrinterFontSize"), QStringLiteral("10"))); })) return;
    if (!run(7, [] { printerFontBold = VbConvert::CBool(setting(QStringLiteral("PrinterFontBold"), QStringLiteral("False"))); }))
        return;
    readingPrinterFont = false;
    if (!run(8, [] { setting(QStringLiteral("UserName"), ProcessContext::util() ? ProcessContext::util()->netUserID() : QString()); })) return;
    run(9, [] {
        if (stamTrim(printerFontName).isEmpty()) Check_Stock_Object();
    });
}

bool InitCommonControlsVB() {
    traceLine(kStartInit + QStringLiteral("InitCommonControlsVB"));
    // Qt's widgets need no initialisation: the call always succeeds.
    AppState::commonControlsFailed = false;
    return true;
}

void runUpdateInstaller() {
    const QString installer = cFTP_Updates::installerPath();
    // A downloaded program is never started unless the updates subsystem checked it.
    const ProcessContext::InstallerCheck& verified = ProcessContext::updateInstallerVerified();
    if (!verified || !verified(installer)) return;
    for (int i = 0; i <= 500; ++i) DoEvents();
    // The wait let other code run: the file is checked again right before it is handed over.
    if (!verified(installer)) return;
    // Opened by the desktop (its package installer), never run by us: one argument, no shell.
    cLaunch launcher;
    const qint32 started = launcher.ShellAndWait(QStringLiteral("xdg-open"), QStringList{installer}, cLaunch::vbNormalFocus, 0);
    if (started != 0) throw AppError::of(53, QStringLiteral("runUpdateInstaller"));
}

bool isFormLoaded(const QString& formName) {
    for (int i = 0; i < Forms::count(); ++i) {
        const QWidget* form = Forms::item(i);
        if (form && form->objectName() == formName) return true;
    }
    return false;
}

QString SpecialFolderLocation(int csidl) {
    const QString line = QStringLiteral("INITIALIZATION=>SpecialFolderLocation") + QString::number(csidl);
    traceLine(line);
    // A code with no folder on this system gives the empty text (common documents among them).
    const QString path = SpecialFolders::path(csidl);
    if (!path.isEmpty()) traceLine(line);
    return path;
}

void deleteZipWorkArea() {
    const QString workspace = AppState::workspaceFolder;
    // Never below a workspace that is not a real absolute folder (an empty one would name "/ZipWorkArea").
    if (workspace.isEmpty() || !QDir::isAbsolutePath(workspace) || QDir::cleanPath(workspace) == QLatin1String("/")) return;
    stamDeleteTree(workspace + QStringLiteral("/ZipWorkArea"));
}

}
