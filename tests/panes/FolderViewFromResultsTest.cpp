// "View Files by Folder" of a search's results in the real main window: what the folder view
// shows for a folder of files and for a folder that only holds folders.
#include "FoundFilesFixture.h"
#include "core/cCommon.h"
#include "core/cFileAssociations.h"
#include <optional>
#include "files/cZappedFiles.h"
#include "ui/generic/frmGeneric.h"
#include "ui/generic/setFolderView.h"
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>

namespace FolderViewFromResultsParts {
// The folder view a command opened: a shown one that was not there before it.
frmGeneric* openedFolderView(const QList<QPointer<QWidget>>& before) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w);
            g && !before.contains(w) && g->Tag() == QLatin1String("Folder View of Selected Files") && g->isVisible())
            return g;
    return nullptr;
}
int outlineRow(GridView* folders, const QString& path) {
    for (int r = 1; r < folders->Rows(); ++r)
        if (folders->TextMatrix(r, 1) == path) return r;
    return -1;
}
}  // namespace FolderViewFromResultsParts
using namespace FolderViewFromResultsParts;

class FolderViewFromResults : public FoundFilesPaneTest {
protected:
    void SetUp() override {
        FoundFilesPaneTest::SetUp();
        cZappedFiles::current(&pending);
        associations.GetRegData();
        publishedAssociations.emplace(&associations);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w)) g->close();
        QApplication::processEvents();
        cZappedFiles::current(nullptr);
        publishedAssociations.reset();
        FoundFilesPaneTest::TearDown();
    }
    cZappedFiles pending;
    cFileAssociations associations;
    std::optional<ScopedPublish<cFileAssociations>> publishedAssociations;
};

// A file put on the pending list after the search shows as deleted; the type column gives the
// type's name and the attribute column its letters; the status line names the folder shown, or
// says a folder of folders has no files.
TEST_F(FolderViewFromResults, RowsAndStatusLine) {
    dir.file("searched/sub/a.txt", "alpha");
    dir.file("searched/sub/b.txt", "beta beta");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane && pane->grid());
    ASSERT_EQ(pane->grid()->Rows(), 3);
    ASSERT_TRUE(pending.zapFile(dir.path("searched/sub/b.txt"), QStringLiteral("test"), QString()));
    QList<QPointer<QWidget>> before;
    for (QWidget* w : QApplication::topLevelWidgets()) before << w;
    win->menuProcess(QStringLiteral("View Files by Folder"));
    frmGeneric* view = openedFolderView(before);
    ASSERT_TRUE(view);
    GridView* folders = view->Grid(1);
    GridView* files = view->Grid(0);
    // The outline row of a folder selected as a click selects it.
    auto showFolder = [&](const QString& path) {
        const int row = outlineRow(folders, path);
        if (row < 1) return false;
        folders->Row(row);
        folders->Select(row, 0, row, folders->Cols() - 1);
        view->rebuildRightSide(row);
        return true;
    };
    ASSERT_TRUE(showFolder(dir.path("searched/sub")));
    ASSERT_EQ(files->Rows(), 3);
    EXPECT_EQ(files->TextMatrix(1, 1), QStringLiteral("a.txt"));
    EXPECT_EQ(files->TextMatrix(2, 1), QStringLiteral("Deleted: b.txt"));
    const QString type = folderViewTypeText(QStringLiteral(".txt"));
    EXPECT_FALSE(type.isEmpty());
    EXPECT_EQ(files->TextMatrix(1, 3), type);
    const QString attributes = files->TextMatrix(1, 7);
    EXPECT_FALSE(attributes.isEmpty());
    EXPECT_FALSE(attributes.contains(QRegularExpression(QStringLiteral("[0-9]")))) << attributes.toStdString();
    EXPECT_EQ(view->QlblProgramStatus->Caption().trimmed(), dir.path("searched/sub/"));

    ASSERT_TRUE(showFolder(dir.path("searched")));
    EXPECT_EQ(files->Rows(), 1);
    EXPECT_EQ(view->QlblProgramStatus->Caption().trimmed(), dir.path("searched") + QStringLiteral("     [ No Files ]"));
}
