// Cabinet members ("C" rows) among the duplicates: refused by the pending-deletes list, which
// can change no cabinet, listed like files (no "ZIPPED" column, no caution 11), compared as extracted copies, and saved
// like files, as the saved form knows only zip members.
#include "DuplicateToolsFixture.h"
#include "ResultPaneToolsFixture.h"
#include "platform/PathText.h"
#include "support/CabBuilder.h"
#include "files/cZipWork.h"
#include <QDir>
#include <QTest>

namespace DuplicateToolsCabinetParts {
void cabinetMounts(const QStringList& mountPoints) {
    QByteArray text;
    int id = 1;
    for (const QString& m : mountPoints) {
        text += QByteArray::number(id) + " 1 8:" + QByteArray::number(id) + " / " + m.toUtf8() + " rw - ext4 /dev/sd" + char('a' + id) + " rw\n";
        ++id;
    }
    MountTable::setSource([text] { return text; }, [](quint32, quint32) { return false; });
}
}  // namespace DuplicateToolsCabinetParts
using DuplicateToolsCabinetParts::cabinetMounts;

class DuplicateToolsCabinet : public DuplicateToolsTest {
protected:
    // One set by name: "c/set.cab" holding "in/x.txt" (stored 14 May 2006), "r/x.txt" of 2020 and
    // "s/x.txt" of 2021, searched inside zip and cabinet archives; `more` members in the cabinet.
    cDuplicates* cabinetSet(const QList<QPair<QByteArray, QByteArray>>& more = {}) {
        QDir().mkpath(root() + QStringLiteral("/c"));
        CabBuilder cab;
        cab.add("in\\x.txt", "cabbed");
        for (const auto& [name, bytes] : more) cab.add(name, bytes);
        cabinet = cab.write(root() + QStringLiteral("/c/set.cab"));
        plain1 = file("r/x.txt", "plain", day(2020, 1, 1), day(2020, 1, 1));
        plain2 = file("s/x.txt", "plain too", day(2021, 1, 1), day(2021, 1, 1));
        return search(0, 1 | 4);
    }
    // The files grid's row of the cabinet member.
    static int cabinetRow(cDuplicates* pane) {
        cFindFiles* files = pane->engine();
        for (int r = 1; r < pane->grid()->Rows(); ++r) {
            files->filePointer(files->usePointer(r - 1));
            if (files->isCabContent()) return r;
        }
        ADD_FAILURE() << "no cabinet row";
        return 0;
    }
    QString cabinet, plain1, plain2;
};

// "Confirmation" on the cabinet's drive offers the member, which the list refuses with its box and
// nothing is written; on "/" the member is a copy that stays, so both files on "/" are marked.
TEST_F(DuplicateToolsCabinet, ConfirmationOnTheCabinetsDrive) {
    cabinetMounts({QStringLiteral("/"), root() + QStringLiteral("/c")});
    cDuplicates* pane = cabinetSet();
    ASSERT_TRUE(pane && pane->setsGrid()->Rows() == 2);
    auto confirmOn = [&](const QString& drive) {
        menu(QStringLiteral("Delete From Drive"));
        QListWidget* drives = win->ListCtl.at(1);
        for (int i = 0; i < drives->count(); ++i)
            if (drives->item(i)->text() == drive) drives->setCurrentRow(i);
        ASSERT_TRUE(drives->currentItem() && drives->currentItem()->text() == drive);
        win->ListCtl_Click(1);
        TestEnv::answer(QStringLiteral("Selected items Processed."), QStringLiteral("OK"));
        win->CommandCtl_Click(2);
        EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    };
    TestEnv::answer(QStringLiteral("failure to load: ") + cabinet + QStringLiteral("\\in/x.txt"), QStringLiteral("OK"));
    confirmOn(root() + QStringLiteral("/c"));
    EXPECT_EQ(pendingBytes().toStdString(), "");
    EXPECT_FALSE(pane->grid()->TextMatrix(cabinetRow(pane), 1).startsWith(QStringLiteral("Deleted: ")));
    confirmOn(QStringLiteral("/"));
    EXPECT_EQ(pendingBytes().toStdString(), (PathText::encode(plain1) + "\tDuplicate: Delete From Drive|\r\n" + PathText::encode(plain2) +
                                             "\tDuplicate: Delete From Drive|\r\n").toStdString());
    EXPECT_TRUE(QFile::exists(cabinet) && QFile::exists(plain1) && QFile::exists(plain2));
}

