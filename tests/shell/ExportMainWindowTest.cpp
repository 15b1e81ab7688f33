// "Export Selected Results" on the real main window: the found-files pane's grid through the
// export dialog into "EXPORTED.CSV" and its text display.
#include "ui/Forms.h"
#include <QApplication>
#include "panes/FoundFilesFixture.h"
#include "RealExportFixture.h"
#include "platform/PathText.h"
#include "support/TestEnv.h"
#include "support/WaitFor.h"
#include "support/widgets/Trigger.h"
#include "support/widgets/GridInput.h"
#include <sys/time.h>
#include "platform/DialogBackend.h"
#include "platform/DialogRequest.h"
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <functional>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>
#include "ui/controls/AutoLabel.h"
#include "ui/controls/Twips.h"
#include "ui/generic/frmGeneric.h"

namespace ExportMainWindowTestParts {
// The text displays on screen.
QList<QPointer<frmGeneric>> textDisplays() {
    QList<QPointer<frmGeneric>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w);
            g && !g->closing() && g->Caption() == QLatin1String("Text Display") && g->isVisible())
            out << g;
    return out;
}
// The one text display on screen that is not among `before`.
frmGeneric* newTextDisplay(const QList<QPointer<frmGeneric>>& before) {
    frmGeneric* found = nullptr;
    for (const QPointer<frmGeneric>& g : textDisplays())
        if (!before.contains(g)) {
            if (found) return nullptr;
            found = g;
        }
    return found;
}
QByteArray exported() { return exportedCsv(); }

QByteArray exportFile(const char* name) {
    QFile f(AppState::workspaceFolder + QStringLiteral("/Exports/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The members of a zip-packed document, one after the other.
QByteArray zipText(const char* name, std::initializer_list<const char*> members) {
    int err = 0;
    const QByteArray path = QFile::encodeName(AppState::workspaceFolder + QStringLiteral("/Exports/") + QLatin1String(name));
    zip_t* za = zip_open(path.constData(), ZIP_RDONLY, &err);
    if (!za) return "<no archive>";
    QByteArray out;
    for (const char* member : members) {
        zip_stat_t st;
        if (zip_stat(za, member, 0, &st) != 0) continue;
        zip_file_t* f = zip_fopen(za, member, 0);
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out += bytes;
    }
    zip_close(za);
    return out;
}

// The column names of the database's table.
QStringList tableColumns(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT name FROM pragma_table_info('") + table + "')";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The rows a query of the database gives, each column as text.
std::vector<QStringList> tableRows(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<QStringList> out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList row;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
                out.push_back(row);
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The text of each cell of the workbook's first sheet by its reference ("A1"), its shared
// strings looked up.
QMap<QString, QString> sheetCells(const char* name) {
    QStringList strings;
    QXmlStreamReader shared(zipText(name, {"xl/sharedStrings.xml"}));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == QLatin1String("si")) {
            QString text;
            while (!(shared.readNext() == QXmlStreamReader::EndElement && shared.name() == QLatin1String("si")) && !shared.atEnd())
                if (shared.isStartElement() && shared.name() == QLatin1String("t")) text += shared.readElementText();
            strings << text;
        }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(zipText(name, {"xl/worksheets/sheet1.xml"}));
    QString ref, type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            cells.insert(ref, type == QLatin1String("s") ? strings.value(v.toInt()) : v);
        }
    }
    return cells;
}

// The windows a run opened besides those of `before` go again.
void closeNewDisplays(const QList<QPointer<frmGeneric>>& before) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && !g->closing() && !before.contains(g)) g->Unload();
    QApplication::processEvents();
}

QList<QPointer<frmGeneric>> openGenerics() {
    QList<QPointer<frmGeneric>> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w)) out << g;
    return out;
}

// The window of that display mode a run opened besides those of `before`.
frmGeneric* openedWindow(const char* mode, const QList<QPointer<frmGeneric>>& before) {
    frmGeneric* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && !g->closing() && !before.contains(g) && g->Tag() == QLatin1String(mode))
            found = g;
    return found;
}

