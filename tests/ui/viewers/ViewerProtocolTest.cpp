// The viewers' common protocol: the two placement rules, the selected-row rule and the close of
// a viewer's window reaching its owner, who drops the viewer.
#include "support/GenericShellFixture.h"
#include "platform/ArchiveMaker.h"
#include "core/cUtil.h"
#include "files/cZipWork.h"
#include "platform/DialogService.h"
#include "support/WaitFor.h"
#include "ui/controls/GridView.h"
#include "ui/viewers/ViewerBase.h"
#include "ui/viewers/cZipViewer.h"
#include "ui/generic/frmGeneric.h"

namespace ViewerProtocolTestParts {

class ProtocolWindows : public WindowDirectory {
public:
    QList<Window> windows() const override { return list; }
    void showCaution(const QString&, const QString&, qint32, qint32) override {}
    QWidget* cautionWindow() const override { return nullptr; }
    void closeCaution() override {}
    QList<Window> list;
};

struct ProtocolEnv {
    ProtocolWindows windows;
    cUtil util{&windows};
    ScopedPublish<cUtil> publishUtil{&util};
    cFormUtil forms{&windows};
    ScopedPublish<cFormUtil> publishForms{&forms};
    void add(const char* name, int top, int left, const char* caption = "") {
        windows.list.append({nullptr, QString::fromLatin1(name), QString::fromLatin1(caption), top, left, QVariant(7)});
    }
};

// An owner that drops its zip viewer when the viewer's window reports its close.
class ZipOwner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 meOrignalHwnd READ meOrignalHwnd)
public:
    qint64 meOrignalHwnd() const { return 99; }
    std::shared_ptr<PaneTool> zip;
    int kills = 0;
    Q_INVOKABLE void killZipViewer() {
        ++kills;
        zip.reset();
    }
};

}  // namespace ViewerProtocolTestParts
using namespace ViewerProtocolTestParts;

