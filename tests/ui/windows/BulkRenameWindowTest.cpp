#include "shell/MainWindowFixture.h"
#include "files/SelectedFilesList.h"
#include "shell/FunctionFactory.h"
#include "support/TestDir.h"
#include "support/TestSettings.h"
#include "ui/controls/AutoLabel.h"
#include "ui/controls/GridView.h"
#include "ui/generic/frmGeneric.h"
#include "ui/windows/frmRename.h"
#include "ui/windows/frmRenameTool.h"
#include "core/cUtil.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/Twips.h"
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include "platform/DialogService.h"
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

namespace BulkRenameWindowTestParts {
// A found-files pane that notes the closing report of the tool it opened.
class BulkRenamePane : public RecordingFunction {
public:
    explicit BulkRenamePane(QStringList* log) : RecordingFunction(QStringLiteral("cFoundFiles"), log) {
        addMember(QStringLiteral("KillBulkRename"), [this](const QVariantList&) {
            note(QStringLiteral("KillBulkRename"));
            return QVariant(true);
        });
    }
};

// The bulk renaming window made by class name over the real main window, its files handed over
// through the main window's selected-files list, as a result pane does.
class BulkRenameWindowTest : public MainWindowTest {
protected:
    void TearDown() override {
        if (window) delete window.data();
        tool.reset();
        MainWindowTest::TearDown();
    }
    // Files of the fixture folder, listed in this order; made on disk unless `onDisk` is false.
    frmRename& open(const QStringList& names, bool onDisk = true) {
        SelectedFilesList* list = win->selectedFilesList();
        list->dimSelectedFiles(static_cast<qint32>(names.size()));
        for (const QString& n : names) {
            const QString full = onDisk ? dir.file(n, "x") : dir.path(n);
            const QString folder = full.left(full.lastIndexOf(QLatin1Char('/')) + 1);
            list->addFileToSelectedFiles(0, 0, 0, 1, 0, full.mid(folder.size()), folder, QString(), QString(), QStringLiteral("Document"));
        }
        tool = std::dynamic_pointer_cast<frmRenameTool>(FunctionFactory::make(QStringLiteral("frmRename")));
        if (!tool || !tool->window()) throw std::runtime_error("frmRename is not made by name");
        window = tool->window();
        tool->Tag(QStringLiteral("Bulk Rename"));
        tool->DesignForm(QString());
        window->myDaddy(win.get());
        return *window;
    }
    QStringList column(int col) const {
        QStringList out;
        for (int r = 1; r < window->Grid->Rows(); ++r) out << window->Grid->TextMatrix(r, col);
        return out;
    }
    QStringList marks() const {
        QStringList out;
        for (int r = 1; r < window->Grid->Rows(); ++r) {
            const QColor c = window->Grid->CellBackColor(r, 0);
            out << (c == QColor(255, 255, 0) ? "yellow" : c == QColor(192, 255, 255) ? "blue" : "white");
        }
        return out;
    }
    TestDir dir;
    std::shared_ptr<frmRenameTool> tool;
    QPointer<frmRename> window;
};

TEST_F(BulkRenameWindowTest, FillsTheGridAndBuildsNamesByEachRule) {
    frmRename& w = open({"File1.DOC", "archive.tar.gz", "README"});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bulk File Renaming Tool"));
    EXPECT_EQ(column(1), QStringList(3, QStringLiteral("To Be Determined")));
    EXPECT_EQ(column(2).first(), dir.path() + QLatin1Char('/'));
    EXPECT_TRUE(w.Grid->ColHidden(9));
    // Ten columns, the last one the row pointer: each record's own position in the list.
    EXPECT_EQ(w.Grid->Cols(), 10);
    EXPECT_EQ(column(9), (QStringList{"0", "1", "2"}));
    EXPECT_FALSE(w.cmdRename->isEnabled());
    EXPECT_EQ(w.QlblProgramStatus->Caption(), QStringLiteral("  Ready for Operations  "));
    struct Case {
        int rule;
        const char* text;  // nullptr keeps the rule's sample
        QStringList names;
    };
    const Case cases[] = {
        {0, nullptr, {"File1.BAK", "archive.tar.BAK", "README.BAK"}},
        {1, nullptr, {"XXXFile1.DOC", "XXXarchive.tar.gz", "XXXREADME."}},
        {2, "_v2", {"File1_v2.DOC", "archive.tar_v2.gz", "README_v2."}},
        {3, nullptr, {"File10001.DOC", "archive.tar0002.gz", "README0003."}},
        {3, "7", {"File11.DOC", "archive.tar2.gz", "README3."}},
        {4, "NAMEX", {"NAMEX.DOC", "NAMEX.gz", "NAMEX."}},
    };
    for (const Case& c : cases) {
        w.Option1_Click(c.rule);
        if (c.text) w.Text1->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(column(1), c.names) << c.rule << (c.text ? c.text : "");
    }
    EXPECT_TRUE(w.cmdRename->isEnabled());
    EXPECT_TRUE(w.Text1->isVisible() || !w.isVisible());
}

// Before a rule: the invitation, no text box, "Process Rename" disabled. Each rule button clicked
// by its caption shows its example above the panel, its prompt, its sample text and enables the
// button.
TEST_F(BulkRenameWindowTest, RuleButtonsShowTheirExamplePromptAndSample) {
    frmRename& w = open({"File1.DOC"});
    w.resize(1100, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.Label1->Caption(), QStringLiteral("Select an Option Below to See Examples"));
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_FALSE(w.lblConflicts->isVisible());
    EXPECT_FALSE(w.cmdRename->isEnabled());
    EXPECT_EQ(w.cmdRename->text(), QStringLiteral("Process Rename"));
    EXPECT_EQ(w.Label3->Caption(),
              QStringLiteral("Note: If you want to remove any files from this list, highlight them and press the Delete Key on your Keyboard."));
    struct Rule {
        const char* caption;
        const char* example;
        const char* prompt;
        const char* sample;
    };
    const Rule rules[] = {
        {"Rename All Files with a Designated File Extension",
         "File1.DOC becomes File1.BAK, File2.DOC becomes File2.BAK if BAK is Designated as the Desired Extension",
         "Enter Desired File Extension", "BAK"},
        {"Rename All Files with a Designated File Name Prefix",
         "File1.doc becomes XXXFile1.doc, File2.doc becomes XXXFile2.doc if XXX is Designated as the Desired Prefix",
         "Enter Desired File Name Prefix", "XXX"},
        {"Rename All Files with a Designated File Name Suffix",
         "File1.doc becomes File1XXX.doc, File2.doc becomes File2XXX.doc if XXX is Designated as the Desired Suffix",
         "Enter Desired File Name Suffix", "XXX"},
        {"Rename All Files Names with an Accending File Number Suffix",
         "Filea.doc becomes Filea0001.doc, Fileb.doc becomes Fileb0002.doc Depending Upon How Many Digits are Used",
         "Enter Desired File Name Numeric Example (Note: Leading Zeros Added if Necessary)", "0001"},
        {"Rename All Files Names with a Designated File Name",
         "File1.doc becomes NAMEX.doc, File1.bak becomes NAMEX.bak Depending Upon Designated File Name", "Enter Desired File Name",
         "NAMEX"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.caption);
        QRadioButton* button = nullptr;
        for (QRadioButton* b : w.findChildren<QRadioButton*>())
            if (b->text() == QLatin1String(r.caption)) button = b;
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(w.Label1->Caption(), QString::fromLatin1(r.example));
        EXPECT_EQ(w.Label2->Caption(), QString::fromLatin1(r.prompt));
        EXPECT_TRUE(w.Label2->isVisible());
        EXPECT_TRUE(w.Text1->isVisible());
        EXPECT_EQ(w.Text1->text(), QString::fromLatin1(r.sample));
        EXPECT_TRUE(w.cmdRename->isEnabled());
        EXPECT_NE(w.Grid->TextMatrix(1, 1), QStringLiteral("To Be Determined"));
    }
}

TEST_F(BulkRenameWindowTest, MarksClashesAndRenumbersAfterDelete) {
    frmRename& w = open({"a.doc", "b.doc", "c.doc", "d.txt"});
    dir.file("b0002.txt", "x");
    w.Option1_Click(4);  // NAMEX: three .doc rows clash
    EXPECT_EQ(marks(), (QStringList{"white", "yellow", "yellow", "white"}));
    EXPECT_TRUE(w.lblConflicts->Caption().startsWith(QStringLiteral("Conflict Found:")));
    EXPECT_FALSE(w.lblConflicts->Caption().contains(QStringLiteral("Blue Background")));
    // A name of another existing file is light blue and alone writes no text.
    w.Option1_Click(0);
    w.Text1->setText(QStringLiteral("txt"));
    EXPECT_EQ(marks(), (QStringList{"white", "white", "white", "white"}));
    dir.file("a.txt", "x");
    w.keyDown(Qt::Key_A);
    EXPECT_EQ(marks(), (QStringList{"blue", "white", "white", "white"}));
    EXPECT_EQ(w.lblConflicts->Caption(), QString());
    // A typed "/" would move the file elsewhere: a clash.
    w.Option1_Click(1);
    w.Text1->setText(QStringLiteral("sub/"));
    EXPECT_EQ(marks(), QStringList(4, QStringLiteral("yellow")));
    // Delete takes the highlighted rows and the numbers close up.
    w.Option1_Click(3);
    // Delete while typing the text still takes the grid's rows.
    w.Grid->Select(2, 0, 3, 9);
    w.Text1->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w.Text1, &del);
    EXPECT_EQ(column(0), (QStringList{"a.doc", "d.txt"}));
    EXPECT_EQ(column(1), (QStringList{"a0001.doc", "d0002.txt"}));
}

