// The viewers that read their caller's grid (icons, font, cabinet, video): the selected-row
// rule, the cascade place, reuse in place and closing with the viewer; the icon list and the
// cabinet listing of their windows.
#include "platform/DialogService.h"
#include "support/GenericShellFixture.h"
#include "core/cUtil.h"
#include "files/formats/GroupIcons.h"
#include "platform/widgets/SilentMediaBackend.h"
#include "search/PlainSearchHost.h"
#include "search/cFindFiles.h"
#include "support/CabBuilder.h"
#include "support/FakeSearchServices.h"
#include "support/PeBuilder.h"
#include "support/SfntBuilder.h"
#include "support/WaitFor.h"
#include "ui/FormsDirectory.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/MediaPlayerControl.h"
#include "ui/viewers/frmMediaPlayer.h"
#include "ui/viewers/cCabViewer.h"
#include "ui/viewers/cFontViewer.h"
#include "ui/viewers/cIconViewer.h"
#include "ui/viewers/cVideoViewer.h"
#include <QListWidget>
#include <QProcess>

namespace RowViewerTestParts {

// The windows are the real forms collection here, so the cascade sees them.
struct RowViewerEnv : GenericShellEnv {
    RowViewerEnv() : GenericShellEnv(false) {
        DialogService::instance().clearHistory();
        SilentMediaBackend::journal().clear();
    }
    FormsDirectory forms;
    cFormUtil realFormUtil{&forms};
    ScopedPublish<cFormUtil> formsPublished{&realFormUtil};
    cUtil util{&forms};
    ScopedPublish<cUtil> utilPublished{&util};
    FakeSearchServices services;
    PlainSearchHost searchHost;
    std::shared_ptr<cFindFiles> set;
    GridView grid;

    // A result set of these files (sorted by name) and a grid of one row each.
    void files(const QStringList& fullNames) {
        cFindFilesPtr made = cFindFiles::create(services, searchHost);
        made->regClass(QStringLiteral("cFindFilesViewers"), QStringLiteral("TEST"));
        made->currentOperation(Operation{});
        made->createSubSet();
        made->createFolderDict(QStringLiteral("TEST"));
        for (int i = 0; i < fullNames.size(); ++i) {
            const QString name = fullNames[i].section(QLatin1Char('/'), -1);
            const QString folder = fullNames[i].left(fullNames[i].size() - name.size());
            made->filePointer(i);
            made->passFile(QStringList{QString(), QString(), QString(), QStringLiteral("10"), QStringLiteral("32"), name, folder,
                                       name.mid(name.lastIndexOf(QLatin1Char('.'))), QString(), QString(), QString(), QString()}
                               .join(QLatin1Char('|')));
        }
        made->redimArray(qint32(fullNames.size()) - 1);
        made->convertFolderDict();
        made->SortFile(1);
        set = std::shared_ptr<cFindFiles>(made.release(), cFindFilesDeleter{});
        grid.Rows(0);
        grid.Cols(2);
        grid.AddItem(QStringLiteral("#\tName"));
        for (int i = 0; i < fullNames.size(); ++i) grid.AddItem(QString::number(i + 1) + QStringLiteral("\tx"));
        grid.FixedRows(1);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // `count` rows selected from `first` on (0: none; the current row stays `first`).
    void select(int first, int count) {
        grid.Select(first, 0, first, 1);
        if (count == 0) grid.selectionModel()->clearSelection();
        else grid.Select(first, 0, first + count - 1, 1);
    }
    static QStringList boxes() {
        QStringList shown;
        for (const QString& line : DialogService::instance().history())
            if (line.startsWith(QLatin1String("MSGBOX"))) shown << line.section(QLatin1Char('\t'), 3, 3);
        return shown;
    }
};

template <typename V>
std::unique_ptr<V> viewerOn(RowViewerEnv& env) {
    auto v = std::make_unique<V>();
    v->Grid(&env.grid);
    v->foundFileClass(env.set.get());
    return v;
}

// A 16 x 16 32-bit icon image as an icon resource stores it (the mask rows after the colours).
QByteArray iconImage(QRgb colour) {
    QByteArray b;
    auto put16 = [&](uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v & 0xFFFF)), put16(uint16_t(v >> 16)); };
    put32(40), put32(16), put32(32), put16(1), put16(32), put32(0), put32(16 * 16 * 4), put32(0), put32(0), put32(0), put32(0);
    for (int i = 0; i < 256; ++i) b.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append(char(0xFF));
    b.append(QByteArray(16 * 4, '\0'));
    return b;
}

