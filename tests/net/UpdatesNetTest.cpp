/*
 * Runs the update feature against loopback HTTP servers: parsing the announcement text, fetching
 * it, deciding whether it offers a newer version, and keeping an installer only if it matches what
 * was announced. The check finds its file through the "UpdateURL" setting, so tests route a text
 * on the server, store its address, run the check and compare what a recording host was told. The
 * download test runs the check first and goes on only after "GO", because the download call itself
 * is given nothing but the host. Parser and fetch tests need no settings and call their classes
 * directly.
 */
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include "core/AppState.h"
#include "net/AnnouncementFile.h"
#include "net/UpdateChecks.h"
#include "net/UpdatesHost.h"
#include "net/cFTP_Updates.h"
#include "platform/HttpFetch.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnv.h"
#include "support/TestSettings.h"

namespace updates_net_test {
// Records what the check and the download tell the main window.
struct RecordingHost : UpdatesHost {
    // Texts pile up in the order they were told; tests that reuse a host clear the list between
    // steps, so that positions and counts refer to one step only.
    void status(const QString& text) override { statuses.append(text); }
    // Name and text are joined into one string, "BrellumAnn001=One" for example, so a single list
    // comparison covers the switch name, the text and the order.
    void showAnnouncement(const QString& valueName, const QString& text) override { shown.append(valueName + QLatin1Char('=') + text); }
    QStringList statuses;
    QStringList shown;
};

// Header lines end in CR LF while `blocks` is appended as given, so callers passing LF blocks also
// test mixed line ends. The Homepage line is in every text built here, so each test expecting a
// parsed result also shows that this line does not get a file refused.
QByteArray announcement(const QByteArray& version, const QByteArray& installer, const QByteArray& digest, qint64 size,
                        const QByteArray& blocks = QByteArray()) {
    return "Kavrix4 announcements 1\r\nVersion: " + version + "\r\nInstaller: " + installer + "\r\nSHA256: " + digest +
           "\r\nSize: " + QByteArray::number(size) + "\r\nHomepage: ignored\r\n" + blocks;
}

// Lower-case hex, 64 characters, the form in which the parser hands digests back.
QByteArray sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Has the length and characters of a digest, for tests that stop before any download and so never
// compare it with served bytes.
const QByteArray kDigest(64, 'a');

// The test's workspace, settings and a loopback server named by "UpdateURL".
struct UpdatesNetEnv {
    // Members are built in this order and destroyed in reverse: the workspace exists before the
    // settings and outlives them.
    TestEnv::Workspace ws;
    TestSettings settings;
    LoopbackHttpServer server;
    RecordingHost host;
    // Only stores the address; nothing is contacted until a check reads the setting.
    void address(const QString& url) { settings.common.RegDB_SetValue(QStringLiteral("UpdateURL"), url); }
    void announce(const QByteArray& text) {
        server.route(QStringLiteral("/ann.txt"), {200, text, {}, -1});
        address(server.url(QStringLiteral("/ann.txt")));
    }
};
}
using namespace updates_net_test;

