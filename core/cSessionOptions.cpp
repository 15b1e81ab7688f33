/*
 * Fills the options object in one pass through its constructor: texts from the settings store are
 * converted to the field types, then the two folder exclusion lists are read from a file. Each
 * read runs as a step of one Proc, and a step that answers false ends the constructor at once. The
 * order of the reads therefore decides what is still unset after a failure. The settings come
 * first, so a bad one also keeps the exclusion file from being read.
 */
#include "core/cSessionOptions.h"
#include "core/VbConvert.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cmath>
#include <limits>
#include "core/ProcessContext.h"

namespace SessionOptionsText {

const QString kSource = QStringLiteral("cSessionOptions");

// Needs ProcessContext::common() to exist before the options object is made. Without it error 91
// is raised, and as the calls here run inside a Proc step, it ends the constructor like a failed
// conversion.
QString setting(const QString& name, const QString& defaultText) {
    if (!ProcessContext::common())
        throw AppError::of(91, kSource);
    return ProcessContext::common()->RegDB_GetValue(name, defaultText);
}

}

cSessionOptions::cSessionOptions() : cObject(QStringLiteral("cSessionOptions")) {
    using namespace SessionOptionsText;
    // Every failure leaves the constructor: the settings not read yet keep False, 0 or empty.
    Proc p(className() + QStringLiteral("Class_Initialize"), ErrorPreset::leaveOnAbortIgnore());
    // The default takes the same way through CBool as a stored text, so it has to be a text that
    // CBool accepts, such as "-1", "0" or "True".
    const auto boolean = [&](bool& field, const char* name, const char* def) {
        return p.step(0, [&] { field = VbConvert::CBool(setting(QLatin1String(name), QLatin1String(def)), kSource); });
    };
    const auto small = [&](qint16& field, const char* name, const char* def) {
        return p.step(0, [&] { field = VbConvert::CInt(setting(QLatin1String(name), QLatin1String(def)), kSource); });
    };
    // Text colours need 32 bits: full blue alone is 255 × 65,536 = 16,711,680, far beyond a
    // qint16.
    const auto colour = [&](qint32& field, const char* name, const char* def) {
        return p.step(0, [&] { field = VbConvert::CLng(setting(QLatin1String(name), QLatin1String(def)), kSource); });
    };

    if (!boolean(m_ExcludeInternetcache, "ExcludeInternetCache", "-1")) return;
    if (!boolean(m_ExcludeWindows, "ExcludeWindows", "-1")) return;
    if (!boolean(m_ExcludeInternetcacheDups, "ExcludeInternetCacheDups", "-1")) return;
    if (!boolean(m_ExcludeWindowsDups, "ExcludeWindowsDups", "-1")) return;
    if (!boolean(m_ExcludeRecycleBin, "ExcludeRecycleBin", "-1")) return;
    if (!boolean(m_ExcludeProgramFiles, "ExcludeProgramFiles", "-1")) return;
    if (!boolean(m_test4UpdatedKavrix, "test4Updates", "0")) return;
    if (!boolean(m_boolDoIcons, "boolDoIcons", "0")) return;
    if (!boolean(m_boolAccess97, "boolAccess97", "0")) return;
    if (!boolean(m_boolWoofAfterSearch, "boolWoofAfterSearch", "0")) return;
    if (!boolean(m_ShowExplorerMenu, "ShowExplorerBar", "True")) return;
    if (!boolean(m_warnEXE, "WarnEXE", "True")) return;
    if (!boolean(m_warnWin, "WarnWinFolder", "True")) return;
    if (!small(m_barBackground, "BarColor", "1")) return;
    if (!boolean(m_folderexpanded, "FolderExpanded", "True")) return;
    // Drives do not exist here: folder trees open at the root.
    if (!p.step(0, [&] { m_defaultFolderPath = setting(QStringLiteral("DefaultFolderPath"), QStringLiteral("/")); }))
        return;
    // Picture 0 does not exist for the bars.
    if (m_barBackground == 0) m_barBackground = 1;
    if (!small(m_parchmentImage, "Parchment", "0")) return;
    if (!small(m_backGroundColorRed, "BackColorRed", "245")) return;
    if (!small(m_backGroundColorGreen, "BackColorGreen", "240")) return;
    if (!small(m_backGroundColorBlue, "BackColorBlue", "203")) return;
    if (!colour(m_standardTextColor, "standardTextColor", "0")) return;
    if (!colour(m_specialTextColor, "specialTextColor", "0")) return;
    if (!boolean(m_showNTOwnership, "ShowNTOwnership", "-1")) return;

    // A missing file is no error: both exclusion lists simply stay empty.
    const QString path = AppState::sub(QStringLiteral("Database")) + QStringLiteral("/excluded.dat");
    if (!QFileInfo::exists(path)) return;
    QByteArray bytes;
    if (!p.step(0, [&] {
            QFile f(path);
            // Cleared first so that an errno left by an earlier call is not reported as the
            // reason. If the open fails without setting it, EACCES stands in.
            errno = 0;
            if (!f.open(QIODevice::ReadOnly)) throw AppError::fromErrno(errno ? errno : EACCES, kSource);
            bytes = f.readAll();
            // readAll gives back whatever it got, even after an error, so only the file's error
            // state tells a short read from a short file.
            if (f.error() != QFileDevice::NoError) throw AppError::fromErrno(errno ? errno : EIO, kSource);
        }))
        return;

    // A line ends at CR LF (or a lone CR or LF) or at the end of the file; commas and quotes are text.
    const QString text = QString::fromUtf8(bytes);
    qsizetype pos = 0;
    while (pos < text.size()) {
        // For "DUP", TAB, "/a|", CR LF the line has 7 characters: end stops at 7, pos moves on to
        // 9, and mid(4) below yields "/a|".
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
        const QString line = text.mid(pos, end - pos);
        if (end < text.size()) end += (text.at(end) == u'\r' && end + 1 < text.size() && text.at(end + 1) == u'\n') ? 2 : 1;
        pos = end;
        // The fourth character is the TAB the options panel writes, skipped whatever it is.
        if (line.size() > 4 && line.startsWith(QLatin1String("DUP"))) m_ExcludeFoldersDuplicates = line.mid(4);
        // A line of four characters or fewer carries no list and is passed over. When a prefix
        // occurs twice, the later line replaces the earlier one.
        if (line.size() > 4 && line.startsWith(QLatin1String("ALL"))) m_ExcludeFoldersAll = line.mid(4);
    }
}
