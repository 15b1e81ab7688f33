#include "panes/options/cOptions.h"
#include "platform/AtomicFile.h"
#include <cstring>
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSessionOptions.h"
#include "platform/DialogService.h"
#include "ui/host/FormHost.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace cOptionsApplyDetail {
// Blanks only, as the list texts are trimmed; the escapes keep TABs and line breaks out of them.
QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ') ++from;
    while (to > from && text.at(to - 1) == u' ') --to;
    return text.mid(from, to - from);
}

// A switch is written in the form of its default: "-1"/"0" or "True"/"False".
QString switchText(const char* defaultText, bool on) {
    const bool numeric = qstrcmp(defaultText, "-1") == 0 || qstrcmp(defaultText, "0") == 0;
    if (numeric) return on ? QStringLiteral("-1") : QStringLiteral("0");
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

bool hasControlBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}
}  // namespace cOptionsApplyDetail
using namespace cOptionsApplyDetail;

QByteArray cOptions::exclusionFileBytes(const QString& duplicates, const QString& all) {
    const QString dup = trimBlanks(duplicates);
    const QString every = trimBlanks(all);
    if (dup.isEmpty() && every.isEmpty()) return {};
    return (QStringLiteral("DUP\t") + dup + QStringLiteral("\r\nALL\t") + every).toUtf8();
}

// "Database/excluded.dat" is replaced whole or not at all, so a failure keeps both old lists; two
// blank lists leave no file.
bool cOptions::writeExclusionFile(const QString& duplicates, const QString& all) {
    const QString folder = AppState::sub(QStringLiteral("Database"));
    const QString path = folder + QStringLiteral("/excluded.dat");
    const QByteArray bytes = exclusionFileBytes(duplicates, all);
    QString fault;
    if (bytes.isEmpty()) {
        QFile old(path);
        if (old.exists() && !old.remove()) fault = old.errorString();
    } else {
        QDir().mkpath(folder);
        if (const int err = AtomicFile::save(QFile::encodeName(path), bytes)) fault = QString::fromLocal8Bit(std::strerror(err));
    }
    if (fault.isEmpty()) return true;
    DialogService::instance().msgBox(QStringLiteral("The exclusion folders could not be saved to ") + path + QStringLiteral(": ") + fault +
                                         QStringLiteral("\r\nNo option has been changed."),
                                     Vb::vbExclamation, QString::fromLatin1(AppState::appTitle));
    return false;
}

void cOptions::SetOptions(bool permanent) {
    Proc p(trace(QStringLiteral("SetOptions")) + (permanent ? QStringLiteral("True") : QStringLiteral("False")));
    cSessionOptions* o = ProcessContext::sessionOptions();
    cCommon* common = permanent ? ProcessContext::common() : nullptr;
    const QString title = QString::fromLatin1(AppState::appTitle);
    const QString address = m_updateUrl ? m_updateUrl->text() : QString();
    if (hasControlBreak(m_defaultFolderPath)) {
        DialogService::instance().msgBox(QStringLiteral("The Default Folder cannot be used: its name holds a line break or a NUL character."),
                                         Vb::vbExclamation, title);
        return;
    }
    if (permanent) {
        const QString fault = updateAddressFault(address);
        if (!fault.isEmpty()) {
            DialogService::instance().msgBox(QStringLiteral("The Update Address cannot be stored. ") + fault, Vb::vbExclamation, title);
            return;
        }
    }
    const auto [duplicates, all] = exclusionLists();
    if (permanent && !writeExclusionFile(duplicates, all)) return;
    p.step(1, [&] {
        if (!o) return;
        o->ExcludeFoldersDuplicates(duplicates);
        o->ExcludeFoldersAll(all);
    });
    p.step(2, [&] {
        for (int i = 1; i <= kSwitches; ++i) {
            const SwitchDef& d = switchDef(static_cast<Switch>(i));
            const bool on = m_switches.at(static_cast<size_t>(i));
            if (o && d.set) d.set(*o, on);
            if (common) common->RegDB_SetValue(QString::fromLatin1(d.name), switchText(d.defaultText, on));
        }
    });
    p.step(3, [&] {
        if (!o) return;
        o->barBackground(m_barBackground);
        o->parchmentImage(m_parchmentImage);
        o->backGroundColorRed(m_red);
        o->backGroundColorGreen(m_green);
        o->backGroundColorBlue(m_blue);
        o->standardTextColor(m_standardText);
        o->specialTextColor(m_specialText);
        o->defaultFolderPath(m_defaultFolderPath);
    });
    p.step(4, [&] {
        if (!common) return;
        const std::pair<const char*, qint32> numbers[] = {
            {"BarColor", m_barBackground},       {"Parchment", m_parchmentImage},          {"BackColorRed", m_red},
            {"BackColorGreen", m_green},         {"BackColorBlue", m_blue},                {"standardTextColor", m_standardText},
            {"specialTextColor", m_specialText},
        };
        for (const auto& [name, value] : numbers) common->RegDB_SetValue(QString::fromLatin1(name), QString::number(value));
        common->RegDB_SetValue(QStringLiteral("DefaultFolderPath"), m_defaultFolderPath);
        common->RegDB_SetValue(QStringLiteral("UpdateURL"), address.trimmed());
    });
    p.step(5, [&] { saveDefaultTools(); });
    p.step(6, [&] {
        if (FormHost* h = host())
            h->status(permanent ? QStringLiteral("Program Options Applied") : QStringLiteral("Program Options Applied for this Session Only"));
    });
}
