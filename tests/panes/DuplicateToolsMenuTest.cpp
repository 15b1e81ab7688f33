// The pane's own commands by caption: the fallback, the selection moves, the pending-deletes
// window when the list is empty, and the Delete key on the files grid.
#include "DuplicateToolsFixture.h"
#include "shell/FileInfoWindows.h"
#include "ui/generic/GenericWindowTool.h"
#include <QDir>
#include "ResultPaneToolsFixture.h"
#include "support/ToolsDialogDriver.h"
#include "support/WaitFor.h"
#include "support/widgets/GridInput.h"
#include "support/widgets/PaintedTexts.h"
#include "support/widgets/Trigger.h"
#include "core/AppState.h"
#include "ui/Forms.h"
#include "ui/controls/Twips.h"
#include <QGuiApplication>
#include <QScreen>
#include "ui/cPrintFunctions.h"
#include "ui/controls/PowerButton.h"
#include "ui/controls/ScreenPointer.h"
#include <QPrinter>
#include "platform/PathText.h"
#include "search/Operation.h"
#include <QAbstractButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

TEST_F(DuplicateToolsMenu, FallbackSelectionMovesAndPendingDeletes) {
    cDuplicates* pane = oneSetIn({"one", "two", "three"});
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    ASSERT_EQ(files->Row(), 1);
    struct Case {
        const char* caption;
        int from, to;
    };
    for (const Case& c : {Case{"Select Previous Item", 1, 1}, Case{"Select Next Item", 1, 2}, Case{"Select Next Item", 3, 3},
                          Case{"Select Previous Item", 3, 2}}) {
        files->Select(c.from, 0, c.from, files->Cols() - 1);
        menu(QString::fromLatin1(c.caption));
        EXPECT_EQ(files->Row(), c.to) << c.caption << " from " << c.from;
    }
    // A caption the pane does not name: an OK box titled "Kavrix 4" with "not programmed " and
    // the caption, word for word.
    for (const char* caption : {"Toggle Thumbnail Images", "Rename File"}) {
        SCOPED_TRACE(caption);
        DialogService::instance().clearHistory();
        TestEnv::answer(QStringLiteral("not programmed ") + QString::fromLatin1(caption), QStringLiteral("OK"));
        menu(QString::fromLatin1(caption));
        const QStringList boxes = DialogService::instance().history();
        ASSERT_EQ(boxes.size(), 1) << boxes.join(QLatin1Char('\n')).toStdString();
        const QStringList f = boxes[0].split(QLatin1Char('\t'));
        ASSERT_GE(f.size(), 4);
        EXPECT_EQ(f.mid(0, 4), (QStringList{QStringLiteral("MSGBOX"), QStringLiteral("Kavrix 4"), QStringLiteral("OK"),
                                            QStringLiteral("not programmed ") + QString::fromLatin1(caption)}));
    }
    TestEnv::answer(QStringLiteral("There are no Pending Deletes in the List"), QStringLiteral("OK"));
    menu(QStringLiteral("Show Pending Deletes"));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The Delete key on the files grid marks the row's file with the pane's reason; the file stays.
TEST_F(DuplicateToolsMenu, DeleteKeyMarksTheFile) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    publishedCautions.emplace(&cautions);
    GridView* files = pane->grid();
    files->setFocus();
    files->Select(1, 0, 1, files->Cols() - 1);
    pane->engine()->filePointer(pane->engine()->usePointer(0));
    const QString name = pane->engine()->completeFileName();
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QTest::keyClick(files, Qt::Key_Delete);
    EXPECT_EQ(pendingBytes(), PathText::encode(name) + "\tManual Delete [ Duplicate Files ]|\r\n");
    EXPECT_TRUE(QFile::exists(name));
}