// "Export Selected Results" on the main window, the format chosen by its caption and "Process
// Export" pressed.
::testing::AssertionResult exportByCaption(QWidget& main, const char* format) {
    if (auto r = trigger(main, QStringLiteral("Export Selected Results")); !r) return r;
    frmTools* dialog = exportDialog();
    if (!dialog) return ::testing::AssertionFailure() << "no export dialog";
    if (auto r = trigger(*dialog, QString::fromLatin1(format)); !r) return r;
    if (auto r = press(*dialog, QStringLiteral("Process Export")); !r) return r;
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

// Answers the overwrite question as told and notes the main window's status line while it is open.
class OverwriteBox : public DialogBackend {
public:
    OverwriteBox(std::function<QString()> statusLine, QString reply) : m_statusLine(std::move(statusLine)), m_reply(std::move(reply)) {}
    std::optional<QString> answer(const DialogRequest& request) override {
        if (!request.text.contains(QLatin1String("Already Exists"))) {
            ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
            return std::nullopt;
        }
        statusWhileOpen << m_statusLine();
        return m_reply;
    }
    bool showsWindows() const override { return false; }
    QStringList statusWhileOpen;

private:
    std::function<QString()> m_statusLine;
    QString m_reply;
};
}  // namespace ExportMainWindowTestParts
using namespace ExportMainWindowTestParts;

