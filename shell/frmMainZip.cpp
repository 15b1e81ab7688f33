// The main window's answers to the zip engine: cancel from bGlobalCancel, progress to the work
// form or the progress panel, captions by message code, the password prompts, and output to
// memory collected in the process-wide text.
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "core/WorkGuard.h"
#include "core/cString.h"
#include "platform/DialogService.h"
#include "platform/ZipEngine.h"
#include "shell/Initialzation.h"
#include "shell/ProcessObjects.h"
#include "shell/frmMain.h"
#include "ui/controls/AutoLabel.h"
#include <QLabel>
#include <QProgressBar>

namespace frmMainZipDetail {

QString title() { return QString::fromLatin1(AppState::appTitle); }

// The caption of a message that is no password request; false for code 13.
void captionOf(int code, bool zip, QString& caption) {
    if (code == 0 || code == 1) caption = title() + QStringLiteral(" Shell Request!");
    else if ((code >= 2 && code <= 7) || code == 10 || code == 11) caption = zip ? title() + QStringLiteral(" Shell Error!") : QString();
    else if (code == 8 || code == 12) caption = title() + QStringLiteral(" Shell Warning!");
    else caption = title() + QStringLiteral(" Shell Alert!");
}

// The engine calls back from inside one long call (an archive's whole write, a large member's
// extraction): the message loop gets its pass here, on the time slice, so the window repaints and
// its Cancel, Escape or close is seen. What came in the pass stops the action at once: the cancel
// flag, a close of the window the work runs in, or the program's end.
bool passAndAsk(const bool& globalCancel) {
    DoEventsOnSlice();
    return globalCancel || WorkGuard::stopping();
}

}

bool frmMain::zipCancelPoll(ZipEngine&) { return bGlobalCancel || frmMainZipDetail::passAndAsk(bGlobalCancel); }

bool frmMain::zipProgress(ZipEngine&, int percent) {
    const bool cancel = bGlobalCancel;
    // The work form's first progress bar, found by its name.
    if (QWidget* work = formwork()) {
        const QList<QProgressBar*> bars = work->findChildren<QProgressBar*>(QStringLiteral("ProgressBar"));
        for (QProgressBar* bar : bars) {
            if (bar->property("Index").toInt() != 0) continue;
            bar->setValue(percent);
            break;
        }
    }
    return cancel || frmMainZipDetail::passAndAsk(bGlobalCancel);
}

bool frmMain::unzipCancelPoll(ZipEngine&) { return bGlobalCancel || frmMainZipDetail::passAndAsk(bGlobalCancel); }

void frmMain::zipSearchProgress(const QString& text) {
    QString status = text;
    updateProgress(status, 0, 0, 0, 0);
}

void frmMain::zipStatus(const QString& text) {
    // The work form's status label, found by its name; a tool window's own label shows the text
    // padded and traced as every status caption it takes.
    QWidget* work = formwork();
    if (!work) return;
    if (auto* status = work->findChild<AutoLabel*>(QStringLiteral("QlblProgramStatus"))) status->Caption(text);
    else if (auto* label = work->findChild<QLabel*>(QStringLiteral("QlblProgramStatus"))) label->setText(text);
}

bool frmMain::unzipItemProgress(ZipEngine&, const QString& item, int percent) {
    Proc p(objectName() + QStringLiteral("QdUnZip_ItemProgress"));
    p.step(1, [&] { setZipFileProgressValue(percent, item); });
    return bGlobalCancel || frmMainZipDetail::passAndAsk(bGlobalCancel);
}

void frmMain::zipMessage(ZipEngine&, int code, QString& firstText, QString& caption, int& answer) {
    if (code == ZipCallbacks::Quiet) return;
    Proc p(objectName() + QStringLiteral("QdZip_ZipMessageCallback"));
    answer = -1;
    p.step(1, [&] {
        if (code != ZipCallbacks::PasswordNeeded) {
            frmMainZipDetail::captionOf(code, true, caption);
            return;
        }
        bool ok = false;
        const QString typed = DialogService::instance().inputBox(StringTable::text(199), StringTable::text(198), QString(), &ok,
                                                                 DialogService::Echo::Password);
        m_zipPassword = ok ? typed : QString();
        firstText.clear();
        answer = 1;
    });
}

void frmMain::unzipMessage(ZipEngine& engine, int code, QString& firstText, QString& caption, int& answer) {
    answer = -1;
    if (code == ZipCallbacks::Quiet) return;
    Proc p = Proc::silent(objectName() + QStringLiteral("QdUnZip_UnZipMessageCallback") + QString::number(code));
    p.step(1, [&] {
        if (code != ZipCallbacks::PasswordNeeded) {
            frmMainZipDetail::captionOf(code, false, caption);
            return;
        }
        // "nnone" and "lwtrl" both mean no stored password.
        const QString& stored = Initialzation::zipPassword;
        m_zipPassword = stored == QLatin1String("nnone") || stored == QLatin1String("lwtrl") ? QString() : stored;
        const QString crlf = QStringLiteral("\r\n");
        const QString prompt = StringTable::text(199) + crlf + crlf + QStringLiteral(" File: ") + engine.archivePath() + crlf + crlf +
                               QStringLiteral("Press Cancel to Bypass this File");
        bool ok = false;
        const QString typed = DialogService::instance().inputBox(prompt, StringTable::text(198), m_zipPassword, &ok,
                                                                 DialogService::Echo::Password);
        m_zipPassword = ok ? typed : QString();
        if (!m_zipPassword.isEmpty()) {
            engine.password(m_zipPassword);
            answer = 1;
        } else {
            answer = 2;  // the engine bypasses this file
        }
        firstText.clear();
    });
}

void frmMain::unzipMemoryOutput(ZipEngine& engine, int action, const QString& data, int length, int& answer) {
    if (action != 1) {
        answer = 1;
        return;
    }
    const QString text = engine.hexOutput() ? cCommon::DecodeBinaryString(data.left(2 * length)) : data.left(length);
    ProcessObjects& objects = ProcessObjects::instance();
    if (!objects.strUncompressedData) objects.strUncompressedData = std::make_unique<cString>();
    objects.strUncompressedData->append(text);
    answer = 3;
}