TEST(ViewerProtocol, PlacementRulesAAndB) {
    struct Win {
        const char* name;
        int top, left;
        const char* caption;
    };
    struct Case {
        const char* what;
        QList<Win> loaded;
        bool aFound;
        int aLeft, aTop;
        bool bDeclined;
        bool bFound;
        int bLeft, bTop;
    };
    const Case cases[] = {
        {"nothing loaded", {}, false, 0, 0, false, false, 0, 0},
        {"one generic window", {{"frmGeneric", 3000, 1000, "Listing of Files"}}, true, 1000, 3000, false, true, 1000, 3000},
        {"a Top of 9 does not count", {{"frmGeneric", 9, 100, "x"}}, false, 0, 0, false, true, 100, 9},
        {"2000, 2005, 4000", {{"frmGeneric", 2000, 1, "a"}, {"frmGeneric", 2005, 2, "b"}, {"frmTools", 4000, 3, "c"}},
         true, 3, 4000, false, true, 2, 2005},
        {"2000 and 2008", {{"frmGeneric", 2000, 1, "a"}, {"frmGeneric", 2008, 2, "b"}}, true, 1, 2000, false, true, 2, 2008},
        {"only a tools dialog", {{"frmTools", 3000, 700, "Search"}}, true, 700, 3000, false, true, 0, 0},
        {"a window captioned Hex Dump", {{"frmGeneric", 3000, 700, "Hex Dump"}}, true, 700, 3000, true, false, 0, 0},
        {"a caption with a modifier", {{"frmGeneric", 3000, 700, "Hex Dump [ abc ]"}}, true, 700, 3000, false, true, 700, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProtocolEnv env;
        for (const Win& w : c.loaded) env.add(w.name, w.top, w.left, w.caption);
        const ViewerBase::Place a = ViewerBase::placementA();
        EXPECT_EQ(a.found, c.aFound);
        if (c.aFound) {
            EXPECT_EQ(a.left, c.aLeft);
            EXPECT_EQ(a.top, c.aTop);
        }
        bool declined = false;
        const ViewerBase::Place b = ViewerBase::placementB(QStringLiteral("Hex Dump"), declined);
        EXPECT_EQ(declined, c.bDeclined);
        EXPECT_EQ(b.found, c.bFound);
        if (c.bFound) {
            EXPECT_EQ(b.left, c.bLeft);
            EXPECT_EQ(b.top, c.bTop);
        }
    }
    // The cascade of a found place and the default rectangle otherwise.
    QWidget w;
    ViewerBase::placeWindow(&w, ViewerBase::Place{true, 0, 0}, QRect(2000, 2000, 9000, 7000), 7000, 2260);
    EXPECT_EQ(Forms::Left(&w), 500);
    EXPECT_EQ(Forms::Top(&w), 500);
    EXPECT_EQ(Forms::Width(&w), 7000);
    ViewerBase::placeWindow(&w, ViewerBase::Place{}, QRect(2000, 2000, 9000, 7000), 7000, 2260);
    EXPECT_EQ(Forms::Left(&w), 2000);
    EXPECT_EQ(Forms::Height(&w), 7000);
    EXPECT_EQ(ViewerBase::captionOf(QStringLiteral("Hex Dump"), QString()), QStringLiteral("Hex Dump"));
    EXPECT_EQ(ViewerBase::captionOf(QStringLiteral("Hex Dump"), QStringLiteral("abc")), QStringLiteral("Hex Dump [ abc ]"));
}

TEST(ViewerProtocol, SelectedRowRule) {
    struct Case {
        int rows;
        bool shown;
        const char* box;
    };
    const Case cases[] = {
        {0, false, nullptr},
        {1, true, nullptr},
        {10, false, "Not programmed"},
        {11, false, "The limit for displays is 10.  Please limit your selection to 10 or less items."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        DialogService& d = DialogService::instance();
        d.clearHistory();
        if (c.box) d.addAnswer(QString::fromLatin1(c.box), QStringLiteral("OK"));
        EXPECT_EQ(ViewerBase::selectedRowRule(c.rows), c.shown);
        ASSERT_EQ(d.history().size(), c.box ? 1 : 0);
        if (c.box) EXPECT_TRUE(d.history().first().contains(QString::fromLatin1(c.box)));
    }
}

// A zip viewer's window lists the archive; closing the window reaches the owner, which drops
// the viewer; an archive that cannot be listed closes its window by itself.
TEST(ViewerProtocol, ZipViewerWindowClosedReleasesTheViewer) {
    GenericShellEnv env;
    cZipWork::loadZipMessages();
    const QString path = env.dir.path("m.zip");
    ASSERT_TRUE(ArchiveMaker::writeZip(path, {{"a.txt", "alpha"}, {"d/b.txt", "beta"}}));
    ZipOwner owner;
    auto zip = std::make_shared<cZipViewer>();
    owner.zip = zip;
    zip->classOwnedByForm(&owner);
    zip->titleModifier(QStringLiteral("Left Side"));
    zip->useFile(QStringLiteral("m.zip"));
    zip->usePath(env.dir.path() + QLatin1Char('/'));
    zip->processZipFileViewer();
    QPointer<frmGeneric> w = zip->genericWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Zip File Viewer [ Left Side ]"));
    EXPECT_EQ(QRect(Forms::Left(w), Forms::Top(w), Forms::Width(w), Forms::Height(w)), QRect(1800, 1800, 11000, 9000));
    EXPECT_EQ(w->QlblProgramStatus->Caption().trimmed(), QStringLiteral("[Temp Location Only]   ") + env.dir.path() + QLatin1Char('/'));
    EXPECT_EQ(w->Grid(0)->Rows(), 3);
    EXPECT_EQ(w->Grid(0)->TextMatrix(2, 1), QStringLiteral("b.txt"));
    // A refresh keeps the caption and shows the folder alone.
    zip->processZipFileViewer();
    EXPECT_EQ(w->QlblProgramStatus->Caption().trimmed(), env.dir.path() + QLatin1Char('/'));
    zip.reset();
    w->close();
    EXPECT_EQ(owner.kills, 1);
    EXPECT_FALSE(owner.zip);

    // Not a zip: the window goes on its own.
    env.dir.file("bad.zip", "not a zip at all");
    DialogService::instance().addAnswer(QStringLiteral("bad.zip"), QStringLiteral("OK"));
    auto bad = std::make_shared<cZipViewer>();
    bad->useFile(QStringLiteral("bad.zip"));
    bad->usePath(env.dir.path() + QLatin1Char('/'));
    bad->processZipFileViewer();
    QPointer<frmGeneric> gone = bad->genericWindow();
    EXPECT_TRUE(waitFor([&] { return gone.isNull() || gone->isHidden(); }));
}

#include "ViewerProtocolTest.moc"