// "Export Selected Results" as a user runs it: the dialog's Include ticks clicked, the format
// chosen and "Process Export" pressed; each text form byte for byte, shown in the text display.
TEST_F(FoundFilesPaneTest, ExportSelectedResultsWritesTheGridsRows) {
    RealExportMaker maker;
    const QList<QPointer<frmGeneric>> opened = openGenerics();
    dir.file("searched/b.txt", "bb");
    dir.file("searched/a,\"q\".txt", "a");
    dir.file("searched/c.txt", "ccc");
    // Modified 7/23/2008 12:00:00 PM everywhere: serial 39652.5.
    for (const char* name : {"searched/b.txt", "searched/a,\"q\".txt", "searched/c.txt"}) {
        const struct timeval t[2] = {{1216814400, 0}, {1216814400, 0}};
        ASSERT_EQ(::utimes(QFile::encodeName(dir.path(name)).constData(), t), 0);
    }
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    int order = 2;
    pane->Grid_Sort(1, QStringLiteral("File Name"), order);
    QApplication::processEvents();
    ASSERT_EQ(grid->Rows(), 4);
    ASSERT_EQ(grid->TextMatrix(1, 1), QStringLiteral("c.txt"));
    const QByteArray folder = QFileInfo(dir.path("searched")).absoluteFilePath().toUtf8() + "/";
    // The cells that depend on the machine (its type names, the mode, the user) and the date as
    // the grid shows it: the text forms write those cells as they stand.
    auto cell = [&](const char* header) {
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(header)) return grid->TextMatrix(1, c).toUtf8();
        ADD_FAILURE() << "no column " << header;
        return QByteArray();
    };
    const QByteArray type = cell("File Type"), modified = cell("Modified"), attributes = cell("Attributes"), owner = cell("File Owner");

    // Runs one export: Accessed and Created (the times the system keeps) unticked by a click on
    // their Include cells, the format chosen and Process Export pressed.
    auto exportAs = [&](const char* option) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        frmTools* dialog = exportDialog();
        ASSERT_TRUE(dialog);
        GridView* fields = dialog->Grid(0);
        for (const char* field : {"Accessed", "Created"})
            for (int r = 1; r < fields->Rows(); ++r)
                if (fields->TextMatrix(r, 1) == QLatin1String(field)) {
                    ASSERT_EQ(fields->TextMatrix(r, 0), QStringLiteral("True"));
                    GridInput::click(*fields, r, 0);
                    EXPECT_EQ(fields->TextMatrix(r, 0), QStringLiteral("False"));
                }
        // The choice by its caption (a short caption is hit on its text, not the middle of its row).
        ASSERT_TRUE(trigger(*dialog, QString::fromLatin1(option)));
        ASSERT_TRUE(press(*dialog, QStringLiteral("Process Export")));
        QApplication::processEvents();
    };
    // Texts quoted (a quote inside doubled), the size bare, the owner column headed as shown.
    const QByteArray csvHead =
        "\"File Name\",\"Folder Path\",\"Extension\",\"File Type\",\"Size\",\"Modified\",\"Attributes\",\"File Owner\"\r\n";
    auto csvLine = [&](const QByteArray& name, const QByteArray& size) {
        return "\"" + name + "\",\"" + folder + "\",\".txt\",\"" + type + "\"," + size + ",\"" + modified + "\",\"" + attributes +
               "\",\"" + owner + "\"\r\n";
    };

    // One row selected: every row, in the grid's order, then shown read-only in the text display.
    grid->Select(2, 0, 2, grid->Cols() - 1);
    QList<QPointer<frmGeneric>> before = textDisplays();
    exportAs("Standard Comma Delimited Ascii Format");
    EXPECT_EQ(exported(), csvHead + csvLine("c.txt", "3") + csvLine("b.txt", "2") + csvLine("a,\"\"q\"\".txt", "1") + "\r\n");
    QPointer<frmGeneric> display = newTextDisplay(before);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->RTF(0)->toPlainText().toUtf8(), QString::fromUtf8(exported()).toUtf8().replace("\r\n", "\n"));
    EXPECT_TRUE(display->RTF(0)->isReadOnly());
    EXPECT_EQ(twipsOf(display), QRect(2500, 2000, 8000, 8000));
    // Its menus: no navigation; the operations print the text and set the font, nothing else of theirs.
    QStringList menus, operations;
    for (QAction* a : display->menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    for (const char* m : {"Program F&unctions", "&Operations", "&Help"}) EXPECT_TRUE(menus.contains(QLatin1String(m))) << m;
    EXPECT_FALSE(menus.contains(QStringLiteral("&Navigation")));
    for (QAction* a : display->menuBar()->actions())
        if (a->text() == QLatin1String("&Operations") && a->menu())
            for (QAction* item : a->menu()->actions())
                if (item->isVisible() && !item->isSeparator()) operations << item->text();
    EXPECT_EQ(operations, (QStringList{"Print Text", "Set Display Font"}));

    // The pipe and tab forms: the delimiter leads every line, the date is its serial number.
    const QByteArray pipeHead = "|File Name|Folder Path|Extension|File Type|Size|Modified|Attributes|File Owner\r\n";
    auto pipeLine = [&](const QByteArray& name, const QByteArray& size) {
        return "|" + name + "|" + folder + "|.txt|" + type + "|" + size + "|39652.5|" + attributes + "|" + owner + "\r\n";
    };
    const QByteArray piped = pipeHead + pipeLine("c.txt", "3") + pipeLine("b.txt", "2") + pipeLine("a,\"q\".txt", "1") + "\r\n";
    before = textDisplays();
    exportAs("Pipe Symbol Delimited");
    EXPECT_EQ(exportFile("EXPORTED.TXT"), piped);
    display = newTextDisplay(before);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->RTF(0)->toPlainText().toUtf8(), QByteArray(piped).replace("\r\n", "\n"));
    EXPECT_EQ(display->QlblSelected->text(), QStringLiteral("EXPORTED.TXT"));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("Selected Data has been exported to ") + AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.TXT"));
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    exportAs("Tab Delimited");
    EXPECT_EQ(exportFile("EXPORTED.TXT"), QByteArray(piped).replace('|', '\t'));

    // Two rows selected: just those, the overwrite question answered first.
    grid->Select(1, 0, 2, grid->Cols() - 1);
    ASSERT_EQ(grid->SelectedRows(), 2);
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    exportAs("Standard Comma Delimited Ascii Format");
    EXPECT_EQ(exported(), csvHead + csvLine("c.txt", "3") + csvLine("b.txt", "2") + "\r\n");
    closeNewDisplays(opened);
}

// The export options' field list as the dialog opens: its first group heading, "Fields From Grid
// Display", drawn bold, shows whole, as every other heading, field name and tick does.
TEST_F(FoundFilesPaneTest, ExportFieldListShowsItsHeadingsWhole) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    GridView* fields = dialog->Grid(0);
    ASSERT_GT(fields->Rows(), 2);
    EXPECT_EQ(fields->TextMatrix(1, 1), QStringLiteral("Fields From Grid Display"));
    EXPECT_EQ(GridInput::cutColumns(*fields).join(QLatin1Char('|')).toStdString(), "");
    const QPointer<frmTools> closing(dialog);
    ASSERT_TRUE(press(*dialog, QStringLiteral("Cancel")));
    EXPECT_TRUE(waitFor([&] { return closing.isNull() || !closing->isVisible(); }));
}