QByteArray groupOf(const QList<uint16_t>& ids, uint16_t claimed) {
    QByteArray b;
    auto put16 = [&](uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    put16(0), put16(1), put16(claimed);
    for (uint16_t id : ids) {
        b.append(char(16)).append(char(16)).append(char(0)).append(char(0));
        put16(1), put16(32);
        const uint32_t size = 40 + 1024 + 64;
        put16(uint16_t(size & 0xFFFF)), put16(uint16_t(size >> 16));
        put16(id);
    }
    return b;
}

}  // namespace RowViewerTestParts
using namespace RowViewerTestParts;

// 0 rows: nothing; 1: the window; 2 to 10: "Not programmed" (icons, font), nothing (video), the
// window all the same (cabinet); 11: the limit message.
TEST(RowViewerTest, SelectedRowsDecide) {
    RowViewerEnv env;
    QStringList files;
    const QString font = env.dir.file("f00.ttf", SfntBuilder{}.build());
    files << font;
    for (int i = 1; i < 12; ++i) files << env.dir.file(QStringLiteral("f%1.ttf").arg(i, 2, 10, QLatin1Char('0')), SfntBuilder{}.build());
    env.files(files);
    const QString notProgrammed = QStringLiteral("Not programmed");
    const QString limit = QStringLiteral("The limit for displays is 10.  Please limit your selection to 10 or less items.");
    struct Case {
        int rows;
        bool iconFontWindow;
        QString iconFontBox;
        bool videoWindow;
    };
    const Case cases[] = {{0, false, {}, false}, {1, true, {}, true}, {2, false, notProgrammed, false},
                          {10, false, notProgrammed, false}, {11, false, limit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        env.select(1, c.rows);
        ASSERT_EQ(env.grid.SelectedRows(), c.rows);
        DialogService::instance().clearHistory();
        auto icons = viewerOn<cIconViewer>(env);
        if (!c.iconFontBox.isEmpty()) TestEnv::answer(c.iconFontBox, QStringLiteral("OK"));
        // The icon window's mode has no layout of its own, and says so once.
        const QString noLayout = QStringLiteral("Not Programmed: Scale CenterIcon Viewer");
        if (c.iconFontWindow) TestEnv::answer(noLayout, QStringLiteral("OK"));
        icons->processEmbeddedIcons();
        EXPECT_EQ(icons->windowOpen(), c.iconFontWindow);
        auto fonts = viewerOn<cFontViewer>(env);
        if (!c.iconFontBox.isEmpty()) TestEnv::answer(c.iconFontBox, QStringLiteral("OK"));
        fonts->processFontItemClick();
        EXPECT_EQ(fonts->windowOpen(), c.iconFontWindow);
        auto video = viewerOn<cVideoViewer>(env);
        video->processVideoItemClick();
        EXPECT_EQ(video->windowOpen(), c.videoWindow);
        QStringList expected;
        if (!c.iconFontBox.isEmpty()) expected << c.iconFontBox << c.iconFontBox;
        if (c.iconFontWindow) {
            expected << noLayout;
            EXPECT_TRUE(waitFor([&] { return RowViewerEnv::boxes().contains(noLayout); }));
        }
        EXPECT_EQ(RowViewerEnv::boxes(), expected);
        QPointer<QWidget> iconWindow = icons->window(), fontWindow = fonts->window();
        QPointer<QWidget> videoWindow = video->window();
        icons.reset();
        fonts.reset();
        video.reset();
        // A destroyed viewer closes the window it holds.
        EXPECT_TRUE(waitFor([&] { return iconWindow.isNull() && fontWindow.isNull() && videoWindow.isNull(); }));
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());

    // Alone, the font window opens at its default place, 12500 twips wide.
    env.select(1, 1);
    auto fonts = viewerOn<cFontViewer>(env);
    fonts->processFontItemClick();
    ASSERT_TRUE(fonts->window());
    EXPECT_EQ(QRect(Forms::Left(fonts->window()), Forms::Top(fonts->window()), Forms::Width(fonts->window()), 1), QRect(1000, 2000, 12500, 1));
}

// A held window is left as it is when the next request comes with several rows selected: the
// font window keeps its file ("Not programmed" is all), the media-player window keeps playing its
// own; the result set's current entry moves to the grid's current row all the same.
TEST(RowViewerTest, SeveralRowsLeaveTheHeldWindowAlone) {
    RowViewerEnv env;
    QStringList files;
    for (int i = 0; i < 4; ++i) files << env.dir.file(QStringLiteral("f%1.ttf").arg(i), SfntBuilder{}.build());
    env.files(files);
    auto fonts = viewerOn<cFontViewer>(env);
    auto video = viewerOn<cVideoViewer>(env);
    env.select(1, 1);
    fonts->processFontItemClick();
    video->processVideoItemClick();
    ASSERT_TRUE(fonts->window());
    ASSERT_TRUE(video->window());
    env.select(3, 2);
    DialogService::instance().clearHistory();
    TestEnv::answer(QStringLiteral("Not programmed"), QStringLiteral("OK"));
    fonts->processFontItemClick();
    video->processVideoItemClick();
    EXPECT_EQ(RowViewerEnv::boxes(), QStringList{QStringLiteral("Not programmed")});
    EXPECT_EQ(fonts->window()->QlblSelected->Caption().trimmed(), QStringLiteral("f0.ttf"));
    EXPECT_EQ(video->window()->QMediaPlayer->fileName(), files[0]);
    EXPECT_EQ(video->window()->QlblSelected->Caption(), QStringLiteral("f0.ttf"));
    EXPECT_EQ(env.set->completeFileName(), files[2]);
}

// The first window at the viewer's default place, or 500 twips right of and below the lowest
// generic window or tools dialog (one at 9 twips or less does not count); a second row reuses the
// window where it is.
TEST(RowViewerTest, CascadeAndReuse) {
    RowViewerEnv env;
    CabBuilder cab;
    cab.add("a.txt", "x");
    const QString first = cab.write(env.dir.path("one.cab"));
    const QString second = cab.write(env.dir.path("two.cab"));
    env.files({first, second});
    struct Case {
        const char* viewer;
        QRect alone;  // left, top, width, height (twips); -1: kept
    };
    const Case cases[] = {{"cab", {2000, 2000, 9000, 7000}}, {"video", {2000, 2000, 7000, 7000}}, {"icons", {2500, 2000, -1, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewer);
        std::unique_ptr<RowViewer> v;
        std::function<void()> show;
        std::function<QWidget*()> window;
        if (QLatin1String(c.viewer) == QLatin1String("cab")) {
            auto cv = viewerOn<cCabViewer>(env);
            cCabViewer* raw = cv.get();
            show = [raw] { raw->processCabFileViewer(); };
            window = [raw] { return static_cast<QWidget*>(raw->window()); };
            v = std::move(cv);
        } else if (QLatin1String(c.viewer) == QLatin1String("video")) {
            auto vv = viewerOn<cVideoViewer>(env);
            cVideoViewer* raw = vv.get();
            show = [raw] { raw->processVideoItemClick(); };
            window = [raw] { return static_cast<QWidget*>(raw->window()); };
            v = std::move(vv);
        } else {
            auto iv = viewerOn<cIconViewer>(env);
            cIconViewer* raw = iv.get();
            show = [raw] { raw->processEmbeddedIcons(); };
            window = [raw] { return static_cast<QWidget*>(raw->window()); };
            v = std::move(iv);
        }
        env.select(1, 1);
        show();
        ASSERT_TRUE(window());
        const QRect at(Forms::Left(window()), Forms::Top(window()), Forms::Width(window()), Forms::Height(window()));
        EXPECT_EQ(at.left(), c.alone.left());
        EXPECT_EQ(at.top(), c.alone.top());
        if (c.alone.width() > 0) EXPECT_EQ(at.width(), c.alone.width());
        if (c.alone.height() > 0) EXPECT_EQ(at.height(), c.alone.height());
        // The same window follows the next row where it is.
        Forms::Move(window(), 4000, 4100);
        QPointer<QWidget> held = window();
        env.select(2, 1);
        show();
        EXPECT_EQ(window(), held.data());
        EXPECT_EQ(Forms::Left(held), 4000);
        EXPECT_EQ(Forms::Top(held), 4100);
        v.reset();
        EXPECT_TRUE(waitFor([&] { return held.isNull(); }));
    }

    // Windows at Tops 2000, 2005 and 4000 (in load order): the one at 4000; a window at Top 9 never.
    QList<QPointer<frmGeneric>> others;
    for (const QPoint& leftTop : {QPoint(300, 9), QPoint(700, 2000), QPoint(800, 2005), QPoint(1000, 4000)}) {
        auto* w = new frmGeneric;
        w->Tag(QStringLiteral("Listing of Files"));
        Forms::Move(w, leftTop.x(), leftTop.y());
        others << w;
    }
    auto cv = viewerOn<cCabViewer>(env);
    env.select(1, 1);
    cv->processCabFileViewer();
    ASSERT_TRUE(cv->window());
    EXPECT_EQ(Forms::Left(cv->window()), 1500);
    EXPECT_EQ(Forms::Top(cv->window()), 4500);
    cv.reset();
    // The media-player window cascades from the same window, 7000 by 7000 twips.
    auto vv = viewerOn<cVideoViewer>(env);
    vv->processVideoItemClick();
    ASSERT_TRUE(vv->window());
    EXPECT_EQ(QRect(Forms::Left(vv->window()), Forms::Top(vv->window()), Forms::Width(vv->window()), Forms::Height(vv->window())),
              QRect(1500, 4500, 7000, 7000));
    vv.reset();
    for (const QPointer<frmGeneric>& w : others) delete w.data();
}

// The cabinet window lists each member ("#,##0" sizes, stored folders), numbers again from 1 for
// another cabinet, and refuses a file that is no cabinet.
TEST(RowViewerTest, CabinetListing) {
    RowViewerEnv env;
    env.dir.file("src/big.bin", QByteArray(1234567, 'b'));
    env.dir.file("src/sub/s.txt", "small");
    QProcess p;
    p.setWorkingDirectory(env.dir.path("src"));
    p.start(QStringLiteral("gcab"), {QStringLiteral("-c"), env.dir.path("a.cab"), QStringLiteral("big.bin"), QStringLiteral("sub/s.txt")});
    ASSERT_TRUE(p.waitForFinished(30000));
    CabBuilder one;
    one.add("only.txt", "1");
    one.write(env.dir.path("b.cab"));
    const QString bogus = env.dir.file("c.cab", "not a cabinet at all, only text that is long enough");
    env.files({env.dir.path("a.cab"), env.dir.path("b.cab"), bogus});
    auto cv = viewerOn<cCabViewer>(env);
    cv->titleModifier(QStringLiteral("Left Side"));
    env.select(1, 1);
    cv->processCabFileViewer();
    ASSERT_TRUE(cv->window());
    frmGeneric* w = cv->window();
    EXPECT_EQ(w->Caption(), QStringLiteral("Cabinet File Viewer [ Left Side ]"));
    GridView& g = *w->Grid(0);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("Install Path"));
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("big.bin"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("1,234,567"));
    EXPECT_EQ(g.TextMatrix(1, 4), QString());
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("s.txt"));
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("sub\\"));

    env.select(2, 1);
    cv->processCabFileViewer();
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("only.txt"));

    TestEnv::answer(QStringLiteral(" is not a properly formated CAB File"), QStringLiteral("OK"));
    env.select(3, 1);
    cv->processCabFileViewer();
    EXPECT_EQ(RowViewerEnv::boxes(), QStringList{bogus + QStringLiteral(" is not a properly formated CAB File")});
    EXPECT_EQ(g.Rows(), 1);
}

