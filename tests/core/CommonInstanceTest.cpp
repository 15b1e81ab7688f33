#include "core/cCommon.h"
#include "core/cStackTrace.h"
#include "platform/DialogService.h"
#include "support/TestEnv.h"
#include "support/EnvGuard.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include "support/TestDir.h"

namespace {
// The boxes shown since the test began, as "KIND\ttitle\tbuttons\ttext\tanswer".
QStringList boxes() { return DialogService::instance().history(); }
}

TEST(CommonInstance, CountTheDotsRanksByPosition) {
    TestEnv::Workspace ws;
    cCommon c;
    c.Title(QStringLiteral("Kavrix 4"));
    const struct {
        const char* version;
        double value;
    } cases[] = {
        {"", 0},
        {"4", 4e12},
        {"1.2", 1e12 + 2e8},
        {"4.00.1979", 4e12 + 1979e4},
        {"1.2.3.4", 1e12 + 2e8 + 3e4 + 4},
        {"5.1.2600 (xpsp)", 5e12 + 1e8 + 2600e4},  // each part counts its leading digits
        {"v2.1", 1e8},
    };
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(c.CountTheDots(QString::fromUtf8(k.version)), k.value) << k.version;
    // A later version ranks higher whatever number of parts either text has.
    EXPECT_GT(c.CountTheDots(QStringLiteral("1.2")), c.CountTheDots(QStringLiteral("1.1.0")));
    EXPECT_GT(c.CountTheDots(QStringLiteral("2")), c.CountTheDots(QStringLiteral("1.9.9.9")));
    EXPECT_GT(c.CountTheDots(QStringLiteral("1.0.0.1")), c.CountTheDots(QStringLiteral("1")));
    EXPECT_TRUE(boxes().isEmpty());

    TestEnv::answer(QStringLiteral("non-standard version info"), QStringLiteral("OK"));
    EXPECT_EQ(c.CountTheDots(QStringLiteral("1.2.3.4.5")), 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QStringLiteral("MSGBOX\tKavrix 4\tOK\t"
                                         "Embedded version info with non-standard version info is not supported\tOK"));
}

TEST(CommonInstance, TestOutputLocation) {
    TestEnv::Workspace ws;
    cCommon c;
    c.Title(QStringLiteral("Kavrix 4"));
    const TestDir dir;
    const QString out = dir.path("export.csv");
    EXPECT_TRUE(c.testOutputLocation(out));  // nothing there: no question
    EXPECT_TRUE(boxes().isEmpty());

    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("Cancel"));
    EXPECT_FALSE(c.testOutputLocation(out));
    EXPECT_TRUE(QFileInfo::exists(out));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QStringLiteral("MSGBOX\tKavrix 4\tOK|Cancel\tOutput File: \\n\\n") + out +
                              QStringLiteral("\\n\\nAlready Exists.  Select OK to overwrite, Cancel to Abort Export.\tCancel"));

    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    EXPECT_TRUE(c.testOutputLocation(out));
    EXPECT_TRUE(QFileInfo::exists(out));  // only asked: the writer replaces it when complete
}

TEST(CommonInstance, WindowsFoldersColourAndQuickView) {
    TestEnv::Workspace ws;
    cCommon c;
    c.ProductName(QStringLiteral("Kavrix 4.0"));
    c.SetWinDirs();
    EXPECT_EQ(c.WindowsDirectory(), QStringLiteral("/usr"));
    EXPECT_EQ(c.WindowsSystemDirectory(), QStringLiteral("/usr/lib"));

    qint32 colour = 0x203F60;
    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("0x00FF80"));
    EXPECT_TRUE(c.VBChooseColor(colour, true, false, false, -1));
    EXPECT_EQ(colour, 0x00FF80);
    TestEnv::answer(QStringLiteral("Color"), QStringLiteral("Cancel"));
    EXPECT_FALSE(c.VBChooseColor(colour, false, true, false, -1));
    EXPECT_EQ(colour, -1);

    // No quick viewer on the PATH: the box, nothing started.
    TestDir bin;
    EnvGuard env;
    env.set("PATH", bin.path());
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("quick viewer"), QStringLiteral("OK"));
    c.LaunchQuickView(QStringLiteral("/tmp/a.txt"));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QStringLiteral("MSGBOX\tKavrix 4.0\tOK\tNo quick viewer program can be found on this computer\tOK"));
    EXPECT_TRUE(TestEnv::processes().started.isEmpty());
    EXPECT_EQ(c.RegDB_Get_Quikview(), QString());
    // GNOME's quick previewer installed: it is the quick viewer, handed the file, no box.
    const QString sushi = bin.file("sushi", "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(sushi, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(c.RegDB_Get_Quikview(), sushi);
    TestEnv::processes().calls.clear();
    c.LaunchQuickView(QStringLiteral("/tmp/a b.txt"));
    EXPECT_EQ(TestEnv::processes().calls, (QList<QStringList>{{sushi, QStringLiteral("/tmp/a b.txt")}}));
    EXPECT_EQ(boxes().size(), 1);
}
