// The explorer's thumbnails as the user meets them in the real main window: switched on by the
// menu command, a click on a picture makes its file the one the labels describe and the file
// commands act on; the pictures stand in the grid's order, folders left out, also after a sort.
#include "ExplorerFixture.h"
#include "core/ProcessContext.h"
#include "files/cZappedFiles.h"
#include "files/cZipWork.h"
#include "support/LargestAllocation.h"
#include "support/PictureBuilder.h"
#include "support/TestDir.h"
#include "support/WaitFor.h"
#include "support/TestEnv.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/Trigger.h"
#include "platform/ArchiveMaker.h"
#include "ui/FormsDirectory.h"
#include "core/cFormUtil.h"
#include "support/ProcessContextOverride.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/ThumbnailView.h"
#include "ui/windows/frmMoveCopy.h"
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <optional>

namespace ExplorerThumbnailClickParts {

QStringList pictureNames(const ThumbnailView& view) {
    QStringList out;
    for (int r = 0; r < view.model()->rowCount(); ++r) out << view.model()->index(r, 0).data().toString();
    return out;
}

// A click on the middle of the picture of `name`, as the user's hand gives it.
::testing::AssertionResult clickPicture(ThumbnailView& view, const QString& name, Qt::KeyboardModifiers modifiers = {}) {
    const qsizetype at = pictureNames(view).indexOf(name);
    if (at < 0) return ::testing::AssertionFailure() << "no picture of " << name.toStdString();
    const QModelIndex index = view.model()->index(static_cast<int>(at), 0);
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

QStringList highlighted(const ThumbnailView& view) {
    QStringList out;
    for (int r : view.selectedFiles()) out << view.model()->index(r, 0).data().toString();
    return out;
}

QByteArray smallPng() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The members the unzip window lists for the archive it was given.
QStringList unzipWindowMembers(frmMoveCopy& window) {
    QStringList out;
    GridView* members = window.Grid.value(0);
    if (!members) return out;
    for (int r = members->FixedRows(); r < members->Rows(); ++r)
        for (int c = 0; c < members->Cols(); ++c)
            if (members->TextMatrix(r, c).endsWith(QLatin1String(".txt"))) out << members->TextMatrix(r, c);
    return out;
}

}  // namespace ExplorerThumbnailClickParts
using namespace ExplorerThumbnailClickParts;

TEST_F(ExplorerTest, ThumbnailClickChoosesTheFileTheLabelsAndCommandsUse) {
    const QString root = dir.folder("mixed");
    dir.folder("mixed/archive");
    dir.folder("mixed/media");
    dir.folder("mixed/media/inner");
    dir.file("mixed/media/b.txt", "bb");
    dir.file("mixed/media/a.txt", "a");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("mixed/dated20.zip"), {{"dated.txt", "dated", 0100644, {}}}));
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("mixed/twosame.zip"),
                                       {{"same1.txt", "same", 0100644, {}}, {"same2.txt", "same", 0100644, {}}}));
    const QString notes = dir.file("mixed/notes.txt", QByteArray(40, 'n'));
    const QString photo = dir.file("mixed/photo.png", smallPng());
    const QString twosame = dir.path("mixed/twosame.zip");
    // Accented capitals sort by their small letters in the grid, not by their bytes.
    dir.file(QStringLiteral("mixed/\u00c9z.txt"), "E");
    dir.file(QStringLiteral("mixed/\u00e9a.txt"), "e");
    const qint64 photoSize = QFileInfo(photo).size(), twosameSize = QFileInfo(twosame).size();
    // Sizes under a thousand read the same whatever the thousands separator.
    ASSERT_LT(photoSize + twosameSize, 1000);

    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ThumbnailView* view = pane->thumbnailView();
    ASSERT_TRUE(grid && view);
    const QStringList files = explorerColumn(*grid, 1);
    ASSERT_EQ(files, (QStringList{"dated20.zip", "notes.txt", "photo.png", "twosame.zip", QStringLiteral("\u00e9a.txt"),
                                  QStringLiteral("\u00c9z.txt")}));
    ASSERT_EQ(grid->Row(), 1);

    if (!win->isActiveWindow()) {
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    }
    AutoLabel* item = win->LabelCtl.at(2);
    AutoLabel* selected = win->LabelCtl.at(3);
    ASSERT_TRUE(item && selected);
    const QString crlf = QStringLiteral("\r\n");
    // A click on a file of another kind than the last keeps the keyboard on the grid.
    GridInput::click(*grid, 2);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(item->Caption().startsWith(QStringLiteral("Item #: 3") + crlf)) << item->Caption().toStdString();
    GridInput::click(*grid, 1);

    ASSERT_TRUE(trigger(*win, QStringLiteral("Toggle Thumbnail Images")));
    ASSERT_TRUE(view->isVisible());
    ASSERT_FALSE(grid->isVisible());
    // Picture i is grid row i + 1: the folders have none.
    EXPECT_EQ(pictureNames(*view), files);
    EXPECT_EQ(highlighted(*view), QStringList{"dated20.zip"});

    // The clicked picture is the current file: the labels say so and the unzip opens it.
    ASSERT_TRUE(clickPicture(*view, QStringLiteral("twosame.zip")));
    EXPECT_EQ(item->Caption(), QStringLiteral("Item #: 4") + crlf + QString::number(twosameSize) + QStringLiteral(" Bytes"));
    EXPECT_EQ(selected->Caption(), QStringLiteral("1 Files") + crlf + QString::number(twosameSize) + QStringLiteral(" Bytes"));
    EXPECT_EQ(QApplication::focusWidget(), view);
    {
        cZipWork zip;
        std::optional<ScopedPublish<cZipWork>> zipPublished;
        if (!ProcessContext::zipWork()) zipPublished.emplace(&zip);
        QStringList listed;
        bool seen = false;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<frmMoveCopy*>(w);
                if (!d || !d->isVisible() || d->windowTitle() != QLatin1String("Select Target Folder for Unzip Operation")) continue;
                look.stop();
                seen = true;
                listed = unzipWindowMembers(*d);
                d->close();
                return;
            }
        });
        look.start();
        QTimer::singleShot(10000, &look, [&] { look.stop(); });
        EXPECT_TRUE(trigger(*win, QStringLiteral("Unzip File")));
        look.stop();
        ASSERT_TRUE(seen) << "no unzip window came up";
        EXPECT_EQ(listed, (QStringList{"same1.txt", "same2.txt"}));
    }
    // The pictures have the main window's keyboard again, once the window manager gives the
    // window back its activation.
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
    EXPECT_EQ(win->focusWidget(), view);

    // A key to the pictures moves the file with them.
    ASSERT_TRUE(clickPicture(*view, QStringLiteral("notes.txt")));
    EXPECT_EQ(item->Caption(), QStringLiteral("Item #: 2") + crlf + QStringLiteral("40 Bytes"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, view);
    QTest::keyClick(focus, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_TRUE(item->Caption().startsWith(QStringLiteral("Item #: 1") + crlf)) << item->Caption().toStdString();
    EXPECT_EQ(highlighted(*view), QStringList{"dated20.zip"});

    // After a sort in the grid the pictures take its new order, and a click its new rows.
    ASSERT_TRUE(trigger(*win, QStringLiteral("Toggle Thumbnail Images")));
    const int size = explorerColumnOf(*grid, QStringLiteral("Size"));
    ASSERT_GT(size, 0);
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(size) + 5, header->height() / 2));
    const QStringList sorted = explorerColumn(*grid, 1);
    ASSERT_NE(sorted, files);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Toggle Thumbnail Images")));
    EXPECT_EQ(pictureNames(*view), sorted);
    EXPECT_EQ(highlighted(*view), QStringList{sorted.first()});
    // A file renamed meanwhile keeps its place and shows its new name.
    const int notesRow = static_cast<int>(sorted.indexOf(QStringLiteral("notes.txt"))) + 1;
    EXPECT_TRUE(win->renameFile(notes, dir.path("mixed/renamed.txt"), pane->engine()->usePointer(notesRow - 1), false));
    EXPECT_EQ(pictureNames(*view).value(notesRow - 1), QStringLiteral("renamed.txt"));
    const int photoRow = static_cast<int>(sorted.indexOf(QStringLiteral("photo.png"))) + 1;
    const int twosameRow = static_cast<int>(sorted.indexOf(QStringLiteral("twosame.zip"))) + 1;

    // Ctrl adds a picture: both files go to the pending deletes, the last clicked is current.
    cZappedFiles pending;
    cZappedFiles::current(&pending);
    FormsDirectory windows;
    cFormUtil cautions(&windows);
    ScopedPublish<cFormUtil> published(&cautions);
    ASSERT_TRUE(clickPicture(*view, QStringLiteral("twosame.zip")));
    ASSERT_TRUE(clickPicture(*view, QStringLiteral("photo.png"), Qt::ControlModifier));
    EXPECT_EQ(item->Caption(), QStringLiteral("Item #: ") + QString::number(photoRow) + crlf + QString::number(photoSize) + QStringLiteral(" Bytes"));
    EXPECT_EQ(selected->Caption(),
              QStringLiteral("2 Files") + crlf + QString::number(photoSize + twosameSize) + QStringLiteral(" Bytes"));
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    EXPECT_TRUE(trigger(*win, QStringLiteral("Delete Selected File(s)")));
    const QByteArray photoLine = photo.toUtf8() + "\tManual Delete [ Kavrix Explorer ]|\r\n";
    const QByteArray twosameLine = twosame.toUtf8() + "\tManual Delete [ Kavrix Explorer ]|\r\n";
    QFile pendingFile(cZappedFiles::listFile());
    ASSERT_TRUE(pendingFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(pendingFile.readAll(), photoRow < twosameRow ? photoLine + twosameLine : twosameLine + photoLine);
    cZappedFiles::current(nullptr);

    // Another folder chosen in the tree while the pictures show: they take its files, and its
    // first file, current in the grid, is the one highlighted.
    select(pane, dir.path("mixed/media"));
    QApplication::processEvents();
    EXPECT_EQ(pictureNames(*view), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(highlighted(*view), QStringList{"a.txt"});
    EXPECT_TRUE(item->Caption().startsWith(QStringLiteral("Item #: 1") + crlf)) << item->Caption().toStdString();
    ASSERT_TRUE(clickPicture(*view, QStringLiteral("b.txt")));
    EXPECT_EQ(item->Caption(), QStringLiteral("Item #: 2") + crlf + QStringLiteral("2 Bytes"));
    closeExplorer();
}

// A folder of pictures whose text chunk claims 1.78 GB each (a few hundred bytes on disk): the
// thumbnails take no more memory than such files can need, one after the other, and show none of
// them; a true picture beside them still gets its thumbnail.
TEST_F(ExplorerTest, ThumbnailsOfPicturesClaimingMoreThanTheyHoldCostOnlyTheirFiles) {
    if (!LargestAllocation::measurable()) GTEST_SKIP() << "allocations are seen through the address sanitizer";
    const QString root = dir.folder("claims");
    const QByteArray text("Comment\0a picture", 17);
    for (const char* name : {"claims/a.png", "claims/b.png", "claims/c.png"})
        dir.file(name, PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text, 1780000000)));
    dir.file("claims/true.png", PictureBuilder::png(16, 16, 8, 0, PictureBuilder::pngChunk("tEXt", text)));
    cExplorer* pane = explorer(root);
    ASSERT_TRUE(pane);
    ThumbnailView* view = pane->thumbnailView();
    ASSERT_TRUE(view);
    LargestAllocation largest;
    ASSERT_TRUE(trigger(*win, QStringLiteral("Toggle Thumbnail Images")));
    ASSERT_TRUE(view->isVisible());
    EXPECT_TRUE(waitFor([&] { return view->pendingThumbnails() == 0; }));
    EXPECT_LT(largest.bytes(), size_t(64) << 20);
    EXPECT_TRUE(view->hasThumbnail(QStringLiteral("true.png")));
    for (const char* name : {"a.png", "b.png", "c.png"}) EXPECT_FALSE(view->hasThumbnail(QString::fromLatin1(name))) << name;
    ASSERT_TRUE(trigger(*win, QStringLiteral("Toggle Thumbnail Images")));
}
