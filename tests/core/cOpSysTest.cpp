/*
 * Checks how a kernel release and an os-release text become the version numbers, names and flags
 * of cOpSys, and how the error log uses such an object. FixedOs supplies both texts through a
 * process-wide source, so it has to be in place before the facts are read. The later tests call
 * AppToErrorFile() and follow AppState::objectCounter to see which helper objects a record
 * creates: a temporary cOpSys, a published one, or none while the program closes.
 */
#include "core/AppState.h"
#include "core/cOpSys.h"
#include "core/cStackTrace.h"
#include "platform/SystemInfo.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {
const QByteArray kDebianOsRelease =
    "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
    "NAME=\"Debian GNU/Linux\"\n"
    "VERSION_ID=\"12\"\n"
    "VERSION=\"12 (bookworm)\"\n"
    "ID=debian\n";

// Points the operating-system facts at a fixed kernel release and os-release for one test.
struct FixedOs {
    FixedOs(const QString& release, const QByteArray& osRelease) {
        // Both texts are parsed once here, and the source hands out a copy of the result, so it
        // does not depend on the arguments staying alive.
        const SystemInfo::OsVersion v = SystemInfo::osVersionFrom(release, osRelease);
        SystemInfo::setOsVersionSource([v] { return v; });
    }
    // The source is shared by the process, so leaving it set would carry this test's system into
    // later ones.
    ~FixedOs() { SystemInfo::setOsVersionSource(nullptr); }
};
}

TEST(cOpSys, TextsAndFlagsFromKernelAndOsRelease) {
    TestEnv::Workspace ws;
    FixedOs os(QStringLiteral("6.1.0-18-amd64"), kDebianOsRelease);
    {
        cOpSys o;
        EXPECT_TRUE(ws.trace().trace().endsWith(QStringLiteral(">>Instanciation of cOpSys\r\n")));
        o.regClass(QStringLiteral("cOSVer"), QStringLiteral("INITIALIZATION=>"));
        // The name given to regClass() does not replace the class name: it shows up as a separate
        // part of the active-class entry.
        EXPECT_EQ(o.className(), QStringLiteral("cOpSys"));
        EXPECT_EQ(o.MajorVersion(), 6);
        EXPECT_EQ(o.MinorVersion(), 1);
        // Of "6.1.0-18-amd64" the first three numbers count, giving 6, 1 and build 0. The 18 after
        // the dash is not the build.
        EXPECT_EQ(o.BuildNumber(), 0);
        EXPECT_EQ(o.TrueVersion(), QStringLiteral("6.1"));
        EXPECT_EQ(o.Platform(), QStringLiteral("Debian GNU/Linux"));
        EXPECT_EQ(o.Version(), QStringLiteral("Debian GNU/Linux v6.1, Build 0"));
        EXPECT_EQ(o.CSDVersion(), QStringLiteral("12 (bookworm)"));
        EXPECT_EQ(o.PlatformID(), 2);
        EXPECT_EQ(o.ProductType(), 1);
        EXPECT_EQ(o.ProductTypeName(), QStringLiteral("NT Workstation"));
        EXPECT_TRUE(o.IsWinNT());
        EXPECT_TRUE(o.IsWin2K());
        EXPECT_TRUE(o.IsWinXP());
        EXPECT_FALSE(o.isVista());
        EXPECT_FALSE(o.HasAS() || o.HasBO() || o.HasDC() || o.HasSBS() || o.HasSBSr() || o.HasTS());
    }
    EXPECT_TRUE(ws.trace().trace().endsWith(QStringLiteral(">>Termination of cOpSys\r\n")));
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
}

TEST(cOpSys, ReleaseVariants) {
    struct Case {
        const char* release;
        QByteArray osRelease;
        const char* version;
        const char* csd;
    };
    // The first build is 40000 - 65536 = -25536. The second row drops the fourth number and takes
    // VERSION_ID, as there is no VERSION. The third has no third number, so its build is 0. Empty
    // input falls back to the name Linux and zeros.
    const Case cases[] = {
        // A build above 32,767 reads back as a negative 16-bit number.
        {"5.4.40000", "NAME='Arch Linux'\n", "Arch Linux v5.4, Build -25536", ""},
        {"5.15.133.1-microsoft-standard-WSL2", "NAME=Ubuntu\nVERSION_ID=\"22.04\"\n", "Ubuntu v5.15, Build 133", "22.04"},
        {"6.8-custom", "NAME=\"My \\\"quoted\\\" OS\"\n", "My \"quoted\" OS v6.8, Build 0", ""},
        {"", "", "Linux v0.0, Build 0", ""},
    };
    for (const Case& c : cases) {
        TestEnv::Workspace ws;
        FixedOs os(QString::fromLatin1(c.release), c.osRelease);
        cOpSys o;
        EXPECT_EQ(o.Version(), QString::fromUtf8(c.version)) << c.release;
        EXPECT_EQ(o.CSDVersion(), QString::fromUtf8(c.csd)) << c.release;
    }
}