// The Delete key offers the member typed "C", which the list refuses: no line, no mark; the older-files tool offers every date without
// caution 11 and lists the member like a file; the combined list has no "ZIPPED" column; two
// list windows open one after the other both report to the main window when the pane closes.
TEST_F(DuplicateToolsCabinet, DeleteKeyAndListWindows) {
    cDuplicates* pane = cabinetSet();
    ASSERT_TRUE(pane && pane->setsGrid()->Rows() == 2);
    publishedCautions.emplace(&cautions);
    GridView* files = pane->grid();
    const int row = cabinetRow(pane);
    files->setFocus();
    files->Select(row, 0, row, files->Cols() - 1);
    TestEnv::answer(QStringLiteral("Files are not physically deleted"), QStringLiteral("OK"));
    TestEnv::answer(QStringLiteral("failure to load: ") + cabinet + QStringLiteral("\\in/x.txt"), QStringLiteral("OK"));
    QTest::keyClick(files, Qt::Key_Delete);
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
    EXPECT_EQ(pendingBytes().toStdString(), "");
    EXPECT_FALSE(files->TextMatrix(cabinetRow(pane), 1).startsWith(QStringLiteral("Deleted: ")));

    menu(QStringLiteral("Delete Older Files"));
    for (int o = 1; o <= 3; ++o) EXPECT_TRUE(win->Opt.at(o)->isEnabled()) << o;
    EXPECT_TRUE(win->Opt.at(1)->isChecked());
    TestEnv::answer(QStringLiteral("delete only selected files that are older"), QStringLiteral("OK"));
    win->CommandCtl_Click(7);
    frmGeneric* older = pane->listWindow(cDuplicates::DupList::Older);
    ASSERT_TRUE(older);
    EXPECT_EQ(sorted(rowsOf(older->Grid.at(0))), (QStringList{"c/set.cab\\x.txt", "r/x.txt"}));
    EXPECT_EQ(older->Grid.at(0)->Cols(), 10);

    menu(QStringLiteral("Use Combined List"));
    TestEnv::answer(StringTable::text(686).left(40), QStringLiteral("OK"));
    win->CommandCtl_Click(8);
    frmGeneric* combined = pane->listWindow(cDuplicates::DupList::Combined);
    ASSERT_TRUE(combined);
    GridView* g = combined->Grid.at(0);
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(0, g->Cols() - 1), QStringLiteral("Attributes"));
    EXPECT_EQ(combined->myDaddy(), win.get());
    EXPECT_TRUE(DialogService::instance().unusedAnswers().isEmpty());
}