// "Special Operations Grid": the rows go through the main window's hand-over to the special grid
// window, with the row numbers in front.
TEST_F(FoundFilesPaneTest, ExportToTheSpecialGridHandsTheRowsOver) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "a");
    dir.file("searched/b.txt", "bb");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    pane->MenuClick(QStringLiteral("Export Selected Results"));
    frmTools* dialog = exportDialog();
    ASSERT_TRUE(dialog);
    // The choices name what is written on Linux; a text that stays true stays.
    EXPECT_EQ(dialog->Opt(5)->text(), QStringLiteral("Word Processor Table (RTF)"));
    EXPECT_EQ(dialog->Opt(7)->text(), QStringLiteral("SQLite Database"));
    EXPECT_EQ(dialog->Opt(4)->text(), QStringLiteral("Excel"));
    dialog->Opt(6)->setChecked(true);
    dialog->doCommand();
    QApplication::processEvents();
    EXPECT_FALSE(win->Grid.exists(99));
    frmGeneric* special = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Special Grid of Exported Files") && !g->closing()) special = g;
    ASSERT_TRUE(special);
    GridView& g = *special->Grid(0);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("#"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(1, 1), pane->grid()->TextMatrix(1, 1));
    EXPECT_EQ(g.TextMatrix(2, 2), pane->grid()->TextMatrix(2, 2));
    // Centred over the main window by the height it was made with, then made 9000 twips high.
    {
        const frmGeneric made;
        EXPECT_NEAR(Forms::Top(special), (win->ScaleHeight() - Forms::Height(&made)) / 2, 15);
    }
    EXPECT_NEAR(Forms::Height(special), 9000, 15);
    // "#" and one column per exported field, no empty one after them.
    int fields = 0;
    for (int c = 1; c < g.Cols(); ++c)
        if (!g.TextMatrix(0, c).isEmpty()) ++fields;
    EXPECT_GE(fields, 2);
    EXPECT_EQ(g.Cols(), fields + 1);
    // The hand-over file goes once the window has loaded it.
    EXPECT_FALSE(QFileInfo::exists(AppState::workspaceFolder + QStringLiteral("/~passGrid.dat")));
    delete special;
}

// "XML Format": the file's outline opens in its own window, 11,000 by 7,000 twips, centred over
// the main window by the size a new window has, labelled with the file and its folder.
TEST_F(FoundFilesPaneTest, XmlExportOpensItsOutlineOverTheMainWindow) {
    RealExportMaker maker;
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    const QList<QPointer<frmGeneric>> before = openGenerics();
    ASSERT_TRUE(exportByCaption(*win, "XML Format"));
    frmGeneric* outline = openedWindow("Outline View of XML File", before);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->Caption(), QStringLiteral("Outline View of XML File"));
    EXPECT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->QlblSelected->text(), QStringLiteral("EXPORTED.XML"));
    EXPECT_EQ(outline->QlblProgramStatus->text(), AppState::workspaceFolder + QStringLiteral("/Exports/"));
    EXPECT_EQ(twipsOf(outline).size(), QSize(11000, 7000));
    {
        const frmGeneric made;
        // Within the few pixels a new window's frame takes.
        EXPECT_NEAR(twipsOf(outline).left(), (win->ScaleWidth() - Forms::Width(&made)) / 2, 60);
        EXPECT_NEAR(twipsOf(outline).top(), (win->ScaleHeight() - Forms::Height(&made)) / 2, 60);
    }
    closeNewDisplays(before);
}