TEST(cOpSys, MadeWhileClosingStaysBlank) {
    TestEnv::Workspace ws;
    // The flag must be up before the object is made, because it is what keeps the facts from being
    // filled in.
    AppState::exitFlag = true;
    cOpSys o;
    EXPECT_EQ(o.className(), QString());
    EXPECT_EQ(o.MajorVersion(), 0);
    EXPECT_EQ(o.MinorVersion(), 0);
    EXPECT_EQ(o.BuildNumber(), 0);
    EXPECT_EQ(o.PlatformID(), 0);
    EXPECT_EQ(o.Platform(), QString());
    EXPECT_EQ(o.CSDVersion(), QString());
    EXPECT_EQ(o.ProductTypeName(), QStringLiteral("Unknown"));
    EXPECT_FALSE(o.IsWinNT() || o.IsWin2K() || o.IsWinXP() || o.isVista());
    EXPECT_EQ(ws.trace().writePosition(), 1);  // no "Instanciation of" line
}

TEST(cOpSys, ErrorRecordMakesATemporaryFactsObject) {
    TestEnv::Workspace ws;
    FixedOs os(QStringLiteral("6.1.0-18-amd64"), kDebianOsRelease);
    // Taken after the workspace is set up, so the difference covers just the objects the error
    // record makes: first the text builder, then the cOpSys.
    const qint32 idBefore = AppState::objectCounter;
    ws.trace().AppToErrorFile();
    const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
    EXPECT_TRUE(log.contains(QStringLiteral(">>Instanciation of cOpSys\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(" WinVer=6.1 Build: 0 - NT Workstation|Processor=")));
    // The builder (cstring) is gone by the dump; the facts object is listed in it.
    const QString cOSVerEntry = QStringLiteral("cStackTrace\x01" "cOpSys\x01" "cOSVer\x01") + QString::number(idBefore + 2);
    // With a counter of 10 before the call, the entry starts "0=12>" and ends in 12. The literals
    // are split after \x01 because a following c would be read as one more hex digit.
    EXPECT_TRUE(log.contains(QStringLiteral("0=%1>").arg(idBefore + 2) + cOSVerEntry)) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("cString\x01")));
    EXPECT_EQ(AppState::objectCounter, idBefore + 2);
    // Released after the dump.
    EXPECT_EQ(ws.trace().debugActiveClasses()->count(), 0);
    EXPECT_TRUE(ws.trace().trace().endsWith(QStringLiteral(">>Termination of cOpSys\r\n")));
}

TEST(cOpSys, ErrorRecordUsesTheProcessWideObjectOrNoneWhileClosing) {
    TestEnv::Workspace ws;
    FixedOs os(QStringLiteral("5.10.0"), "NAME=Debian\n");
    {
        cOpSys processWide;
        processWide.regClass(QStringLiteral("cOSVer"), QStringLiteral("INITIALIZATION=>"));
        // Declared after the object it publishes, so the pointer is withdrawn before the object is
        // destroyed.
        const ScopedPublish<cOpSys> published(&processWide);
        ws.trace().AppToErrorFile();
        const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
        EXPECT_EQ(log.count(QStringLiteral("Instanciation of cOpSys")), 1);  // the process-wide one only
        EXPECT_TRUE(log.contains(QStringLiteral(" WinVer=5.10 Build: 0 - NT Workstation")));
    }
    EXPECT_EQ(ProcessContext::opSys(), nullptr);  // withdrawn with its scope

    AppState::exitFlag = true;
    const qint32 idBefore = AppState::objectCounter;
    ws.trace().AppToErrorFile();
    EXPECT_EQ(AppState::objectCounter, idBefore + 1);  // only the builder
    const QString log = QString::fromUtf8(ws.read(QStringLiteral("Logs/errors.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("App is Terminating|Processor=")));
}
