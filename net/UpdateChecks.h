#pragma once
#include <QString>
#include <optional>
#include "net/AnnouncementFile.h"

class UpdatesHost;

// The announcement check: the fetch of the announcement file named by the settings value
// "UpdateURL" (empty by default, so nothing is contacted) doubles as the connection test.
namespace UpdateChecks {
// "No Connection" when the address is empty or refused, nothing answers, the answer is not
// 200 or the file breaks its format; otherwise "Connected to Internet" goes on the status line
// and the check runs for the mode: "Normal" shows the announcements that are switched on;
// "Download" shows none and returns "GO" when a newer version is offered whole, else "Latest".
QString CheckForAnnouncements(const QString& mode, UpdatesHost& host);
// Shows each announcement whose value "BrellumAnn" + its number in three digits reads true
// (default "True"), one modal dialog after the other.
void Chek4Updates(const AnnouncementFile& file, UpdatesHost& host);
// The switch of announcement n: "BrellumAnn" and n in three digits.
QString announcementValueName(int n);
// The file of the last check that answered; the download takes its installer from here.
const std::optional<AnnouncementFile>& lastFile();
// The running program's version.
AnnouncementFile::Version runningVersion();
// The yield of the fetches: a DoEvents pass; false (the fetch ends) once the program is ending
// or the work around the fetch is asked to stop.
bool fetchYield();
}
