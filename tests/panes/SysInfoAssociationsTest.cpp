// The file associations display through the real main window, from a MIME database of the
// test's own (XDG_DATA_DIRS), so it does not depend on the machine's: the system's database is
// listed after it and may add rows, never take the test's away.
#include "SysInfoFixture.h"
#include "panes/sysinfo/cAssociated.h"
#include "support/EnvGuard.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include <QMimeDatabase>
#include <QSet>

namespace SysInfoAssociationsTestParts {
// Types of made-up extensions: two globs of one type, a glob two types share (the heavier one
// names it), globs that are no simple extension, and an extension kept in its own case.
const QByteArray kPackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-kavrix-report">
    <comment>Kavrix report</comment>
    <glob pattern="*.kvxr"/>
    <glob pattern="*.kvxr2"/>
  </mime-type>
  <mime-type type="application/x-kavrix-drawing">
    <comment>Kavrix drawing</comment>
    <glob pattern="*.kvxd" weight="80"/>
  </mime-type>
  <mime-type type="application/x-kavrix-diagram">
    <comment>Kavrix diagram</comment>
    <glob pattern="*.kvxd"/>
  </mime-type>
  <mime-type type="text/x-kavrix-sources">
    <comment>Kavrix sources</comment>
    <glob pattern="*.[kx]vxs"/>
    <glob pattern="KVXREADME*"/>
    <glob pattern="*.kvx?"/>
    <glob pattern="*.KvxS" case-sensitive="true"/>
  </mime-type>
</mime-info>
)";

class SysInfoAssociationsTest : public SysInfoTest {
protected:
    void SetUp() override {
        own.file("share/mime/packages/kavrix-test.xml", kPackage);
        env.set("XDG_DATA_DIRS", own.path("share") + QLatin1Char(':') + TestEnv::mimeDataFolders());
        // Qt reads the database's folders again at most every few seconds.
        ASSERT_TRUE(waitFor([] { return QMimeDatabase().mimeTypeForName(QStringLiteral("text/x-kavrix-sources")).isValid(); }));
        SysInfoTest::SetUp();
    }
    TestDir own;
    EnvGuard env;
};
}  // namespace SysInfoAssociationsTestParts
using namespace SysInfoAssociationsTestParts;

TEST_F(SysInfoAssociationsTest, EachSimpleExtensionOnceSortedWithItsTypeName) {
    auto panel = open<cAssociated>(QStringLiteral("Display File Associations"), &frmMain::cAssociated);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Associated File Types Ready for Use"));
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Extension"));
    EXPECT_EQ(grid().TextMatrix(0, 1), QStringLiteral("Associated With"));
    ASSERT_GT(grid().Rows(), 1);
    EXPECT_EQ(grid().Row(), 1);
    QSet<QString> seen;
    QString previous;
    QStringList own;
    for (int r = 1; r < grid().Rows(); ++r) {
        const QString ext = grid().TextMatrix(r, 0);
        EXPECT_TRUE(ext.startsWith(QLatin1Char('.')) && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('[')) &&
                    !ext.contains(QLatin1Char('?')))
            << ext.toStdString();
        EXPECT_FALSE(grid().TextMatrix(r, 1).isEmpty());
        EXPECT_FALSE(seen.contains(ext)) << ext.toStdString();
        EXPECT_LE(previous.compare(ext, Qt::CaseInsensitive), 0);
        seen.insert(ext);
        previous = ext;
        if (ext.startsWith(QLatin1String(".kvx"), Qt::CaseInsensitive)) own << ext + QLatin1Char('\t') + grid().TextMatrix(r, 1);
    }
    EXPECT_EQ(own, (QStringList{".kvxd\tKavrix drawing", ".kvxr\tKavrix report", ".kvxr2\tKavrix report", ".KvxS\tKavrix sources"}));
    EXPECT_EQ(win->CommandCtl.at(2)->text(), QStringLiteral("Close File Associations"));
    panel.reset();
    click(2);
    EXPECT_FALSE(win->cAssociated);
}