TEST(UpdatesParser, VersionsAndMalformedFiles) {
    using V = AnnouncementFile::Version;
    // Parts compare as numbers from the left: 4.1.0 is newer although its last part is 0 against
    // 1979, and 3.9.9999 is older despite its large last part.
    const V running{4, 0, 1979};
    struct Row {
        const char* version;
        const char* expected;  // "GO", "Latest" or "bad" (the file is refused)
    };
    for (const Row& r : {Row{"4.0.1980", "GO"}, Row{"4.0.1979", "Latest"}, Row{"4.1.0", "GO"}, Row{"3.9.9999", "Latest"},
                         Row{"4.0", "bad"}, Row{"4.0.x", "bad"}, Row{"4.0.1980.1", "bad"}, Row{"-4.0.1", "bad"}}) {
        const auto file = AnnouncementFile::parse(announcement(r.version, "https://example.org/k", kDigest, 10));
        if (QLatin1String(r.expected) == QLatin1String("bad")) {
            EXPECT_FALSE(file) << r.version;
            continue;
        }
        // Must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(file) << r.version;
        // The expected side is a std::string so that the characters are compared and not two
        // pointers.
        EXPECT_EQ(file->offersNewerThan(running) ? "GO" : "Latest", std::string(r.expected)) << r.version;
    }

    // A newer version without installer, digest or size, or with an installer fetched in the clear, is no offer.
    EXPECT_FALSE(AnnouncementFile::parse("Kavrix4 announcements 1\nVersion: 5.0.0\n")->offersNewerThan(running));
    // This file and the next two still parse; only the offer is denied. Version 5.0.0 is above the
    // running one, so the address or the size must be the reason.
    EXPECT_FALSE(AnnouncementFile::parse(announcement("5.0.0", "http://example.org/k", kDigest, 10))->offersNewerThan(running));
    EXPECT_FALSE(AnnouncementFile::parse(announcement("5.0.0", "https://u:p@example.org/k", kDigest, 10))->offersNewerThan(running));
    EXPECT_FALSE(AnnouncementFile::parse(announcement("5.0.0", "https://example.org/k", kDigest, 0))->offersNewerThan(running));

    // The blocks, LF lines, and a relative installer resolved against the file's address.
    const auto file = AnnouncementFile::parse("Kavrix4 announcements 1\nVersion: 4.0.1980\nInstaller: ../dl/kavrixup4\n"
                                              "SHA256: " + QByteArray(64, 'B') + "\nSize: 12\n[Announcement 7]\nFirst line\nsecond\n\n[Announcement 2]\nü\n",
                                              QUrl(QStringLiteral("https://example.org/news/ann.txt")));
    ASSERT_TRUE(file);
    // The base is /news/ann.txt, so "../dl/" climbs out of "news" and lands in /dl/.
    EXPECT_EQ(file->installer(), QStringLiteral("https://example.org/dl/kavrixup4"));
    // Given in upper case, returned in lower case, so it can be compared directly with a computed
    // hex digest.
    EXPECT_EQ(file->sha256(), QString(64, QLatin1Char('b')));
    ASSERT_EQ(file->announcements().size(), 2);
    // Blocks keep the file's order, 7 before 2, and are not sorted by number.
    EXPECT_EQ(file->announcements()[0].number, 7);
    // The line break inside the block stays; the blank line before the next heading is dropped.
    EXPECT_EQ(file->announcements()[0].text, QStringLiteral("First line\nsecond"));
    EXPECT_EQ(file->announcements()[1].text, QStringLiteral("ü"));

    // Files that break the format.
    const QByteArray ok = "Kavrix4 announcements 1\n";
    // Block numbers run from 1 to 999, so 0 and 1000 fail on either side. The last entry puts
    // kMaxBytes of text after its headings, which takes the whole file over the limit.
    for (const QByteArray& bad : {QByteArray("Kavrix4 announcements 2\n"), QByteArray(), ok + "SHA256: abc\n",
                                  ok + "Size: 12 bytes\n", ok + "[Announcement 0]\nx\n", ok + "[Announcement 1000]\nx\n",
                                  ok + "[Announcement 3]\na\n[Announcement 3]\nb\n", ok + "[Notice 1]\n", ok + "no colon here\n",
                                  ok + "[Announcement 1]\n\xff\xfe\n", ok + "[Announcement 1]\na\rb\n",
                                  ok + "[Announcement 1]\n" + QByteArray(AnnouncementFile::kMaxBytes, 'x')})
        EXPECT_FALSE(AnnouncementFile::parse(bad)) << bad.left(60).toStdString();
}