// Rows highlighted by clicks and Delete typed to the widget that has the focus: those rows go, and
// under the ascending number the others close up from 1; any other key rebuilds and removes none.
TEST_F(BulkRenameWindowTest, DeleteTypedAfterClicksRemovesTheClickedRows) {
    frmRename& w = open({"a.doc", "b.doc", "c.doc", "d.doc", "e.doc"});
    w.resize(1100, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QRadioButton* number = nullptr;
    for (QRadioButton* b : w.findChildren<QRadioButton*>())
        if (b->text() == QLatin1String("Rename All Files Names with an Accending File Number Suffix")) number = b;
    ASSERT_TRUE(number);
    QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(8, number->height() / 2));
    ASSERT_EQ(column(1), (QStringList{"a0001.doc", "b0002.doc", "c0003.doc", "d0004.doc", "e0005.doc"}));
    auto cellAt = [&](int row) { return w.Grid->visualRect(w.Grid->model()->index(row - 1, 0)).center(); };
    QTest::mouseClick(w.Grid->viewport(), Qt::LeftButton, {}, cellAt(2));
    QTest::mouseClick(w.Grid->viewport(), Qt::LeftButton, Qt::ControlModifier, cellAt(4));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    // A key that moves nothing in the grid (a letter would take the grid to a row starting with it).
    QTest::keyClick(focus, Qt::Key_Shift);
    EXPECT_EQ(column(0), (QStringList{"a.doc", "b.doc", "c.doc", "d.doc", "e.doc"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(column(0), (QStringList{"a.doc", "c.doc", "e.doc"}));
    EXPECT_EQ(column(1), (QStringList{"a0001.doc", "c0002.doc", "e0003.doc"}));
}

TEST_F(BulkRenameWindowTest, RunRenamesSkipsExistingTargetsAndTellsTheOwner) {
    QStringList log;
    auto pane = std::make_shared<BulkRenamePane>(&log);
    pane->regClass(QStringLiteral("cFoundFiles"), QStringLiteral("frmMain"));
    win->cFoundFiles = pane;
    frmRename& w = open({"one.doc", "two.doc", "three.doc"});
    w.Option1_Click(0);
    // A target made after the check is kept, and its file is left alone.
    dir.file("two.BAK", "kept");
    TestEnv::answer(QStringLiteral("two.docCannot be Renamed to:\r\ntwo.BAK"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("Rename Function is Completed."), QStringLiteral("OK"));
    w.cmdRename_Click();
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(dir.path("one.BAK")));
    EXPECT_TRUE(QFile::exists(dir.path("three.BAK")));
    EXPECT_TRUE(QFile::exists(dir.path("two.doc")));
    QFile kept(dir.path("two.BAK"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    EXPECT_TRUE(log.contains(QStringLiteral("cFoundFiles.KillBulkRename")));
    EXPECT_TRUE(trace().contains(QStringLiteral("Parent:frmMain")));
}

// Answers every box OK and keeps the texts.
class BulkRenameBoxes : public DialogBackend {
public:
    std::optional<QString> answer(const DialogRequest& request) override {
        texts << request.text;
        return QStringLiteral("OK");
    }
    bool showsWindows() const override { return false; }
    QStringList texts;
};

TEST_F(BulkRenameWindowTest, CompletionTextDependsOnTheDuplicateOption) {
    struct Case {
        Operation operation;
        int dupOptions;
        const char* text;
    };
    const Case cases[] = {
        {Operation::DuplicateFiles, 1, "Rename Function is Completed.  Note: Renames are not displayed on this form due to the design of the display."},
        {Operation::DuplicateFiles, 3, "Rename Function is Completed."},
        {Operation{}, 1, "Rename Function is Completed."}};
    for (const Case& c : cases) {
        win->currentOperation(c.operation);
        frmRename& w = open({"n.doc"}, false);  // not on disk: renameFile reports it, the run goes on
        w.dupOptions(c.dupOptions);
        BulkRenameBoxes boxes;
        {
            DialogService::BackendOverride over(boxes);
            w.Option1_Click(0);
            w.cmdRename_Click();
        }
        QApplication::processEvents();
        ASSERT_EQ(boxes.texts.size(), 2);
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("File being renamed: ")));
        EXPECT_EQ(boxes.texts[1], QString::fromLatin1(c.text));
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(BulkRenameWindowTest, StoresAResizedColumnWidth) {
    TestSettings settings;
    frmRename& w = open({"a.doc"});
    w.Grid->ColWidth(2, 3000);
    Q_EMIT w.Grid->AfterUserResize(-1, 2);
    EXPECT_EQ(settings.common.RegDB_GetValue(QStringLiteral("colWidth:Folder Path"), QString()), QStringLiteral("3000"));
}

// The window takes the session's look as it loads: the grid in the session's background and text
// colours and the settings' grid font, with the clouds picture behind its cells unless
// "NoClouds" is on; "Process Rename" on the session's background, lit in white and framed in
// the special text colour.
TEST_F(BulkRenameWindowTest, TakesTheSessionsLook) {
    cUtil util(nullptr);
    ScopedPublish<cUtil> publishUtil(&util);
    sessionOptions().backGroundColorRed(200);
    sessionOptions().backGroundColorGreen(220);
    sessionOptions().backGroundColorBlue(240);
    sessionOptions().standardTextColor(0x000080);
    sessionOptions().specialTextColor(0x008000);
    common.RegDB_SetValue(QStringLiteral("GridFontFontName"), QStringLiteral("Courier"));
    for (const bool clouds : {true, false}) {
        SCOPED_TRACE(clouds);
        common.RegDB_SetValue(QStringLiteral("NoClouds"), clouds ? QStringLiteral("False") : QStringLiteral("True"));
        frmRename& w = open({"a.doc"});
        const QPalette grid = w.Grid->palette();
        EXPECT_EQ(grid.color(QPalette::Text), QColor(0x80, 0, 0));
        EXPECT_EQ(w.Grid->font().family(), QStringLiteral("Courier"));
        if (clouds) {
            EXPECT_EQ(grid.brush(QPalette::Base).style(), Qt::TexturePattern);
        } else {
            EXPECT_EQ(grid.brush(QPalette::Base).style(), Qt::SolidPattern);
            EXPECT_EQ(grid.color(QPalette::Base), QColor(200, 220, 240));
        }
        EXPECT_EQ(w.cmdRename->BackColor(), 200 + 256 * 220 + 65536 * 240);
        EXPECT_EQ(w.cmdRename->LightColor(), 0xFFFFFF);
        EXPECT_EQ(w.cmdRename->FrameColor(), 0x008000);
        delete window.data();
    }
}
}  // namespace BulkRenameWindowTestParts

// "Rename Multiple Files" of a generic window's list opens the tool on its selected rows, held by
// the list while it shows; the closing tool tells that generic window.
TEST_F(MainWindowTest, BulkRenameOpensFromAGenericListAndTellsIt) {
    const QString mode = QStringLiteral("Listing of Files");
    QPointer<frmGeneric> list = new frmGeneric;
    list->Tag(mode);
    list->Caption(mode);
    list->noShowMe(true);
    list->DesignForm(mode);
    GridView* g = list->Grid(0);
    g->Rows(0);
    g->Cols(10);
    g->AddItem(QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes"));
    g->AddItem(QStringLiteral("1\ta.txt\t/data\t.txt\tText\t10\t\t\t\tA"));
    g->FixedRows(1);
    g->Row(1);
    g->Select(1, 0, 1, 9);
    // While the tool is shown the list holds it, placed at 1000, 1500, the screen's width less
    // 2000 wide and 9000 high; the tool's close empties the reference.
    struct Watch : DialogBackend {
        frmGeneric* list = nullptr;
        int tools = 0;
        bool held = false;
        QRect place;
        std::optional<QString> answer(const DialogRequest& request) override {
            if (request.kind != DialogRequest::Kind::Window) return std::nullopt;
            if (auto* w = qobject_cast<frmRename*>(request.dialog)) {
                ++tools;
                held = list->childWindow("bulkRenameWindow") == w;
                place = w->geometry();
            }
            return QStringLiteral("close");
        }
        bool showsWindows() const override { return false; }
    } watch;
    watch.list = list.data();
    {
        DialogService::BackendOverride over(watch);
        list->genericMenuClick(QStringLiteral("Rename Multiple Files"));
    }
    QApplication::processEvents();
    ASSERT_EQ(watch.tools, 1);
    EXPECT_TRUE(watch.held);
    const int screen = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_EQ(watch.place, QRect(twipsToPixels(1000), twipsToPixels(1500), twipsToPixels(screen - 2000), twipsToPixels(9000)));
    EXPECT_EQ(list->childWindow("bulkRenameWindow"), nullptr);
    ASSERT_EQ(win->selectedFilesList()->count(), 1);
    EXPECT_TRUE(trace().contains(QStringLiteral("frmRenameForm_QueryUnload Parent:")));
    EXPECT_TRUE(trace().contains(QStringLiteral("frmGenericKillBulkRename")));
    if (list) delete list.data();
}
