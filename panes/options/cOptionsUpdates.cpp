#include "panes/options/cOptions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/WorkGuard.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "ui/OwnerLink.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace cOptionsUpdatesDetail {
// Settings whose values are secrets: the zip password and anything named a password.
bool secretSetting(const QString& name) {
    return name.startsWith(QLatin1String("ZP"), Qt::CaseInsensitive) || name.endsWith(QLatin1String("Password"), Qt::CaseInsensitive);
}
}  // namespace cOptionsUpdatesDetail
using namespace cOptionsUpdatesDetail;

// The start-up check switch, the address of the announcements, the dump and the reset.
void cOptions::buildUpdates() {
    FormHost* h = host();
    PictureBox* page = container(Updates);
    addSwitch(SwTest4Updates);
    addLabel(AddressCaption, Updates, QStringLiteral("Update Address (https; when empty nothing is contacted):"));
    m_updateUrl = h->TextCtl.load(1);
    m_updateUrl->setParent(page);
    if (cCommon* common = ProcessContext::common())
        m_updateUrl->setText(common->RegDB_GetValue(QStringLiteral("UpdateURL"), QString()).trimmed());
    m_updateUrl->show();
    addButton(DumpButton, Updates, QStringLiteral("Diagnostic Dump"));
    addButton(ResetButton, Updates, QStringLiteral("Reset All Settings"));
}

void cOptions::layoutUpdates() {
    moveTw(box(SwTest4Updates), 200, 200, 7000, 300);
    moveTw(m_labels.at(AddressCaption), 200, 650, 9000, 300);
    moveTw(m_updateUrl, 200, 980, 9000, 315);
    moveTw(m_buttons.at(DumpButton), 200, 1600, 2800, 450);
    moveTw(m_buttons.at(ResetButton), 3200, 1600, 2800, 450);
}

// Why an update address cannot be stored, or "" when it can: no line breaks or NUL, no user or
// password, https (http only to this computer). An empty address is allowed: it contacts nothing.
QString cOptions::updateAddressFault(const QString& address) {
    if (address.contains(QLatin1Char('\r')) || address.contains(QLatin1Char('\n')) || address.contains(QChar(0)))
        return QStringLiteral("The address must not contain a line break or a NUL character.");
    const QString text = address.trimmed();
    if (text.isEmpty()) return QString();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return QStringLiteral("The address is not a valid internet address.");
    if (!url.userInfo().isEmpty() || text.section(QLatin1String("//"), 1).section(QLatin1Char('/'), 0, 0).contains(QLatin1Char('@')))
        return QStringLiteral("An address with a user name or password cannot be stored.");
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    const bool loopback = host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost");
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback)) return QString();
    return QStringLiteral("Only https addresses can be used (http only to this computer).");
}

// Every setting into the trace, secrets as "***", then the full trace dump into the error log.
void cOptions::diagnosticDump() {
    Proc p(trace(QStringLiteral("diagnosticDump")));
    cCommon* common = ProcessContext::common();
    cStackTrace* t = ProcessContext::trace();
    if (!common || !t) return;
    p.step(1, [&] { common->RegDB_DumpValues(); });
    p.step(2, [&] {
        t->recordTrace(QStringLiteral("[ SETTINGS ]"));
        for (const QString& name : common->RegDB_ValueNames()) {
            const QString value = secretSetting(name) ? QStringLiteral("***") : common->RegDB_GetValue(name, QString());
            t->recordTrace(QStringLiteral("SETTING: ") + name + QLatin1Char('=') + value);
        }
        t->recordTrace(QStringLiteral("[ END SETTINGS ]"));
    });
    p.step(3, [&] {
        qint64 hwnd = 0;
        if (QWidget* w = dynamic_cast<QWidget*>(host())) hwnd = OwnerLink::handleOf(w);
        t->dumpMiniLog(hwnd);
    });
    p.step(4, [&] {
        DialogService::instance().msgBox(QStringLiteral("A diagnostic dump has been written to ") + cStackTrace::errorLogPath(),
                                         Vb::vbInformation, QString::fromLatin1(AppState::appTitle));
    });
}

// After a Yes, every setting goes; the version record and the launch count stay. The next reads
// write the defaults again.
void cOptions::resetAllSettings() {
    Proc p(trace(QStringLiteral("resetAllSettings")));
    cCommon* common = ProcessContext::common();
    if (!common) return;
    const QString title = QString::fromLatin1(AppState::appTitle);
    if (DialogService::instance().msgBox(QStringLiteral("All settings will be set back to their initial defaults. Do you want to continue?"),
                                         Vb::vbYesNo | Vb::vbQuestion | Vb::vbDefaultButton2, title) != Vb::vbYes ||
        WorkGuard::stopping())  // a panel closed while the question was open resets nothing
        return;
    p.step(1, [&] { common->RegDB_DeleteALL(); });
    p.step(2, [&] {
        DialogService::instance().msgBox(
            QStringLiteral("All settings have been set back to their defaults. They take effect the next time the program starts."),
            Vb::vbInformation, title);
    });
}