// The special grid's selection as the window opens: one exported file (a header and one row) is
// selected across every column; a hand-over of the header alone selects nothing.
TEST_F(FoundFilesPaneTest, TheSpecialGridOfOneFileOpensWithItsRowSelected) {
    RealExportMaker maker;
    dir.file("searched/only.txt", "1");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->Rows(), 2);
    auto specialGrids = [] {
        QList<QPointer<frmGeneric>> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<frmGeneric*>(w); g && g->Tag() == QLatin1String("Special Grid of Exported Files") && !g->closing())
                out << g;
        return out;
    };
    ASSERT_TRUE(specialGrids().isEmpty());
    ASSERT_TRUE(exportByCaption(*win, "Special Operations Grid"));
    QList<QPointer<frmGeneric>> shown = specialGrids();
    ASSERT_EQ(shown.size(), 1);
    QPointer<frmGeneric> special = shown.first();
    GridView& g = *special->Grid(0);
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("only.txt"));
    ASSERT_GE(g.Cols(), 3);
    // Every cell of row 1 and no other (the header row lies outside the grid's model).
    const int headerRows = g.Rows() - g.model()->rowCount();
    QSet<int> columns;
    for (const QModelIndex& i : g.selectionModel()->selectedIndexes()) {
        EXPECT_EQ(i.row() + headerRows, 1);
        columns.insert(i.column());
    }
    EXPECT_EQ(columns.size(), g.Cols());
    EXPECT_EQ(g.SelectedRows(), 1);
    EXPECT_EQ(g.Row(), 1);
    special->Unload();
    QApplication::processEvents();

    // The header row alone: the window opens on it and selects nothing.
    GridView* hidden = win->Grid.load(99);
    hidden->Cols(2);
    hidden->Rows(1);
    hidden->FixedRows(1);
    hidden->TextMatrix(0, 0, QStringLiteral("File Name"));
    hidden->TextMatrix(0, 1, QStringLiteral("Folder Path"));
    win->passGrid();
    QApplication::processEvents();
    shown = specialGrids();
    ASSERT_EQ(shown.size(), 1);
    special = shown.first();
    GridView& header = *special->Grid(0);
    ASSERT_EQ(header.Rows(), 1);
    EXPECT_EQ(header.TextMatrix(0, 0), QStringLiteral("#"));
    EXPECT_EQ(header.TextMatrix(0, 1), QStringLiteral("File Name"));
    EXPECT_EQ(header.SelectedRows(), 0);
    EXPECT_FALSE(QFileInfo::exists(AppState::workspaceFolder + QStringLiteral("/~passGrid.dat")));
    special->Unload();
    QApplication::processEvents();
}

// The generic window's "Save Selected Results": the hidden save writes "DUPSAVE.DAT" from its list.
TEST_F(FoundFilesPaneTest, SaveSelectedResultsWritesTheSavedDuplicatesFile) {
    auto* w = new frmGeneric;
    const QString mode = QStringLiteral("Combined List of Duplicate Sets");
    w->Tag(mode);
    w->Caption(mode);
    w->noShowMe(true);
    w->DesignForm(mode);
    GridView* g = w->Grid(0);
    g->Rows(0);
    g->Cols(5);
    for (const char* row : {"#\tDup Set\tFile Name\tFolder Path\tZipHolder", "1\t3\ta.txt\t/d/,\t", "2\t3\ta.txt\t/e/,\t"})
        g->AddItem(QString::fromLatin1(row));
    g->FixedRows(1);
    AppState::savedDupCriterion = 1;
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Save Selected Results"));
    QApplication::processEvents();
    QFile f(AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                                      "3,\"a.txt\",\"/d/,\",\"\"\r\n3,\"a.txt\",\"/e/,\",\"\"\r\n\r\n"));
    w->Unload();
}