// The comparison: the rows of the files grid by their entries, or every copy of the selected
// sets; one row and one set is refused; 50 rows ask first.
TEST_F(DuplicateToolsMenu, CompareRowsOrSets) {
    for (int n = 0; n < 50; ++n) file(QStringLiteral("d%1/a.txt").arg(n, 2, 10, QLatin1Char('0')), "same");
    const QString b1 = file("x/b.txt", "other");
    const QString b2 = file("y/b.txt", "other");
    QStringList log;
    int made = 0;
    FunctionFactory::Scoped compareTool(QStringLiteral("cCompareForm"), [&] {
        return std::make_shared<RecordingTool>(QStringLiteral("cCompareForm"), ++made, QStringLiteral("killCompare"), &log);
    });
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    int rowA = 0, rowB = 0;
    for (int r = 1; r < sets->Rows(); ++r) (sets->TextMatrix(r, sets->Cols() - 1).toInt() - sets->TextMatrix(r, sets->Cols() - 2).toInt() == 49 ? rowA : rowB) = r;
    ASSERT_TRUE(rowA && rowB);

    // One set, one row: refused.
    sets->Select(rowB, 0, rowB, sets->Cols() - 1);
    pane->triggerUpdate(QStringLiteral("test"));
    files->Select(1, 0, 1, files->Cols() - 1);
    TestEnv::answer(QStringLiteral("Only one File Selected!"), QStringLiteral("OK"));
    menu(QStringLiteral("Compare Files bit by bit"));
    EXPECT_TRUE(log.isEmpty());

    // Two rows: their files, from the entries.
    files->Select(1, 0, 2, files->Cols() - 1);
    QStringList rows;
    for (int r : {1, 2}) {
        pane->engine()->filePointer(pane->engine()->usePointer(r - 1));
        rows << pane->engine()->completeFileName();
    }
    menu(QStringLiteral("Compare Files bit by bit"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.last(), QStringLiteral("cCompareForm#1.passFile:NEW:") + rows.join(QLatin1Char('|')) + QLatin1Char('|'));

    // 50 rows ask first; No compares nothing.
    sets->Select(rowA, 0, rowA, sets->Cols() - 1);
    pane->triggerUpdate(QStringLiteral("test"));
    files->Select(1, 0, 50, files->Cols() - 1);
    TestEnv::answer(StringTable::text(468).left(40), QStringLiteral("No"));
    menu(QStringLiteral("Compare Files bit by bit"));
    EXPECT_EQ(log.size(), 1);

    // Two sets and one row: every copy of both sets, set by set in the sets grid's order and
    // within a set by its positions in the result set; the first set's first copy is the base.
    sets->Select(std::min(rowA, rowB), 0, std::max(rowA, rowB), sets->Cols() - 1);
    pane->triggerUpdate(QStringLiteral("test"));
    files->Select(1, 0, 1, files->Cols() - 1);
    menu(QStringLiteral("Compare Files bit by bit"));
    ASSERT_EQ(log.size(), 2);
    QStringList expected;
    cFindFiles* results = pane->results();
    for (int r : {std::min(rowA, rowB), std::max(rowA, rowB)}) {
        for (int q = sets->TextMatrix(r, sets->Cols() - 2).toInt(); q <= sets->TextMatrix(r, sets->Cols() - 1).toInt(); ++q) {
            results->filePointer(results->usePointer(q));
            expected << results->completeFileName();
        }
    }
    expected << QString();
    const QStringList names = log.last().section(QLatin1Char(':'), 2).split(QLatin1Char('|'));
    EXPECT_EQ(names.size(), 53);
    EXPECT_EQ(names.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(names.contains(b1) && names.contains(b2));
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    // The compare tool goes with the pane while the log it writes to is still there.
    closeResults();
}

// The closers, reached as a closing window reaches them: through the main window by name. With
// nothing open, only the folder-tree and misc-list closers rebuild the files list (the tools panel
// being hidden), which puts its cursor back on the first row; only the export closer enables the
// work area again; a second call changes nothing further.
TEST_F(DuplicateToolsMenu, CloserTable) {
    cDuplicates* pane = oneSetIn({"one", "two", "three"});
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    const QStringList listed = rowsOf(files);
    const struct {
        const char* name;
        bool rebuilds;
        bool enablesWorkArea;
    } closers[] = {{"KillBulkRename", false, false},      {"killCabViewer", false, false},   {"killCompare", false, false},
                   {"killDeleteFilesList", false, false}, {"killExport", false, true},       {"KillFileInfo", false, false},
                   {"killFileTree", true, false},         {"killFontDisplay", false, false}, {"killHexDump", false, false},
                   {"killIconViewer", false, false},      {"killImageViewer", false, false}, {"killINI", false, false},
                   {"killListViewFilesList", false, false}, {"killMiscFileList", true, false}, {"killMoveCopy", false, false},
                   {"killMP3", false, false},             {"killRenameFile", false, false},  {"killSetHexBase", false, false},
                   {"killSpecialGrid", false, false},     {"killTextReader", false, false},  {"killUnzipTarget", false, false},
                   {"killVideoPlayer", false, false},     {"killWhichGrid", false, false},   {"killXML", false, false},
                   {"killZipViewer", false, false}};
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pane->hasMember(QString::fromLatin1(c.name)));
        win->QWinChild->setEnabled(false);
        for (int call = 0; call < 2; ++call) {
            files->Select(3, 0, 3, files->Cols() - 1);
            win->handBackByName(QString::fromLatin1(c.name));
            EXPECT_EQ(files->Row(), c.rebuilds ? 1 : 3) << "call " << call;
            EXPECT_EQ(rowsOf(files), listed) << "call " << call;
            EXPECT_EQ(win->QWinChild->isEnabled(), c.enablesWorkArea) << "call " << call;
        }
        EXPECT_EQ(pane->setsGrid()->Rows(), 2);
    }
    win->QWinChild->setEnabled(true);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

namespace DuplicateToolsMenuChooser {
// The tools dialog's button or option that reads `caption`, pressed as a user does.
void pressIn(frmTools& d, const char* caption) {
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().trimmed() == QLatin1String(caption)) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            return;
        }
    ADD_FAILURE() << "no shown " << caption;
}
}  // namespace DuplicateToolsMenuChooser
using DuplicateToolsMenuChooser::pressIn;

