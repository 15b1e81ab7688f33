// The file associations display through the real main window, from the system's MIME database.
#include "SysInfoFixture.h"
#include "panes/sysinfo/cAssociated.h"
#include <QSet>

TEST_F(SysInfoTest, AssociationsListEachSimpleExtensionOnceSorted) {
    auto panel = open<cAssociated>(QStringLiteral("Display File Associations"), &frmMain::cAssociated);
    ASSERT_TRUE(panel);
    EXPECT_EQ(win->QlblProgramStatus->caption().trimmed(), QStringLiteral("Associated File Types Ready for Use"));
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Extension"));
    EXPECT_EQ(grid().TextMatrix(0, 1), QStringLiteral("Associated With"));
    ASSERT_GT(grid().Rows(), 1);
    EXPECT_EQ(grid().Row(), 1);
    QSet<QString> seen;
    QString previous;
    bool png = false;
    for (int r = 1; r < grid().Rows(); ++r) {
        const QString ext = grid().TextMatrix(r, 0);
        EXPECT_TRUE(ext.startsWith(QLatin1Char('.')) && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char('['))) << ext.toStdString();
        EXPECT_FALSE(grid().TextMatrix(r, 1).isEmpty());
        EXPECT_FALSE(seen.contains(ext)) << ext.toStdString();
        EXPECT_LE(previous.compare(ext, Qt::CaseInsensitive), 0);
        seen.insert(ext);
        previous = ext;
        if (ext == QLatin1String(".png")) png = grid().TextMatrix(r, 1) == QLatin1String("PNG image");
    }
    EXPECT_TRUE(png);
    EXPECT_EQ(win->CommandCtl.at(2)->text(), QStringLiteral("Close File Associations"));
    panel.reset();
    click(2);
    EXPECT_FALSE(win->cAssociated);
}