// A name whose bytes are no UTF-8: the comma-delimited file keeps the bytes; every other form
// writes that name as the pipe form does, each such byte and each "%" as %XX, so the name read
// back names its file; a name that is UTF-8 goes as it is, "%" and all.
TEST_F(FoundFilesPaneTest, NonUtf8NameByFormat) {
    RealExportMaker maker;
    dir.file("searched/plain 50%.txt", "p");
    const QByteArray raw = dir.path("searched").toUtf8() + "/caf\xE9 50%.txt";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->Rows(), 3);
    const QList<QPointer<frmGeneric>> before = openGenerics();
    const QString escaped = QStringLiteral("caf%E9 50%25.txt");
    const QString plain = QStringLiteral("plain 50%.txt");
    const QString folder = dir.path("searched") + QLatin1Char('/');
    // Each form writes a file of its own: no question about an existing one.
    auto exportAs = [&](const char* caption) {
        ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        frmTools* dialog = exportDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(trigger(*dialog, QString::fromLatin1(caption)));
        ASSERT_TRUE(trigger(*dialog, QStringLiteral("Process Export")));
        QApplication::processEvents();
    };
    struct Line {
        const char* caption;
        const char* file;
        QByteArray rawLine, plainLine;
    };
    const Line lines[] = {
        {"Standard Comma Delimited Ascii Format", "EXPORTED.CSV", "\"caf\xE9 50%.txt\",\"" + folder.toUtf8() + "\"", "\"plain 50%.txt\",\"" + folder.toUtf8() + "\""},
        {"Pipe Symbol Delimited", "EXPORTED.TXT", "|caf%E9 50%25.txt|" + folder.toUtf8() + "|", "|plain 50%25.txt|" + folder.toUtf8() + "|"},
        {"XML Format", "EXPORTED.XML", "          <FileName>caf%E9 50%25.txt</FileName>\r\n          <FolderPath>" + folder.toUtf8() + "</FolderPath>\r\n",
         "          <FileName>plain 50%.txt</FileName>\r\n          <FolderPath>" + folder.toUtf8() + "</FolderPath>\r\n"},
        {"Word Processor Table (RTF)", "Kavrix.doc", "caf%E9 50%25.txt", "plain 50%.txt"},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.caption);
        exportAs(l.caption);
        const QByteArray bytes = exportFile(l.file);
        EXPECT_TRUE(bytes.contains(l.rawLine)) << bytes.constData();
        EXPECT_TRUE(bytes.contains(l.plainLine)) << bytes.constData();
        if (qstrcmp(l.file, "EXPORTED.CSV") != 0) EXPECT_FALSE(bytes.contains("\xEF\xBF\xBD")) << bytes.constData();
    }

    // The workbook cell by cell, the database row by row: name and folder of each data row.
    exportAs("Excel");
    const QMap<QString, QString> cells = sheetCells("Kavrix.xlsx");
    QSet<QPair<QString, QString>> sheetRows;
    for (int r = 2; r <= 3; ++r) sheetRows.insert({cells.value(QStringLiteral("A%1").arg(r)), cells.value(QStringLiteral("B%1").arg(r))});
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("File Name"));
    EXPECT_EQ(sheetRows, (QSet<QPair<QString, QString>>{{escaped, folder}, {plain, folder}}));
    exportAs("SQLite Database");
    const std::vector<QStringList> rows =
        tableRows(AppState::workspaceFolder + QStringLiteral("/Exports/KavrixExport.db"), "SELECT \"File Name\", \"Folder Path\" FROM FileTable");
    EXPECT_EQ(QSet<QStringList>(rows.begin(), rows.end()), (QSet<QStringList>{{escaped, folder}, {plain, folder}}));

    // The special grid is no file: it shows the name as the result grid does, and a click on its
    // row makes that file the window's current file.
    exportAs("Special Operations Grid");
    frmGeneric* special = openedWindow("Special Grid of Exported Files", before);
    ASSERT_TRUE(special);
    GridView& g = *special->Grid(0);
    ASSERT_EQ(g.Rows(), 3);
    int rawRow = 0;
    for (int r = 1; r < 3; ++r)
        if (g.TextMatrix(r, 1) != plain) rawRow = r;
    ASSERT_GT(rawRow, 0);
    int paneRow = 0;
    for (int r = 1; r < 3; ++r)
        if (pane->grid()->TextMatrix(r, 1) != plain) paneRow = r;
    EXPECT_EQ(g.TextMatrix(rawRow, 1), pane->grid()->TextMatrix(paneRow, 1));
    EXPECT_EQ(GridInput::paintedText(g, rawRow - 1, 1), GridInput::paintedText(*pane->grid(), paneRow - 1, 1));
    GridInput::click(g, rawRow, 1);
    EXPECT_EQ(PathText::encode(special->frmCurrentFile), raw);
    closeNewDisplays(before);
}

