#include "support/GenericCommandsFixture.h"
#include "core/Format.h"
#include "files/ExportObject.h"
#include "support/WaitFor.h"
#include "ui/Forms.h"
#include "ui/tools/frmTools.h"
#include <zip.h>

namespace GenericCommandsHandOffTestParts {

// An export object that records what the export dialog asks of it.
class HandOffExport : public ExportObject {
public:
    HandOffExport() : ExportObject(QStringLiteral("cExport")) {}
    QStringList calls;
    void typeOfExport(const QString& set) override { calls << QStringLiteral("typeOfExport:") + set; }
    void fieldGrid(FieldGrid& grid) override { grid.AddItem(QStringLiteral("True\tFile Name")); }
    void selectedCols(const FieldGrid&) override { calls << QStringLiteral("selectedCols"); }
    void createExport(const QString& key) override { calls << QStringLiteral("createExport:") + key; }
};

// Registers a tool for one test and takes it away afterwards.
struct HandOffTool {
    HandOffTool(QString name, frmGeneric::ToolLauncher launcher) : tool(std::move(name)) {
        frmGeneric::toolLauncher(tool, std::move(launcher));
    }
    ~HandOffTool() { frmGeneric::toolLauncher(tool, nullptr); }
    QString tool;
};

void selectFirst(GridView* g, int n) {
    g->Row(1);
    g->clearSelection();
    if (n > 0)
        g->selectionModel()->select(QItemSelection(g->model()->index(0, 0), g->model()->index(n - 1, 0)),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QString record(const SelectedFilesList::Record& r) {
    return QStringList{Format::generalDate(r.modified), Format::generalDate(r.accessed), Format::generalDate(r.created),
                       QString::number(r.size), QString::number(r.attributes), QString::fromUtf8(r.name),
                       QString::fromUtf8(r.folder), r.extension, r.compressedType, r.fileType}
        .join(QLatin1Char('|'));
}

}  // namespace GenericCommandsHandOffTestParts
using namespace GenericCommandsHandOffTestParts;

// The selected rows go to the main window's selected-files list in both column layouts (a cell
// that is no date leaves its row out after the error box); an unregistered tool ends with the
// fallback, a registered one opens; the status line is cleared afterwards.
TEST(GenericCommandsHandOff, SelectedFilesInBothLayouts) {
    GenericCommandsEnv env;
    const double day = 45000.5;
    const QString date = Format::generalDate(day);
    QPointer<GenericShellWindow> list = genericCommandsList(
        QStringLiteral("Listing of Files"),
        {QStringLiteral("#\tFile Name\tFolder Path\tExtension\tFile Type\tSize\tModified\tAccessed\tCreated\tAttributes"),
         QStringLiteral("1\tDeleted: a.txt\t/data\t.txt\tText\t1,234\t%1\t%1\t\tA").arg(date),
         QStringLiteral("2\tb.txt\t/data\t.txt\tText\t10\tnot a date\t\t\tA")});
    selectFirst(list->Grid(0), 2);
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    TestEnv::answer(QStringLiteral("Not Programmed: frmGeneric>Listing of Files<genericMenuClickRename Multiple FilesRename Multiple Files"),
                    QStringLiteral("OK"));
    list->genericMenuClick(QStringLiteral("Rename Multiple Files"));
    ASSERT_EQ(env.main.selected.count(), 1);
    EXPECT_EQ(record(env.main.selected.record(0)).toStdString(),
              QStringLiteral("%1|%1|%2|1234|0|a.txt|/data|.txt||Text").arg(date, Format::generalDate(0)).toStdString());
    EXPECT_TRUE(env.main.statusText.isEmpty());

    int opened = 0;
    HandOffTool tool(QStringLiteral("frmMoveCopy"), [&](frmGeneric& w, const QStringList&) {
        ++opened;
        EXPECT_EQ(env.main.statusText, QStringLiteral("Preparing Move, Copy, Archive Tool"));
        EXPECT_TRUE(w.menuClickBusy());
    });
    {
        int renames = 0;
        HandOffTool rename(QStringLiteral("frmRename"), [&](frmGeneric& w, const QStringList&) {
            ++renames;
            EXPECT_EQ(env.main.statusText, QStringLiteral("Preparing Bulk Renaming Tool"));
            EXPECT_TRUE(w.menuClickBusy());
        });
        TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));  // the row with no date
        list->genericMenuClick(QStringLiteral("Rename Multiple Files"));
        EXPECT_EQ(renames, 1);
        EXPECT_TRUE(env.main.statusText.isEmpty());
    }
    QPointer<GenericShellWindow> view = genericCommandsList(
        QStringLiteral("Folder View of Selected Files"),
        {QStringLiteral("#\tFile Name\tSize\tType\tModified\tAccessed\tCreated\tAttributes\tZIPPED"),
         QStringLiteral("1\tc.txt\t2,000\tText\t%1\t%1\t%1\tA\t").arg(date)});
    GridView* outline = view->Grid.exists(1) ? view->Grid(1) : view->Grid.load(1);
    outline->Rows(0);
    outline->Cols(4);
    outline->AddItem(QStringLiteral("Select\tFolder\tCount\tEntries"));
    outline->AddItem(QStringLiteral("\t/data/sub\t1\t"));
    outline->FixedRows(1);
    outline->Row(1);
    selectFirst(view->Grid(0), 1);
    const int b = view->QBarButton.ubound() + 1;
    view->QBarButton.load(b)->Caption(QStringLiteral("Move, Copy, or Archive Selected File(s)"));
    view->QBarButton_Click(b);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(env.main.selected.count(), 1);
    EXPECT_EQ(record(env.main.selected.record(0)).toStdString(), QStringLiteral("%1|%1|%1|2000|0|c.txt|/data/sub/|||").arg(date).toStdString());
    EXPECT_TRUE(view->QBarButton(b)->isEnabled());
    EXPECT_FALSE(view->menuClickBusy());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete list.data();
    delete view.data();
}