// Two group icons in the list, rebuilt for the next row; 51 groups show the loading notice, which
// the viewer hides; a group claiming more images than it lists gives what it lists.
TEST(RowViewerTest, IconList) {
    RowViewerEnv env;
    frmGeneric::iconCounter(nullptr);
    PeBuilder pe;
    pe.resources = {{3, 1, {}, 0x0409, iconImage(qRgb(255, 0, 0)), {}},
                    {3, 2, {}, 0x0409, iconImage(qRgb(0, 0, 255)), {}},
                    {14, 10, {}, 0x0409, groupOf({1}, 1), {}},
                    {14, 11, {}, 0x0409, groupOf({2}, 40), {}}};
    const QString two = env.dir.file("two.exe", pe.build());
    const QString none = env.dir.file("plain.txt", "no program");
    ASSERT_EQ(GroupIcons::icoFiles(two).size(), 2);
    env.files({two, none});
    auto iv = viewerOn<cIconViewer>(env);
    env.select(2, 1);
    iv->processEmbeddedIcons();
    ASSERT_TRUE(iv->window());
    QListWidget* list = iv->window()->List1(0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(list->item(0)->icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(list->item(1)->icon().pixmap(16, 16).toImage().pixel(8, 8), qRgb(0, 0, 255));
    env.select(1, 1);
    iv->processEmbeddedIcons();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(iv->window()->assignedFile, QStringLiteral("plain.txt"));
    iv.reset();

    frmGeneric::iconCounter([](const QString&) { return 51; });
    auto many = viewerOn<cIconViewer>(env);
    env.select(2, 1);
    many->processEmbeddedIcons();
    ASSERT_TRUE(many->window());
    EXPECT_FALSE(many->window()->pic(99)->isVisible());
}