// Every format that heads its columns names them as the grid heads them: the owner column reads
// "File Owner" in the grid and in the file, whatever the format.
TEST_F(FoundFilesPaneTest, ExportsHeadTheirColumnsAsTheGridShowsThem) {
    RealExportMaker maker;
    sessionOptions().showNTOwnership(true);
    dir.file("searched/a.txt", "a");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    const QStringList shown{"#", "File Name", "Folder Path", "Extension", "File Type", "Size", "Modified", "Accessed",
                            "Created", "Attributes", "File Owner"};
    QStringList gridShows;
    for (int c = 0; c < grid->Cols(); ++c) gridShows << grid->model()->headerData(c, Qt::Horizontal).toString();
    ASSERT_EQ(gridShows, shown);
    const QList<QPointer<frmGeneric>> before = openGenerics();
    auto exportAs = [&](const char* caption) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        frmTools* dialog = exportDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(trigger(*dialog, QString::fromLatin1(caption)));
        ASSERT_TRUE(trigger(*dialog, QStringLiteral("Process Export")));
        QApplication::processEvents();
    };
    exportAs("Pipe Symbol Delimited");
    EXPECT_TRUE(exportFile("EXPORTED.TXT").startsWith("|File Name|Folder Path|Extension|File Type|Size|Modified|Accessed|"
                                                      "Created|Attributes|File Owner\r\n"))
        << exportFile("EXPORTED.TXT").constData();
    TestEnv::answer(QStringLiteral("Already Exists"), QStringLiteral("OK"));
    exportAs("Tab Delimited");
    EXPECT_TRUE(exportFile("EXPORTED.TXT").startsWith("\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\t"
                                                      "Accessed\tCreated\tAttributes\tFile Owner\r\n"))
        << exportFile("EXPORTED.TXT").constData();
    exportAs("XML Format");
    QStringList elements;
    const QRegularExpression field(QStringLiteral("^ {10}<([^>]+)>"));
    for (const QByteArray& line : exportFile("EXPORTED.XML").split('\n'))
        if (const QRegularExpressionMatch m = field.match(QString::fromUtf8(line)); m.hasMatch()) elements << m.captured(1);
    EXPECT_EQ(elements, (QStringList{"FileName", "FolderPath", "Extension", "FileType", "Size", "Modified", "Accessed",
                                     "Created", "Attributes", "FileOwner"}));
    exportAs("SQLite Database");
    EXPECT_EQ(tableColumns(AppState::workspaceFolder + QStringLiteral("/Exports/KavrixExport.db"), "FileTable"), shown.mid(1));
    exportAs("Excel");
    const QByteArray sheet = zipText("Kavrix.xlsx", {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    EXPECT_TRUE(sheet.contains(">File Owner<")) << sheet.constData();
    EXPECT_FALSE(sheet.contains("NT Owner"));
    exportAs("Word Processor Table (RTF)");
    const QByteArray doc = exportFile("Kavrix.doc");
    EXPECT_TRUE(doc.contains("File Owner")) << doc.constData();
    EXPECT_FALSE(doc.contains("NT Owner"));
    closeNewDisplays(before);
}

// The status line says nothing of a few rows: not while the overwrite question is open, and not
// once they are written; Cancel leaves the old file and says so, OK writes it.
TEST_F(FoundFilesPaneTest, ExportOfAFewRowsCountsNothingAndCancelSaysSo) {
    RealExportMaker maker;
    for (const char* name : {"searched/a.txt", "searched/b.txt", "searched/c.txt", "searched/d.txt"}) dir.file(name, "x");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->Rows(), 5);
    const QString path = AppState::workspaceFolder + QStringLiteral("/Exports/EXPORTED.CSV");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    const QList<QPointer<frmGeneric>> before = openGenerics();
    auto exportAnswering = [&](const char* reply) {
        OverwriteBox box([this] { return win->QlblProgramStatus->text().trimmed(); }, QString::fromLatin1(reply));
        DialogService::BackendOverride over(box);
        EXPECT_TRUE(trigger(*win, QStringLiteral("Export Selected Results")));
        frmTools* dialog = exportDialog();
        if (!dialog) {
            ADD_FAILURE() << "no export dialog";
            return QStringList();
        }
        EXPECT_TRUE(trigger(*dialog, QStringLiteral("Standard Comma Delimited Ascii Format")));
        EXPECT_TRUE(trigger(*dialog, QStringLiteral("Process Export")));
        QApplication::processEvents();
        return box.statusWhileOpen;
    };
    const QStringList whileCancelAsked = exportAnswering("Cancel");
    ASSERT_EQ(whileCancelAsked.size(), 1);
    EXPECT_FALSE(whileCancelAsked[0].startsWith(QLatin1String("Exported "))) << whileCancelAsked[0].toStdString();
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Export to ") + path + QStringLiteral(" Aborted."));
    EXPECT_EQ(exported(), QByteArray("old\r\n"));

    const QStringList whileOkAsked = exportAnswering("OK");
    ASSERT_EQ(whileOkAsked.size(), 1);
    EXPECT_FALSE(whileOkAsked[0].startsWith(QLatin1String("Exported "))) << whileOkAsked[0].toStdString();
    // Four rows reach no multiple of 400, and the end adds no count.
    EXPECT_FALSE(win->QlblProgramStatus->text().trimmed().startsWith(QLatin1String("Exported ")));
    EXPECT_EQ(exported().count("\r\n"), 1 + 4 + 1);
    closeNewDisplays(before);
}