// "Print Grid" asks which grid first: the left side prints the sets, "Continue" on the preset
// prints the files, a chooser closed without "Continue" keeps the last answer.
TEST_F(DuplicateToolsMenu, PrintGridThroughTheChooser) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    cPrintFunctions::overridePrinters(cPrintFunctions::Printers{});
    auto& printing = ProcessObjects::instance().printFunctions;
    printing = std::make_unique<cPrintFunctions>();
    const QString pdf = ws->path() + QStringLiteral("/grid.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printing->usePrinter(std::move(printer), QStringLiteral("Test PDF"));
    printing->deviceCheck([](const QString&) { return true; });
    struct Case {
        const char* name;
        std::function<void(frmTools&)> act;
        const char* status;
    };
    const Case cases[] = {
        {"left side",
         [&](frmTools& d) {
             pressIn(d, "Left Side (Found Duplicate Sets)");
             pressIn(d, "Continue");
         },
         "File Hits Report Sent to: Test PDF"},
        {"preset", [&](frmTools& d) { pressIn(d, "Continue"); }, "Found Files Report Sent to: Test PDF"},
        {"closed", [](frmTools& d) { d.close(); }, "Found Files Report Sent to: Test PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        win->QlblProgramStatus->Caption(QString());
        {
            ToolsDialogDriver driver(c.act);
            menu(QStringLiteral("Print Grid"));
            EXPECT_EQ(driver.captions, QStringList{QStringLiteral("Select Grid to Print")});
        }
        EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QString::fromLatin1(c.status));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_TRUE(win->Qmatte->isEnabled());
    }
    printing.reset();
    cPrintFunctions::overridePrinters(std::nullopt);
}

// The comparison's limits count the files grid's selected rows: 49 compare at once, 1,000 ask
// first (text 468) and compare after Yes, 1,001 are refused (text 469) and compare nothing.
TEST_F(DuplicateToolsMenu, CompareLimitsAtAThousandRows) {
    for (int n = 0; n < 1001; ++n) file(QStringLiteral("d%1/a.txt").arg(n, 4, 10, QLatin1Char('0')), "same");
    QStringList log;
    FunctionFactory::Scoped compareTool(QStringLiteral("cCompareForm"), [&] {
        return std::make_shared<RecordingTool>(QStringLiteral("cCompareForm"), 1, QStringLiteral("killCompare"), &log);
    });
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 1002);
    struct Case {
        int rows;
        const char* box;  // the text the box begins with; nullptr: none
        const char* answer;
        int compared;     // names handed to the compare tool; 0: no tool made
    };
    for (const Case& c : {Case{49, nullptr, nullptr, 49}, Case{50, "You have selected over 50 files", "Yes", 50}, Case{1000, "You have selected over 50 files", "Yes", 1000},
                          Case{1001, "You have selected over 1000 files", "OK", 0}}) {
        SCOPED_TRACE(c.rows);
        log.clear();
        DialogService::instance().clearHistory();
        files->Select(1, 0, c.rows, files->Cols() - 1);
        ASSERT_EQ(files->SelectedRows(), c.rows);
        if (c.box) TestEnv::answer(QString::fromLatin1(c.box), QString::fromLatin1(c.answer));
        menu(QStringLiteral("Compare Files bit by bit"));
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
        EXPECT_EQ(DialogService::instance().history().size(), c.box ? 1 : 0);
        if (c.compared == 0) {
            EXPECT_TRUE(log.isEmpty());
            EXPECT_TRUE(DialogService::instance().history().value(0).contains(StringTable::text(469)));
            continue;
        }
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last().section(QLatin1Char(':'), 2).split(QLatin1Char('|')).size(), c.compared + 1);
    }
    closeResults();
}


