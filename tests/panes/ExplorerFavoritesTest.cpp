#include "core/AppError.h"
#include "platform/AtomicFile.h"
#include "files/FavoritesFile.h"
#include "support/TestEnv.h"
#include "panes/explorer/ExplorerFavorites.h"
#include "ui/controls/GridView.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

ino_t explorerFavoritesInode(const QString& file) {
    struct stat st{};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : 0;
}

// The pane's favourites list as its construction leaves it.
struct ExplorerFavoritesPane {
    QWidget box;
    GridView* list = new GridView(&box);
    ExplorerFavorites favorites{list, &box};
    ExplorerFavoritesPane() {
        list->Cols(1);
        list->Rows(0);
        list->AddItem(QStringLiteral("Favorites"));
        list->FixedRows(1);
    }
};

}  // namespace

// Favourites keep the order they were added in, a folder already listed is not written again,
// names with commas, quotes, "%" and tabs come back whole, and the last one deleted leaves an
// empty file.
TEST(ExplorerFavorites, OrderDuplicatesOddNamesAndTheLastDelete) {
    TestEnv::Workspace ws;
    const QString file = FavoritesFile::path();
    EXPECT_EQ(file, ws.path() + QStringLiteral("/favorite.dat"));
    const QStringList folders{QStringLiteral("/data/b, the second"), QStringLiteral("/data/say \"hi\""),
                              QStringLiteral("/data/100%|\tx"), QStringLiteral("/data/a")};
    ExplorerFavoritesPane pane;
    for (const QString& f : folders) EXPECT_TRUE(pane.favorites.addFavorite(f));
    EXPECT_EQ(ws.read(QStringLiteral("favorite.dat")),
              QByteArray("\"/data/b, the second\"\r\n\"/data/say %22hi%22\"\r\n\"/data/100%25%7C%09x\"\r\n\"/data/a\"\r\n"));

    const ino_t before = explorerFavoritesInode(file);
    EXPECT_FALSE(pane.favorites.addFavorite(folders[1]));
    EXPECT_EQ(explorerFavoritesInode(file), before);  // not rewritten
    EXPECT_EQ(pane.favorites.favorites(), folders);

    // A new pane reads them back only when they are shown.
    ExplorerFavoritesPane next;
    EXPECT_TRUE(next.favorites.favorites().isEmpty());
    next.favorites.showFavorites();
    EXPECT_FALSE(next.box.isHidden());
    EXPECT_EQ(next.favorites.favorites(), folders);
    EXPECT_EQ(next.list->TextMatrix(0, 0), QStringLiteral("Favorites"));

    next.list->Row(2);
    EXPECT_EQ(next.favorites.currentFavorite(), folders[1]);
    EXPECT_TRUE(next.favorites.deleteFavorite());
    EXPECT_EQ(next.favorites.favorites(), (QStringList{folders[0], folders[2], folders[3]}));
    next.list->Row(0);
    EXPECT_FALSE(next.favorites.deleteFavorite());  // the header is no favourite
    while (next.list->Rows() > 1) {
        next.list->Row(1);
        EXPECT_TRUE(next.favorites.deleteFavorite());
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    ExplorerFavoritesPane empty;
    empty.list->AddItem(QStringLiteral("left as it was"));
    empty.favorites.showFavorites();
    EXPECT_EQ(empty.list->Rows(), 1);  // an empty file: the header alone
}

// Lines written by hand are read as fields; a missing file leaves the list as it is.
TEST(ExplorerFavorites, ReadsLinesAsFieldsAndLeavesTheListWithoutAFile) {
    TestEnv::Workspace ws;
    struct Case {
        const char* bytes;
        QStringList rows;
    } const cases[] = {
        {"\"/a,b\"\r\n", {"/a,b"}},
        {"/a,b\r\n", {"/a", "b"}},
        {"  /lead\r\n\"/q\" , /r\n", {"/lead", "/q", "/r"}},
        {"\"/no end", {"/no end"}},
        {"\"/caf%C3%A9 %22x%22\"\r\n", {QStringLiteral("/caf\u00e9 \"x\"")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(FavoritesFile::parse(c.bytes), c.rows);
    }
    ExplorerFavoritesPane pane;
    pane.list->AddItem(QStringLiteral("/kept"));
    pane.box.hide();
    pane.favorites.showFavorites();
    EXPECT_FALSE(pane.box.isHidden());
    EXPECT_EQ(pane.favorites.favorites(), QStringList{QStringLiteral("/kept")});
}

// A save that cannot be committed reports the error and leaves the old file whole.
TEST(ExplorerFavorites, AFailedCommitKeepsTheOldBytes) {
    TestEnv::Workspace ws;
    ExplorerFavoritesPane pane;
    ASSERT_TRUE(pane.favorites.addFavorite(QStringLiteral("/first")));
    const QByteArray old = ws.read(QStringLiteral("favorite.dat"));
    {
        AtomicFile::Calls full;
        full.write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        AtomicFile::ScopedCalls calls(full);
        EXPECT_THROW(pane.favorites.addFavorite(QStringLiteral("/second")), AppError);
    }
    EXPECT_EQ(ws.read(QStringLiteral("favorite.dat")), old);
    EXPECT_EQ(QDir(ws.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("favorite")),
              QStringList{QStringLiteral("favorite.dat")});
}