// The comparison reads each member from its copy extracted to "ZipWorkArea/<archive>/", for
// selected rows and for whole sets alike; the save writes every copy of every set, a cabinet
// member as a file in a folder named after its cabinet ("^": no zip member). Reloaded, such a
// "file" is not found and gets no facts: the set by name keeps its other copies, and a set of a
// cabinet member and one file is no set.
TEST_F(DuplicateToolsCabinet, CompareExtractsMembersAndSaveKeepsThem) {
    QStringList log;
    FunctionFactory::Scoped compareTool(QStringLiteral("cCompareForm"), [&] {
        return std::make_shared<RecordingTool>(QStringLiteral("cCompareForm"), 1, QStringLiteral("killCompare"), &log);
    });
    cZipWork zipWork;
    ScopedPublish<cZipWork> publishedZip(&zipWork);
    QDir().mkpath(root() + QStringLiteral("/z"));
    ASSERT_TRUE(ArchiveMaker::writeZip(root() + QStringLiteral("/z/arch.zip"), {{"x.txt", "zipped"}}));
    const QString y1 = file("t/y.txt", "why");
    const QString y2 = file("u/y.txt", "why");
    // A set of a cabinet member and one file.
    file("v/z.txt", "zed");
    cDuplicates* pane = cabinetSet({{"z.txt", "zed"}});
    ASSERT_TRUE(pane && pane->setsGrid()->Rows() == 4);
    const QString area = AppState::workspaceFolder + QStringLiteral("/ZipWorkArea/");
    const QStringList xs{plain1, plain2, area + QStringLiteral("set.cab/in/x.txt"), area + QStringLiteral("arch.zip/x.txt")};
    GridView* sets = pane->setsGrid();
    GridView* files = pane->grid();
    ASSERT_EQ(sets->TextMatrix(1, 1), QStringLiteral("x.txt"));
    struct Case {
        const char* name;
        int lastSet;   // the sets selected: rows 1 to this
        int lastFile;  // the files grid's rows selected: 1 to this
        QStringList compared;
    };
    for (const Case& c : {Case{"four rows", 1, 4, xs}, Case{"two sets", 2, 1, xs + QStringList{y1, y2}}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        QDir(area).removeRecursively();
        sets->Select(1, 0, c.lastSet, sets->Cols() - 1);
        pane->triggerUpdate(QStringLiteral("test"));
        files->Select(1, 0, c.lastFile, files->Cols() - 1);
        menu(QStringLiteral("Compare Files bit by bit"));
        ASSERT_EQ(log.size(), 1);
        QStringList names = log.first().section(QLatin1Char(':'), 2).split(QLatin1Char('|'));
        EXPECT_TRUE(names.last().isEmpty());
        names.removeLast();
        EXPECT_EQ(sorted(names).join(QLatin1Char('\n')).toStdString(), sorted(c.compared).join(QLatin1Char('\n')).toStdString());
        for (const auto& [copy, bytes] : {std::pair{QStringLiteral("set.cab/in/x.txt"), QByteArray("cabbed")},
                                          std::pair{QStringLiteral("arch.zip/x.txt"), QByteArray("zipped")}}) {
            QFile extracted(area + copy);
            EXPECT_TRUE(extracted.open(QIODevice::ReadOnly) && extracted.readAll() == bytes) << copy.toStdString();
        }
    }
    // Back to the one set: the save takes all sets when one is selected.
    sets->Select(1, 0, 1, sets->Cols() - 1);

    menu(QStringLiteral("Save Search Results"));
    TestEnv::answer(QStringLiteral("Save Completed!"), QStringLiteral("OK"));
    win->CommandCtl_Click(10);
    QFile saved(cDuplicates::savedResultsPath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray r = root().toUtf8();
    EXPECT_EQ(saved.readAll().toStdString(), ("1\r\n\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n"
                                              "1,\"x.txt\",\"" + r + "/c/set.cab\\,\",\"\"\r\n"
                                              "1,\"x.txt\",\"" + r + "/r/,\",\"\"\r\n"
                                              "1,\"x.txt\",\"" + r + "/s/,\",\"\"\r\n"
                                              "1,\"x.txt\",\"" + r + "/z/arch.zip\\\",\"x.txt\"\r\n"
                                              "2,\"y.txt\",\"" + r + "/t/,\",\"\"\r\n"
                                              "2,\"y.txt\",\"" + r + "/u/,\",\"\"\r\n"
                                              "3,\"z.txt\",\"" + r + "/c/set.cab\\,\",\"\"\r\n"
                                              "3,\"z.txt\",\"" + r + "/v/,\",\"\"\r\n\r\n").toStdString());
    closeResults();
    win->reloadSavedDupSearch();
    auto* reloaded = dynamic_cast<cDuplicates*>(win->cDuplicates.get());
    ASSERT_TRUE(reloaded && reloaded->grid());
    ASSERT_EQ(reloaded->setsGrid()->Rows(), 3);
    ASSERT_EQ(reloaded->setsGrid()->TextMatrix(1, 1), QStringLiteral("x.txt"));
    QStringList listed;
    for (int row = 1; row < reloaded->grid()->Rows(); ++row) {
        reloaded->engine()->filePointer(reloaded->engine()->usePointer(row - 1));
        listed << reloaded->engine()->completeFileName();
    }
    EXPECT_EQ(sorted(listed), sorted({plain1, plain2, root() + QStringLiteral("/z/arch.zip\\x.txt")}));
    TestEnv::answer(QStringLiteral("Keep Saved Duplicate Search Results?"), QStringLiteral("Yes"));
}