TEST(UpdatesFetch, RefusedAddressesContactNothing) {
    LoopbackHttpServer server;
    const QString port = QString::number(server.port());
    // In turn: no address, a scheme other than http or https, plain http to a host that is not
    // loopback, user data with either scheme, and a line break that would otherwise reach the
    // request's header lines.
    for (const QString& url : {QString(), QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/a"),
                               QStringLiteral("http://example.org/a"), QStringLiteral("http://user:pw@127.0.0.1:") + port + QStringLiteral("/a"),
                               QStringLiteral("https://user@example.org/a"), QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/a\r\nX: y")}) {
        // A new object for each address, so that refused() cannot be left over from the one
        // before.
        HttpFetch fetch(&UpdateChecks::fetchYield);
        EXPECT_FALSE(fetch.get(url, [](const char*, qsizetype) { return true; })) << url.toStdString();
        EXPECT_TRUE(fetch.refused()) << url.toStdString();
    }
    EXPECT_EQ(server.connections(), 0);
    // An empty text means the address is accepted. Plain http passes for loopback only, here as an
    // IPv6 literal with a port and as a name; no request is sent.
    EXPECT_TRUE(HttpFetch::refusal(QStringLiteral("https://example.org/a")).isEmpty());
    EXPECT_TRUE(HttpFetch::refusal(QStringLiteral("http://[::1]:8080/a")).isEmpty());
    EXPECT_TRUE(HttpFetch::refusal(QStringLiteral("http://localhost/a")).isEmpty());
}

TEST(UpdatesFetch, AnswersThatAreNoFile) {
    LoopbackHttpServer server;
    LoopbackHttpServer elsewhere;
    elsewhere.route(QStringLiteral("/x"), {200, "bait", {}, -1});
    server.route(QStringLiteral("/moved"), {302, {}, "Location: " + elsewhere.url(QStringLiteral("/x")).toLatin1() + "\r\n", -1});
    server.route(QStringLiteral("/ok"), {200, "hello", {}, -1});
    QByteArray body;
    // Appends, because a body may arrive in several pieces; `body` therefore has to be cleared
    // before the next fetch.
    auto sink = [&](const char* d, qsizetype n) {
        body.append(d, n);
        return true;
    };
    // One object serves all the fetches below, so each get() must also replace the status and
    // error of the one before.
    HttpFetch fetch(&UpdateChecks::fetchYield);
    EXPECT_TRUE(fetch.get(server.url(QStringLiteral("/ok")), sink));
    EXPECT_EQ(body, QByteArray("hello"));
    EXPECT_EQ(fetch.status(), 200);

    body.clear();
    EXPECT_FALSE(fetch.get(server.url(QStringLiteral("/missing")), sink));
    EXPECT_EQ(fetch.status(), 404);
    EXPECT_FALSE(fetch.errorText().isEmpty());
    // The error answer keeps its status but hands nothing to the sink.
    EXPECT_TRUE(body.isEmpty());

    // A redirect to plain http elsewhere is not followed.
    EXPECT_FALSE(fetch.get(server.url(QStringLiteral("/moved")), sink));
    EXPECT_FALSE(fetch.errorText().isEmpty());
    EXPECT_EQ(elsewhere.connections(), 0);
    EXPECT_TRUE(body.isEmpty());

    // Nothing listening.
    const QString closed = elsewhere.url(QStringLiteral("/x"));
    // The address was taken while the server still listened, so its port is a real one that now
    // has no listener.
    elsewhere.close();
    EXPECT_FALSE(fetch.get(closed, sink));
    // No answer means status 0, even though this object has seen 200 and 404 before.
    EXPECT_EQ(fetch.status(), 0);
    EXPECT_FALSE(fetch.errorText().isEmpty());
}

TEST(UpdatesCheck, ConnectionTestAndDecision) {
    UpdatesNetEnv env;
    // Empty address: nothing contacted.
    EXPECT_EQ(UpdateChecks::CheckForAnnouncements(QStringLiteral("Download"), env.host), QStringLiteral("No Connection"));
    EXPECT_EQ(env.server.connections(), 0);

    struct Row {
        QByteArray file;
        const char* path;
        const char* expected;
    };
    const QByteArray newer = announcement("4.0.1980", "/kavrixup4", kDigest, 5, "[Announcement 1]\nHello\n");
    // A file the parser refuses and a path without a route both end as "No Connection", the same
    // answer as for an empty address.
    for (const Row& r : {Row{newer, "/ann.txt", "GO"}, Row{announcement("4.0.1979", "/k", kDigest, 5), "/ann.txt", "Latest"},
                         Row{"Kavrix4 announcements 9\n", "/ann.txt", "No Connection"}, Row{newer, "/404", "No Connection"}}) {
        env.host.statuses.clear();
        env.server.route(QStringLiteral("/ann.txt"), {200, r.file, {}, -1});
        env.address(env.server.url(QLatin1String(r.path)));
        EXPECT_EQ(UpdateChecks::CheckForAnnouncements(QStringLiteral("Download"), env.host), QLatin1String(r.expected)) << r.expected;
        const bool answered = QLatin1String(r.expected) != QLatin1String("No Connection");
        // The host hears of a connection only once a file has been fetched and accepted, so a
        // refused file leaves the list empty.
        EXPECT_EQ(env.host.statuses, answered ? QStringList{QStringLiteral("Connected to Internet")} : QStringList{}) << r.expected;
    }
    // The download mode shows no announcements.
    EXPECT_TRUE(env.host.shown.isEmpty());
}

TEST(UpdatesCheck, AnnouncementsSwitchedOffAreSkipped) {
    UpdatesNetEnv env;
    // The switch name is the prefix plus the block number in three digits, so this turns off block
    // 2 alone.
    env.settings.common.RegDB_SetValue(QStringLiteral("BrellumAnn002"), QStringLiteral("False"));
    env.announce(announcement("4.0.1979", "/k", kDigest, 5, "[Announcement 1]\nOne\n[Announcement 2]\nTwo\n[Announcement 3]\nThree\n"));
    UpdateChecks::CheckForAnnouncements(QStringLiteral("Normal"), env.host);
    EXPECT_EQ(env.host.shown, (QStringList{QStringLiteral("BrellumAnn001=One"), QStringLiteral("BrellumAnn003=Three")}));
    // Reading a switch stores its default.
    EXPECT_EQ(env.settings.common.RegDB_GetValue(QStringLiteral("BrellumAnn001"), QStringLiteral("x")), QStringLiteral("True"));
}

TEST(UpdatesDownload, OnlyAMatchingInstallerIsKept) {
    const QByteArray installer("installer bytes");
    struct Row {
        const char* name;
        QByteArray served;
        QByteArray digest;
        qint64 announcedSize;
        // The length the server claims for the body; the cut connection row claims all 15 bytes
        // and sends 5.
        qint64 contentLength;
        bool kept;
    };
    const QByteArray good = sha(installer);
    // Each bad row fails for its own reason. The altered file keeps the 15 bytes, so only the
    // digest can tell; the short body carries its own correct digest, so only the size, 5 against
    // 15, can.
    for (const Row& r : {Row{"match", installer, good, installer.size(), -1, true},
                         Row{"altered file", "installer bytez", good, installer.size(), -1, false},
                         Row{"wrong digest", installer, sha("other"), installer.size(), -1, false},
                         Row{"short body", installer.left(5), sha(installer.left(5)), installer.size(), -1, false},
                         Row{"long body", installer + "tail", good, installer.size(), -1, false},
                         Row{"cut connection", installer.left(5), good, installer.size(), installer.size(), false}}) {
        // A new workspace for each row, so an installer kept by one cannot be found by the next.
        UpdatesNetEnv env;
        env.server.route(QStringLiteral("/dl/kavrixup4"), {200, r.served, {}, r.contentLength});
        env.announce(announcement("4.0.1980", "dl/kavrixup4", r.digest, r.announcedSize));
        // Rows with a bad installer get "GO" too, since the check judges the announcement and not
        // the file it names.
        ASSERT_EQ(UpdateChecks::CheckForAnnouncements(QStringLiteral("Download"), env.host), QStringLiteral("GO")) << r.name;
        // Drops the check's own message, leaving exactly the two that the download sends.
        env.host.statuses.clear();
        cFTP_Updates downloader;
        EXPECT_EQ(downloader.doFTP(env.host), r.kept) << r.name;
        const QString path = cFTP_Updates::installerPath();
        EXPECT_EQ(path, env.ws.path() + QStringLiteral("/Temp/kavrixup4"));
        // The partial file must be gone after success and failure alike.
        EXPECT_FALSE(QFileInfo::exists(cFTP_Updates::partPath())) << r.name;
        EXPECT_EQ(QFileInfo::exists(path), r.kept) << r.name;
        EXPECT_EQ(cFTP_Updates::installerVerified(path), r.kept) << r.name;
        ASSERT_EQ(env.host.statuses.size(), 2) << r.name;
        EXPECT_EQ(env.host.statuses[0], QStringLiteral("Attempting to download ") + env.server.url(QStringLiteral("/dl/kavrixup4")));
        if (r.kept) {
            EXPECT_EQ(env.host.statuses[1], QStringLiteral("kavrixup4 has been downloaded to ") + env.ws.path() + QStringLiteral("/Temp"));
            // Qt keeps owner, user, group and others in separate hex digits, hence the hex mask;
            // the expected set is 0644, with no execute bit.
            EXPECT_EQ(QFileInfo(path).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                                                 QFile::ReadGroup | QFile::ReadOther);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), installer);
            f.close();
            // Changed after the check: no longer the installer that was verified.
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("x");
            f.close();
            EXPECT_FALSE(cFTP_Updates::installerVerified(path));
            cFTP_Updates::removeLeftovers();
            EXPECT_FALSE(QFileInfo::exists(path));
        } else if (QLatin1String(r.name) != QLatin1String("cut connection")) {
            // A wrong size is reported with the digest message as well.
            EXPECT_EQ(env.host.statuses[1], QStringLiteral("The download does not match its announced SHA-256 digest.")) << r.name;
        } else {
            // The text of a transfer failure is not fixed here, only that there is one.
            EXPECT_FALSE(env.host.statuses[1].isEmpty());
        }
    }
}

TEST(UpdatesFetch, StopEndsATransferThatWaits) {
    // A server that takes the connection and never answers; the fetch is stopped from the event
    // loop it pumps, as a user's stop would be.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    HttpFetch fetch(&UpdateChecks::fetchYield);
    // Connected before get(), which does not return until the transfer ends; the handler runs
    // inside that call, from the events that fetchYield lets through.
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] { fetch.stop(); });
    EXPECT_FALSE(fetch.get(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()), [](const char*, qsizetype) { return true; }));
    // Tells a stop from an ordinary failure, which also makes get() return false.
    EXPECT_TRUE(fetch.stopped());
    EXPECT_EQ(fetch.status(), 0);
}
