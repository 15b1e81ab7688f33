#pragma once
#include <QString>
#include "core/cObject.h"

class UpdatesHost;
class HttpFetch;

// The update download: fetches the installer the last announcement check offered into the
// workspace's "Temp" folder as "kavrixup4", hashing it while it streams, and keeps it only when
// its size and SHA-256 digest match the announcement. Lives for one download.
class cFTP_Updates : public cObject {
public:
    cFTP_Updates();
    ~cFTP_Updates() override;

    // True when the installer arrived and matched; its status-line texts go to the host.
    bool doFTP(UpdatesHost& host);
    // Ends a running download at its next slice.
    void stop();

    // The one place of the installer: the workspace's "Temp" folder, "kavrixup4" in it, and the
    // name it has while it streams.
    static QString installerFolder();
    static QString installerPath();
    static QString partPath();
    // Removes both (start-up does, so no stale installer waits).
    static void removeLeftovers();
    // True when `path` is the installer of this run's last good download and its bytes still hash
    // to the announced digest: the only file the program hands to the desktop's installer.
    static bool installerVerified(const QString& path);

private:
    HttpFetch* m_fetch = nullptr;
};
