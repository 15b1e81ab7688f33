// The move, copy and archive dialog made by class name over the real main window, its files
// handed over through the main window's selected-files list as a result pane does.
#include "MainWindowFixture.h"
#include "files/SelectedFilesList.h"
#include "platform/DialogService.h"
#include "platform/FolderTreeView.h"
#include "shell/FunctionFactory.h"
#include "support/TestDir.h"
#include "ui/AutoLabel.h"
#include "ui/GridView.h"
#include "ui/PowerButton.h"
#include "ui/frmMoveCopy.h"
#include "ui/frmMoveCopyTool.h"
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <stdexcept>

class MoveCopyWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        if (window) delete window.data();
        tool.reset();
        MainWindowTest::TearDown();
    }
    frmMoveCopy& open(const QString& kind, const QStringList& names) {
        SelectedFilesList* list = win->selectedFilesList();
        list->dimSelectedFiles(static_cast<qint32>(names.size()));
        for (const QString& n : names) {
            const QString full = dir.file(n, n.toUtf8());
            const QString folder = full.left(full.lastIndexOf(QLatin1Char('/')) + 1);
            list->addFileToSelectedFiles(0, 0, 0, 1, 0, full.mid(folder.size()), folder, QString(), QString(), QStringLiteral("Document"));
        }
        tool = std::dynamic_pointer_cast<frmMoveCopyTool>(FunctionFactory::make(QStringLiteral("frmMoveCopy")));
        if (!tool || !tool->window()) throw std::runtime_error("frmMoveCopy is not made by name");
        window = tool->window();
        tool->Tag(kind);
        tool->DesignForm(kind);
        tool->Move(1000, 1500, 14000, 7000);
        window->show();
        return *window;
    }
    TestDir dir;
    std::shared_ptr<frmMoveCopyTool> tool;
    QPointer<frmMoveCopy> window;
};

TEST_F(MoveCopyWindowTest, KindsGiveTheirCaptionsAndButtons) {
    struct Case {
        const char* kind;
        const char* caption;
        const char* process;
        bool functionPanel;
    };
    const Case cases[] = {
        {"MoveCopy", "Move, Copy, or Archive Files", "Process File Copy", true},
        {"Move Pending", "Move Pending Delete Files", "Process Move Files", false},
        {"Archive Pending", "Archive Pending Delete Files", "Process Archive Files", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        frmMoveCopy& w = open(QLatin1String(c.kind), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
        EXPECT_EQ(w.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(w.CommandCtl[0]->Caption(), QLatin1String(c.process));
        EXPECT_EQ(w.pic[1]->isVisibleTo(&w), c.functionPanel);
        EXPECT_EQ(w.Grid[0]->Rows(), 3);
        EXPECT_EQ(w.Check1[1]->isChecked(), !c.functionPanel);
        delete window.data();
    }
}

TEST_F(MoveCopyWindowTest, ProcessCopiesIntoTheChosenFolderAndShowsTheResult) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt"), QStringLiteral("src/b.txt")});
    const QString target = dir.folder("out");
    w.EX_OnAfterNodeSelect(target);
    w.CommandCtl_Click(0);
    EXPECT_EQ(dir.read("out/a.txt"), "src/a.txt");
    EXPECT_EQ(dir.read("out/b.txt"), "src/b.txt");
    EXPECT_EQ(w.Label[5]->Caption(), QStringLiteral("Operation Completed"));
    EXPECT_EQ(w.CommandCtl[1]->Caption(), QStringLiteral("Close"));
    EXPECT_FALSE(w.Grid[0]->isVisibleTo(&w));
    EXPECT_EQ(w.Grid[1]->Rows(), 3);
}

TEST_F(MoveCopyWindowTest, CreateNewFolderTakesNestedNamesAndRefusesDotParts) {
    frmMoveCopy& w = open(QStringLiteral("MoveCopy"), {QStringLiteral("src/a.txt")});
    w.EX_OnAfterNodeSelect(dir.folder("out"));
    DialogService::instance().addAnswer(QStringLiteral("Enter folder Name!"), QStringLiteral("New\\Sub"));
    w.CommandCtl_Click(2);
    EXPECT_TRUE(dir.exists("out/New/Sub"));
    EXPECT_TRUE(w.changed());
    DialogService::instance().addAnswer(QStringLiteral("Enter folder Name!"), QStringLiteral("../x"));
    DialogService::instance().addAnswer(QStringLiteral("Folder Name Invalid: "), QStringLiteral("OK"));
    w.CommandCtl_Click(2);
    EXPECT_FALSE(dir.exists("out/New/x"));
    EXPECT_TRUE(w.CommandCtl[2]->isEnabled());
}