// "Select All Files" shows "Selecting Items" while it selects, then the count, and refreshes the
// summary labels for the whole list.
TEST_F(DuplicateToolsMenu, SelectAllFiles) {
    cDuplicates* pane = oneSetIn({"one", "two", "three"});
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->SelectedRows(), 1);
    PaintedTexts painted(win->QlblProgramStatus);
    menu(QStringLiteral("Select All Files"));
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("Selecting Items"))) << painted.texts.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(files->SelectedRows(), 3);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("3 Items Selected"));
    EXPECT_EQ(win->LabelCtl.at(3)->text(), QStringLiteral("3 Files\r\n12 Bytes"));
    EXPECT_EQ(ScreenPointer::current(), ScreenPointer::Shape::Default);
}

// A File Information window the user closed stays closed when the pane refreshes its rows: on
// "Select All Files" and when a duplicate tool opens.
TEST_F(DuplicateToolsMenu, ClosedFileInformationStaysClosed) {
    for (const char* refresh : {"Select All Files", "Delete Older Files"}) {
        cDuplicates* pane = oneSetIn({"one", "two", "three"});
        ASSERT_TRUE(pane);
        // Another window of the desktop has the focus when the report opens.
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        menu(QStringLiteral("File Information"));
        QApplication::processEvents();
        ASSERT_EQ(FileInfoWindows::shown().size(), 1) << refresh;
        FileInfoWindows::close();
        ASSERT_TRUE(FileInfoWindows::shown().isEmpty()) << refresh;
        menu(QString::fromLatin1(refresh));
        QApplication::processEvents();
        EXPECT_TRUE(FileInfoWindows::shown().isEmpty()) << refresh;
        closeResults();
        QApplication::processEvents();
    }
}

namespace DuplicateToolsMenuParts {
// A text viewer that records whether it was asked for the document's text.
class TextViewerAsked : public RecordingTool {
public:
    TextViewerAsked(QStringList* log) : RecordingTool(QStringLiteral("cTextViewer"), 1, QStringLiteral("killTextReader"), log) {}
    void wordText(bool on) override { note(on ? QStringLiteral("documentText") : QStringLiteral("plainFile")); }
};
}  // namespace DuplicateToolsMenuParts

// "View Text" and "View Word Text Content" ask for the document's text in the Word and MP3
// content searches and for the plain file in a search by name.
TEST_F(DuplicateToolsMenu, ViewTextAsksForDocumentTextInContentSearches) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->results());
    // Outlives the pane, whose kept viewer may still note its release when the results close.
    static QStringList log;
    FunctionFactory::Scoped viewer(QStringLiteral("cTextViewer"),
                                   [&] { return std::make_shared<DuplicateToolsMenuParts::TextViewerAsked>(&log); });
    struct Case {
        Operation op;
        const char* asked;
    };
    for (const Case& c : {Case{Operation::DuplicateFiles, "plainFile"}, Case{Operation::WordDuplicates, "documentText"},
                          Case{Operation::Mp3Duplicates, "documentText"}}) {
        pane->results()->currentOperation(c.op);
        for (const char* caption : {"View Text", "View Word Text Content"}) {
            SCOPED_TRACE(caption);
            log.clear();
            menu(QString::fromLatin1(caption));
            EXPECT_TRUE(log.contains(QStringLiteral("cTextViewer#1.") + QString::fromLatin1(c.asked))) << log.join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(log.filter(QStringLiteral("showText:NEW")).size() == 1) << log.join(QLatin1Char(' ')).toStdString();
        }
    }
    pane->results()->currentOperation(Operation::DuplicateFiles);
}