// 1,200 found files to the database: the rows gathered are counted every 400, those put in the
// table every 500, and nothing is said of them at the end; two rows selected and exported as
// comma-delimited text count 0 at the first and nothing more.
TEST_F(FoundFilesPaneTest, ExportProgressCountsAsTheRowsGoAndNotAtTheEnd) {
    RealExportMaker maker;
    for (int i = 0; i < 1200; ++i) dir.file(QStringLiteral("searched/f%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    GridView* grid = pane->grid();
    ASSERT_EQ(grid->Rows(), 1201);
    // Each text the line takes (its padding sets it once more).
    QStringList shown;
    QString last;
    const QMetaObject::Connection watch = QObject::connect(win->QlblProgramStatus, &AutoLabel::captionChanged, [&] {
        const QString text = win->QlblProgramStatus->text().trimmed();
        if (text == last) return;
        last = text;
        if (text.startsWith(QLatin1String("Exported "))) shown << text;
    });
    const QList<QPointer<frmGeneric>> before = openGenerics();
    ASSERT_TRUE(exportByCaption(*win, "SQLite Database"));
    EXPECT_EQ(shown, (QStringList{"Exported 400 Rows", "Exported 800 Rows", "Exported 1,200 Rows", "Exported 500 Rows", "Exported 1,000 Rows"}));
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(),
              QStringLiteral("Selected Data has been exported to ") + AppState::workspaceFolder + QStringLiteral("/Exports/KavrixExport.db"));

    shown.clear();
    last.clear();
    GridInput::click(*grid, 3);
    GridInput::click(*grid, 5, 1, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(grid->SelectedRows(), 2);
    ASSERT_TRUE(exportByCaption(*win, "Standard Comma Delimited Ascii Format"));
    EXPECT_EQ(exported().count("\r\n"), 1 + 2 + 1);
    EXPECT_EQ(shown, QStringList{"Exported 0 Rows"});
    EXPECT_EQ(win->QlblProgramStatus->text().trimmed(), QStringLiteral("Exported 0 Rows"));
    QObject::disconnect(watch);
    closeNewDisplays(before);
}

// The workbook's columns are as wide as their contents: a name of 32 digits (the sheet's width
// unit is the width of one digit) gets a column at least 32 digits wide, and not much wider.
TEST_F(FoundFilesPaneTest, ExcelColumnsFitTheirContents) {
    RealExportMaker maker;
    const QString digits = QStringLiteral("12345678901234567890123456789012");
    dir.file("searched/" + digits + ".txt", "d");
    dir.file("searched/b.txt", "b");
    cFoundFiles* pane = search(2);
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->grid()->Rows(), 3);
    const QList<QPointer<frmGeneric>> before = openGenerics();
    ASSERT_TRUE(exportByCaption(*win, "Excel"));
    const QMap<QString, QString> cells = sheetCells("Kavrix.xlsx");
    ASSERT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("File Name"));
    ASSERT_TRUE(cells.values().contains(digits + QStringLiteral(".txt")));
    const QString sheet = QString::fromUtf8(zipText("Kavrix.xlsx", {"xl/worksheets/sheet1.xml"}));
    const QRegularExpressionMatch first = QRegularExpression(QStringLiteral("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\"")).match(sheet);
    ASSERT_TRUE(first.hasMatch()) << sheet.toStdString();
    const double width = first.captured(1).toDouble();
    EXPECT_GE(width, 32.0);
    EXPECT_LE(width, 45.0);
    closeNewDisplays(before);
}
