/*
 * Fetches the announcement file over HTTP and answers the caller with "No Connection", "GO" or
 * "Latest". A check empties the stored file, refuses a bad address, streams the body under a size
 * limit, parses it and stores the result again. In modes other than "Download" the parsed file
 * then goes to Chek4Updates, which shows the dialogs before the answer is returned. The stored
 * file is shared by the whole process, so a check that fails leaves nothing for a later download
 * to take.
 */
#include "net/UpdateChecks.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/VbConvert.h"
#include "core/WorkGuard.h"
#include "core/cCommon.h"
#include "net/UpdatesHost.h"
#include "platform/HttpFetch.h"

namespace UpdateChecks {
namespace {
std::optional<AnnouncementFile>& last() {
    static std::optional<AnnouncementFile> file;
    return file;
}

// Without a cCommon object the default is the answer.
QString setting(const QString& name, const QString& defaultValue) {
    cCommon* common = ProcessContext::common();
    return common ? common->RegDB_GetValue(name, defaultValue) : defaultValue;
}
}

const std::optional<AnnouncementFile>& lastFile() { return last(); }

AnnouncementFile::Version runningVersion() {
    return AnnouncementFile::Version{AppState::versionMajor, AppState::versionMinor, AppState::versionRevision};
}

bool fetchYield() {
    DoEvents();
    return !AppState::exitFlag && !WorkGuard::stopping();
}

// Pads with zeros to three digits: 7 gives "BrellumAnn007" and 42 gives "BrellumAnn042".
QString announcementValueName(int n) { return QStringLiteral("BrellumAnn%1").arg(n, 3, 10, QLatin1Char('0')); }

QString CheckForAnnouncements(const QString& mode, UpdatesHost& host) {
    const QString noConnection = QStringLiteral("No Connection");
    Proc p(QStringLiteral("CheckForAnnouncements") + mode);
    last().reset();
    QString address;
    if (!p.step(1, [&] { address = setting(QStringLiteral("UpdateURL"), QString()).trimmed(); })) return noConnection;
    // An empty or refused address contacts nothing.
    if (!HttpFetch::refusal(address).isEmpty()) return noConnection;

    QByteArray body;
    bool fetched = false;
    if (!p.step(2, [&] {
            HttpFetch fetch(&fetchYield);
            // One byte past the limit is enough to know the file is too long.
            fetched = fetch.get(address, [&](const char* data, qsizetype size) {
                if (AppState::exitFlag) return false;
                // Appends no more than the room left. With 65,530 bytes held and a slice of 100,
                // the room is 65,537 - 65,530 = 7, so 7 bytes go in and the size of 65,537 ends
                // the fetch.
                body.append(data, qMin(size, AnnouncementFile::kMaxBytes + 1 - body.size()));
                return body.size() <= AnnouncementFile::kMaxBytes;
            });
        }))
        return noConnection;
    if (!fetched) return noConnection;
    std::optional<AnnouncementFile> file = AnnouncementFile::parse(body, QUrl(address));
    if (!file) return noConnection;
    last() = file;

    host.status(QStringLiteral("Connected to Internet"));
    if (mode == QLatin1String("Download")) return file->offersNewerThan(runningVersion()) ? QStringLiteral("GO") : QStringLiteral("Latest");
    // The step's result is not used: trouble with a dialog does not change the answer about the
    // version.
    p.step(3, [&] { Chek4Updates(*file, host); });
    return file->offersNewerThan(runningVersion()) ? QStringLiteral("GO") : QStringLiteral("Latest");
}

void Chek4Updates(const AnnouncementFile& file, UpdatesHost& host) {
    Proc p(QStringLiteral("Chek4Updates"));
    for (const AnnouncementFile::Announcement& a : file.announcements()) {
        // Tested before each dialog, because the program may have begun to end while the previous
        // one was open.
        if (AppState::exitFlag) return;
        const QString valueName = announcementValueName(a.number);
        bool on = false;
        if (!p.step(1, [&] { on = VbConvert::CBool(setting(valueName, QStringLiteral("True"))); })) return;
        if (!on) continue;
        if (!p.step(2, [&] { host.showAnnouncement(valueName, a.text); })) return;
    }
}
}