// "View INI File as Outline" while the display's INI outline is open closes that window and opens
// one for the file now selected; "View XML File as Outline" likewise. The window that stays is the
// one the display holds, until the user closes it.
TEST_F(DuplicateToolsMenu, AnotherOutlineClosesTheOpenOne) {
    file("one/s.ini", "[section]\r\nkey=value\r\n");
    file("two/s.ini", "[section]\r\nkey=value\r\n");
    file("one/d.xml", "<root><item>1</item></root>");
    file("two/d.xml", "<root><item>1</item></root>");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    ASSERT_EQ(sets->Rows(), 3);
    const auto shown = [](const QString& caption) {
        QList<frmGeneric*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w); g && g->isVisible() && g->Caption() == caption) out << g;
        return out;
    };
    struct Case {
        const char* name;
        const char* caption;
        const char* mode;
        cResultPane::Window held;
    };
    for (const Case& c : {Case{"s.ini", "View INI File as Outline", "Outline View of INI File", cResultPane::Window::INI},
                          Case{"d.xml", "View XML File as Outline", "Outline View of XML File", cResultPane::Window::XML}}) {
        SCOPED_TRACE(c.mode);
        const QString mode = QString::fromLatin1(c.mode);
        // The user clicks the set whose copies carry the name, then each copy in turn.
        win->activateWindow();
        bool found = false;
        for (int r = 1; r < sets->Rows() && !found; ++r) {
            GridInput::click(*sets, r);
            found = files->TextMatrix(1, 1) == QLatin1String(c.name);
        }
        ASSERT_TRUE(found);
        ASSERT_EQ(files->Rows(), 3);
        QStringList opened;
        for (int r : {1, 2}) {
            GridInput::click(*files, r);
            ASSERT_EQ(GridInput::selected(*files), QList<int>{r});
            pane->engine()->filePointer(pane->engine()->usePointer(r - 1));
            opened << pane->engine()->completeFileName();
            menu(QString::fromLatin1(c.caption));
            QApplication::processEvents();
        }
        const QList<frmGeneric*> open = shown(mode);
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(QDir(open[0]->assignedPath).filePath(open[0]->assignedFile), opened[1]);
        auto* held = dynamic_cast<GenericWindowTool*>(pane->window(c.held));
        ASSERT_TRUE(held);
        EXPECT_EQ(held->window(), open[0]);
        open[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(pane->window(c.held));
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

namespace DuplicateToolsMenuParts {
// The shown window of the mode, if one is open.
frmGeneric* shownWindow(const QString& mode) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = dynamic_cast<frmGeneric*>(w); g && g->isVisible() && g->Tag() == mode) return g;
    return nullptr;
}

QByteArray zipOf(int members) {
    QList<ArchiveMaker::Member> list;
    for (int k = 0; k < members; ++k) list << ArchiveMaker::Member{"m" + QByteArray::number(k) + ".txt", QByteArray(10 * members, 'z')};
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("z.zip"));
    if (!ArchiveMaker::writeZip(path, list)) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace DuplicateToolsMenuParts

// An open zip viewer follows every row of the files grid in the window it holds, whatever the
// file: moved by the user, it stays there with its first caption and lists the new row's zip, the
// status line naming the folder alone; on a file that is no zip the listing says so and the
// window closes, with no word from the display itself.
TEST_F(DuplicateToolsMenu, ZipViewerFollowsEveryRowInItsWindow) {
    using namespace DuplicateToolsMenuParts;
    const QByteArray two = zipOf(2), three = zipOf(3);
    ASSERT_FALSE(two.isEmpty());
    for (const char* folder : {"p", "q"}) {
        file(QStringLiteral("%1/a.zip").arg(QLatin1String(folder)), two);
        file(QStringLiteral("%1/b.zip").arg(QLatin1String(folder)), three);
        file(QStringLiteral("%1/c.txt").arg(QLatin1String(folder)), "plain");
    }
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_EQ(sets->Rows(), 4);
    GridInput::click(*sets, 1);
    GridInput::click(*sets, 3, 1, Qt::ShiftModifier);
    GridView* files = pane->grid();
    const QStringList rows = rowsOf(files);
    ASSERT_EQ(rows.size(), 6) << rows.join(QLatin1Char(' ')).toStdString();
    auto rowOf = [&](const char* rel) { return int(rows.indexOf(QString::fromLatin1(rel))) + 1; };

    GridInput::click(*files, rowOf("p/a.zip"));
    menu(QStringLiteral("Show Zipped File Contents"));
    QPointer<frmGeneric> viewer = shownWindow(QStringLiteral("Zip File Viewer"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->Grid(0)->Rows(), 3);
    EXPECT_EQ(viewer->QlblProgramStatus->Caption().trimmed(), QStringLiteral("[Temp Location Only]   ") + root() + QStringLiteral("/p/"));
    const QString caption = viewer->windowTitle();
    viewer->move(viewer->pos() + QPoint(60, 45));
    QApplication::processEvents();
    const QPoint placed = viewer->pos();

    DialogService::instance().clearHistory();
    GridInput::click(*files, rowOf("q/b.zip"));
    ASSERT_EQ(shownWindow(QStringLiteral("Zip File Viewer")), viewer.data());
    EXPECT_EQ(viewer->pos(), placed);
    EXPECT_EQ(viewer->windowTitle(), caption);
    EXPECT_EQ(viewer->QlblSelected->Caption().trimmed(), QStringLiteral("b.zip"));
    EXPECT_EQ(viewer->QlblProgramStatus->Caption().trimmed(), root() + QStringLiteral("/q/"));
    EXPECT_EQ(viewer->Grid(0)->Rows(), 4);
    EXPECT_TRUE(DialogService::instance().history().isEmpty()) << DialogService::instance().history().join(QLatin1Char('|')).toStdString();

    TestEnv::answer(QStringLiteral("has no zipped files within it"), QStringLiteral("OK"));
    GridInput::click(*files, rowOf("p/c.txt"));
    const QStringList boxes = DialogService::instance().history();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("File: ") + root() + QStringLiteral("/p/c.txt has no zipped files within it"))) << boxes[0].toStdString();
    EXPECT_FALSE(boxes[0].contains(QStringLiteral("The Zip Viewer has Closed")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pane->owned(cResultPane::Owned::Zip); }));
}