// The comparison asks from 50 rows to 1000 and refuses above; fewer than two rows do nothing; a
// folder view's member rows are compared as their copies in the work area under the archive's name.
TEST(GenericCommandsHandOff, ComparisonLimitsAndMembers) {
    GenericCommandsEnv env;
    QList<QStringList> compared;
    HandOffTool tool(QStringLiteral("cCompareForm"), [&](frmGeneric&, const QStringList& files) { compared << files; });
    QStringList rows{QStringLiteral("#\tFile Name\tFolder Path")};
    for (int i = 1; i <= 1001; ++i) rows << QStringLiteral("%1\tf%1.txt\t/data").arg(i);
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), rows);
    const QString ask = QStringLiteral(
        "You have selected over 50 files to be compared.  This may take a great amount of time to process.  I you "
        "sure you wish to compare this many files?");
    struct Case {
        int selected;
        const char* answer;  // to text 468; "" none asked
        bool refused;        // text 469
        int compared;
    };
    const Case cases[] = {{1, "", false, 0}, {49, "", false, 49}, {50, "No", false, 0}, {1000, "Yes", false, 1000}, {1001, "", true, 0}};
    for (const Case& c : cases) {
        compared.clear();
        DialogService::instance().clearHistory();
        selectFirst(w->Grid(0), c.selected);
        if (*c.answer) TestEnv::answer(ask, QString::fromLatin1(c.answer));
        if (c.refused)
            TestEnv::answer(QStringLiteral("You have selected over 1000 files to be compared.  This exceeds the "
                                           "abilities provided by this program.  "
                                           "Please reduce the number of files you wish to compare."),
                            QStringLiteral("OK"));
        w->genericMenuClick(QStringLiteral("Compare Files bit by bit"));
        EXPECT_EQ(GenericCommandsEnv::boxes(ask), *c.answer ? 1 : 0) << c.selected;
        EXPECT_EQ(compared.isEmpty() ? 0 : static_cast<int>(compared.first().size()), c.compared) << c.selected;
        if (c.compared) EXPECT_EQ(compared.first().first(), QStringLiteral("/data/f1.txt"));
    }
    delete w.data();

    const QByteArray archive = env.dir.bytesPath("A/P.zip");
    env.dir.folder("A");
    int err = 0;
    zip_t* za = zip_open(archive.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const char* name : {"docs/a.txt", "b.txt"}) {
        static const QByteArray content("member bytes");
        zip_file_add(za, name, zip_source_buffer(za, content.constData(), static_cast<zip_uint64_t>(content.size()), 0), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
    QPointer<GenericShellWindow> view = genericCommandsList(
        QStringLiteral("Folder View of Selected Files"),
        {QStringLiteral("0\t1\t2\t3\t4\t5\t6\t7\t8"), QStringLiteral("1\ta.txt   [docs]\t12\t\t\t\t\t\tZIPPED"),
         QStringLiteral("2\tb.txt\t12\t\t\t\t\t\tZIPPED")});
    GridView* outline = view->Grid.exists(1) ? view->Grid(1) : view->Grid.load(1);
    outline->Rows(0);
    outline->Cols(4);
    outline->AddItem(QStringLiteral("Select\tFolder\tCount\tEntries"));
    outline->AddItem(QStringLiteral("\t") + QString::fromUtf8(archive) + QStringLiteral("\t2\t"));
    outline->FixedRows(1);
    outline->Row(1);
    compared.clear();
    selectFirst(view->Grid(0), 2);
    view->genericMenuClick(QStringLiteral("Compare Files bit by bit"));
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/P.zip/");
    ASSERT_EQ(compared.size(), 1);
    EXPECT_EQ(genericCommandsText(compared.first()),
              genericCommandsText({area + QStringLiteral("docs/a.txt"), area + QStringLiteral("b.txt")}));
    for (const QString& copy : compared.first()) {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << copy.toStdString();
        EXPECT_EQ(f.readAll(), QByteArray("member bytes"));
    }
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    delete view.data();
}

// The export: caution 3 first, the dialog labelled by the selection, modeless; the duplicate
// save runs hidden at once; a window still named "Generic Form" goes instead; without an export
// object maker the command is not programmed.
TEST(GenericCommandsHandOff, ExportLabelsSaveAndGenericForm) {
    GenericCommandsEnv env;
    QStringList rows{QStringLiteral("#\tFile Name\tFolder Path")};
    for (int i = 1; i <= 1234; ++i) rows << QStringLiteral("%1\tf%1.txt\t/data").arg(i);
    QPointer<GenericShellWindow> w = genericCommandsList(QStringLiteral("Listing of Files"), rows);
    TestEnv::answer(QStringLiteral("Not Programmed: frmGeneric>Listing of Files<genericMenuClickExport Selected Results"), QStringLiteral("OK"));
    w->genericMenuClick(QStringLiteral("Export Selected Results"));

    std::vector<std::shared_ptr<HandOffExport>> made;
    QList<frmGeneric::ExportSetup> setups;
    frmGeneric::exportMaker([&](const frmGeneric::ExportSetup& s) {
        setups << s;
        made.push_back(std::make_shared<HandOffExport>());
        return made.back();
    });
    struct Case {
        int selected;
        const char* label;
    };
    for (const Case& c : {Case{1, "Exporting: ALL"}, Case{1234, "Exporting: 1,234 Items"}}) {
        env.cautions.shown.clear();
        selectFirst(w->Grid(0), c.selected);
        w->genericMenuClick(QStringLiteral("Export Selected Results"));
        auto* dialog = qobject_cast<frmTools*>(w->childWindow("exportDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->exportSelection, QString::fromLatin1(c.label));
        EXPECT_EQ(dialog->exportFrom, QStringLiteral("Kavrix Folder View of Files"));
        EXPECT_EQ(dialog->exportSelectionSet, QStringLiteral("Files"));
        EXPECT_EQ(dialog->Tag(), QStringLiteral("Export"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QRect(Forms::Left(dialog), Forms::Top(dialog), Forms::Width(dialog), Forms::Height(dialog)),
                  QRect(3000, 3500, 7500, 8000));
        EXPECT_EQ(env.cautions.shown, QStringList{QStringLiteral("BrellumMsg003")});
        EXPECT_TRUE(w->isEnabled());
        dialog->close();
    }
    ASSERT_EQ(setups.size(), 2);
    EXPECT_EQ(setups.last().exportFilePath, 0);
    EXPECT_EQ(setups.last().fileName, 1);
    EXPECT_EQ(setups.last().dataGrid, w->Grid(0));
    EXPECT_FALSE(setups.last().doingDupSave);

    env.cautions.shown.clear();
    w->genericMenuClick(QStringLiteral("Save Selected Results"));
    EXPECT_TRUE(env.cautions.shown.isEmpty());
    EXPECT_TRUE(setups.last().doingDupSave);
    EXPECT_FALSE(made.back()->calls.filter("createExport").isEmpty());
    if (auto* dialog = w->childWindow("exportDialog")) EXPECT_FALSE(dialog->isVisible());

    QPointer<GenericShellWindow> unnamed = genericCommandsList(QStringLiteral("Listing of Files"), rows.mid(0, 2));
    unnamed->Caption(QStringLiteral("Generic Form"));
    const size_t before = made.size();
    unnamed->genericMenuClick(QStringLiteral("Save Selected Results"));
    EXPECT_EQ(made.size(), before + 1);
    EXPECT_TRUE(made.back()->calls.filter("createExport").isEmpty());
    EXPECT_TRUE(waitFor([&] { return unnamed.isNull(); }));
    frmGeneric::exportMaker(nullptr);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    // Unloaded as the user would close it, so the hidden export dialog it keeps goes with it.
    w->Unload();
    EXPECT_TRUE(waitFor([&] { return w.isNull(); }));
}