// While the open viewers follow a new row of the files grid, neither grid takes a click; both
// are usable again afterwards.
TEST_F(DuplicateToolsMenu, BothGridsRestWhileTheViewersFollow) {
    struct Seen {
        QPointer<GridView> sets, files;
        QList<std::pair<bool, bool>> enabled;  // (sets grid, files grid) at each refresh
    };
    // Shared with the viewer, which may outlive the test's own variables.
    const auto seen = std::make_shared<Seen>();
    class ObservingTextViewer : public RecordingTool {
    public:
        ObservingTextViewer(QStringList* log, std::shared_ptr<Seen> seen)
            : RecordingTool(QStringLiteral("cTextViewer"), 1, QStringLiteral("killTextReader"), log), m_seen(std::move(seen)) {}
        bool showText(const QString& request) override {
            if (request == QLatin1String("OLD") && m_seen->sets && m_seen->files)
                m_seen->enabled << std::pair{m_seen->sets->isEnabled(), m_seen->files->isEnabled()};
            return RecordingTool::showText(request);
        }

    private:
        std::shared_ptr<Seen> m_seen;
    };
    QStringList log;
    FunctionFactory::Scoped viewer(QStringLiteral("cTextViewer"), [&log, seen] { return std::make_shared<ObservingTextViewer>(&log, seen); });
    cDuplicates* pane = oneSetIn({"one", "two", "three"});
    ASSERT_TRUE(pane);
    seen->sets = pane->setsGrid();
    seen->files = pane->grid();
    GridInput::click(*pane->grid(), 1);
    menu(QStringLiteral("View Text"));
    ASSERT_TRUE(pane->owned(cResultPane::Owned::Text));
    GridInput::click(*pane->grid(), 2);
    ASSERT_FALSE(seen->enabled.isEmpty());
    EXPECT_EQ(seen->enabled.back(), std::pair(false, false));
    EXPECT_TRUE(pane->setsGrid()->isEnabled());
    EXPECT_TRUE(pane->grid()->isEnabled());
    closeResults();
}

// "View Files by Folder" shows every file of the selected sets, whatever rows of the files grid
// are selected, in the pane's one folder-tree window at 1000, 1000, the screen less 2000 each
// way; its caption is the one of the tool opened last.
TEST_F(DuplicateToolsMenu, FolderViewOfTheSelectedSets) {
    for (const char* f : {"p/a.txt", "q/a.txt"}) file(QString::fromLatin1(f), "alpha");
    for (const char* f : {"p/b.txt", "q/b.txt", "r/b.txt"}) file(QString::fromLatin1(f), "beta");
    for (const char* f : {"s/c.txt", "t/c.txt"}) file(QString::fromLatin1(f), "gamma");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* sets = pane->setsGrid();
    ASSERT_EQ(sets->Rows(), 4);
    GridInput::click(*sets, 1);
    GridInput::click(*sets, 2, 1, Qt::ShiftModifier);
    ASSERT_EQ(sets->SelectedRows(), 2);
    GridView* files = pane->grid();
    const int filesOfSets = files->Rows() - 1;
    ASSERT_GE(filesOfSets, 4);
    GridInput::click(*files, 1);
    GridInput::click(*files, 2, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 2);
    auto treeWindows = [] {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(t); g && g->Tag() == QLatin1String("Folder View of Selected Files") && g->isVisible()) ++n;
        return n;
    };

    EXPECT_TRUE(trigger(*win, QStringLiteral("View Files by Folder")));
    frmGeneric* tree = pane->toolTreeWindow();
    ASSERT_TRUE(tree && tree->isVisible());
    EXPECT_EQ(tree->windowTitle(), QStringLiteral("Folder View of Selected Files"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ((QList<int>{Forms::Left(tree), Forms::Top(tree), Forms::Width(tree), Forms::Height(tree)}),
              (QList<int>{1000, 1000, screen.width() * kTwipsPerPixel - 2000, screen.height() * kTwipsPerPixel - 2000}));
    ASSERT_TRUE(pane->toolTreeList());
    EXPECT_EQ(pane->toolTreeList()->GetRecordCount(), filesOfSets);
    // Asked again while it is open: no second window.
    EXPECT_TRUE(trigger(*win, QStringLiteral("View Files by Folder")));
    EXPECT_EQ(pane->toolTreeWindow(), tree);
    EXPECT_EQ(treeWindows(), 1);
    tree->Unload();
    QApplication::processEvents();
    EXPECT_EQ(treeWindows(), 0);

    // After the folder tool was opened and closed, the view takes that tool's caption.
    EXPECT_TRUE(trigger(*win, QStringLiteral("Delete From Folder")));
    EXPECT_TRUE(press(*win, QStringLiteral("Close Duplicate Tools")));
    EXPECT_TRUE(trigger(*win, QStringLiteral("View Files by Folder")));
    ASSERT_TRUE(pane->toolTreeWindow());
    EXPECT_EQ(pane->toolTreeWindow()->windowTitle(), QStringLiteral("Folder View of Duplicate Files By Folder"));
}

// The Delete key on two rows of the files grid: both files go to the pending-deletes list, the
// status line counts them, and the files list is rebuilt with its first row selected.
TEST_F(DuplicateToolsMenu, DeleteRebuildsTheFilesList) {
    cDuplicates* pane = oneSetIn({"one", "two", "three"});
    ASSERT_TRUE(pane);
    publishedCautions.emplace(&cautions);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    GridInput::click(*files, 2);
    GridInput::click(*files, 3, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 2);
    const int rebuilt = pane->rebuildCount();
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(pending.zapCount(), 2);
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed().toStdString(),
              "2 Files Flagged for Deletion.  Load The Pending Deletes List from the Main Form to Manage Disposition of these files.");
    EXPECT_GT(pane->rebuildCount(), rebuilt);
    EXPECT_EQ(files->Row(), 1);
    EXPECT_EQ(files->SelectedRows(), 1);
}

// Delete on one copy of a pair, then again on the row the rebuilt list selects: the second copy
// stays off the pending-deletes list, as the duplicate tools keep a copy of every set, and a box
// says which. Both copies selected at once: the first goes, the last stays.
TEST_F(DuplicateToolsMenu, DeleteKeepsTheLastCopyOfASet) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 3);
    auto nameOf = [&](int row) {
        pane->engine()->filePointer(pane->engine()->usePointer(row - 1));
        return pane->engine()->completeFileName();
    };
    auto pressDelete = [&] {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_Delete);
        QApplication::processEvents();
    };
    GridInput::click(*files, 2);
    const QString first = nameOf(2);
    pressDelete();
    EXPECT_EQ(pending.zapCount(), 1);
    ASSERT_EQ(files->Row(), 1);
    const QString last = nameOf(1);
    ASSERT_NE(first, last);
    const QString box = QStringLiteral("The last copy of a duplicate set stays off the Pending Deletes List.  Not marked: ") + last + '.';
    TestEnv::answer(box, QStringLiteral("OK"));
    pressDelete();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(pendingBytes(), PathText::encode(first) + "\tManual Delete [ Duplicate Files ]|\r\n");
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed().toStdString(),
              "0 Files Flagged for Deletion.  Load The Pending Deletes List from the Main Form to Manage Disposition of these files.");

    // A fresh list: both rows at once.
    pending.removeFromZapped(1);
    pending.removePurgedItemsFromZapped();
    pending.persistZappedFiles();
    pane->triggerUpdate(QStringLiteral("test"));
    GridInput::click(*files, 1);
    GridInput::click(*files, 2, 1, Qt::ShiftModifier);
    ASSERT_EQ(files->SelectedRows(), 2);
    const QString top = nameOf(1), bottom = nameOf(2);
    TestEnv::answer(QStringLiteral("The last copy of a duplicate set stays off the Pending Deletes List.  Not marked: ") + bottom + '.',
                    QStringLiteral("OK"));
    pressDelete();
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(pendingBytes(), PathText::encode(top) + "\tManual Delete [ Duplicate Files ]|\r\n");
}

// With two rows selected, "View Hex Dump" shows the last selected row's file, where the summary
// labels left the list; "View Text" shows the cursor row's.
TEST_F(DuplicateToolsMenu, HexDumpTakesTheLastSelectedRow) {
    file("one/a1.txt", "same");
    file("two/b2.txt", "same");
    file("three/c3.txt", "same");
    cDuplicates* pane = search();
    ASSERT_TRUE(pane);
    GridView* files = pane->grid();
    ASSERT_EQ(files->Rows(), 4);
    GridInput::click(*files, 3);
    GridInput::click(*files, 1, 1, Qt::ControlModifier);
    ASSERT_EQ(files->Row(), 1);
    ASSERT_EQ(files->SelectedRows(), 2);
    const int name = columnOf(*files, QStringLiteral("File Name"));
    auto shownIn = [](const char* tag) {
        QStringList names;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(t); g && g->Tag() == QLatin1String(tag) && g->isVisible() && g->QlblSelected)
                names << g->QlblSelected->Caption().trimmed();
        return names;
    };
    menu(QStringLiteral("View Hex Dump"));
    EXPECT_EQ(shownIn("Hex Dump"), QStringList{files->TextMatrix(3, name)});
    menu(QStringLiteral("View Text"));
    EXPECT_EQ(shownIn("Text Display"), QStringList{files->TextMatrix(1, name)});
}

// "Show Search Criteria" shows the workspace's summary of the last search, whatever row is
// selected, in its "Current Search Criteria" window.
TEST_F(DuplicateToolsMenu, SearchCriteriaShowTheLastSearch) {
    cDuplicates* pane = oneSetIn({"one", "two"});
    ASSERT_TRUE(pane);
    GridInput::click(*pane->grid(), 2);
    const QString summary = AppState::workspaceFolder + QStringLiteral("/Searches/LastSearch.txt");
    ASSERT_TRUE(QFile::exists(summary));
    menu(QStringLiteral("Show Search Criteria"));
    QStringList shown;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(t); g && g->Tag() == QLatin1String("Current Search Criteria") && g->isVisible())
            shown << g->assignedPath + g->assignedFile;
    EXPECT_EQ(shown, QStringList{summary});
}

// "Export Selected Results" asks which grid first; the export dialog then opens at 3500, 1500,
// 7500 x 8000 for "Kavrix Duplicate Files List": the sets as "Group" rows or the files as
// "Files", "Exporting: ALL" for one selected row and "Exporting: 2 Items" for two.
TEST_F(DuplicateToolsMenu, ExportDialogForTheChosenGrid) {
    cDuplicates* pane = fiveSets();
    ASSERT_TRUE(pane);
    struct Case {
        bool sets;
        int rows;
        const char* set;
        const char* selection;
    };
    for (const Case& c : {Case{true, 1, "Group", "Exporting: ALL"}, Case{true, 2, "Group", "Exporting: 2 Items"},
                          Case{false, 1, "Files", "Exporting: ALL"}, Case{false, 2, "Files", "Exporting: 2 Items"}}) {
        SCOPED_TRACE(std::string(c.set) + std::to_string(c.rows));
        GridView* sets = pane->setsGrid();
        GridInput::click(*sets, 1);
        if (!c.sets) GridInput::click(*sets, 2, 1, Qt::ShiftModifier);
        GridView* g = c.sets ? sets : pane->grid();
        GridInput::click(*g, 1);
        if (c.rows == 2) GridInput::click(*g, 2, 1, Qt::ShiftModifier);
        ASSERT_EQ(g->SelectedRows(), c.rows);
        QStringList fields;
        {
            ToolsDialogDriver driver([&](frmTools& d) {
                if (d.Tag() == QLatin1String("WhichGrid")) {
                    if (c.sets) pressIn(d, "Left Side (Found Duplicate Sets)");
                    pressIn(d, "Continue");
                    return;
                }
                fields << d.Tag() << d.exportFrom << d.exportSelectionSet << d.exportSelection;
                d.close();
            });
            menu(QStringLiteral("Export Selected Results"));
            EXPECT_TRUE(waitFor([&] { return driver.placed.size() == 2; }));
            ASSERT_EQ(driver.placed.size(), 2);
            EXPECT_EQ(driver.placed[1], QRect(3500, 1500, 7500, 8000));
        }
        EXPECT_EQ(fields, (QStringList{QStringLiteral("Export"), QStringLiteral("Kavrix Duplicate Files List"),
                                       QString::fromLatin1(c.set), QString::fromLatin1(c.selection)}));
        EXPECT_TRUE(win->QWinChild->isEnabled());
    }
}
