// Row clicks on a result set with ordinary files, zip members and cabinet members.
#include "files/cZipWork.h"
#include "TreeFixture.h"
#include "platform/ArchiveMaker.h"
#include "platform/DialogService.h"
#include "search/ResultGrid.h"

// A grid whose current row the test sets.
struct ClickGrid : ResultGrid {
    // Data rows count from 1; row 0 is the header.
    int current = 1;
    int Row() const override { return current; }
    void Row(int row) override { current = row; }
    int Rows() const override { return 10; }
    int SelectedRows() const override { return 1; }
    void AddItem(const QString&, int) override {}
};

// The fixture stays outside an unnamed namespace: its tests derive from it.
class RowClickFixture : public TreeFixture {
protected:
    void SetUp() override {
        TreeFixture::SetUp();
        // The second member's name climbs out of the folder it would be extracted to; one test
        // below expects it to be skipped.
        ASSERT_TRUE(ArchiveMaker::writeZip(text("docs.zip"), {{"sub/report.txt", "quarterly numbers"}, {"../x.txt", "escape"}}));
        ASSERT_TRUE(ArchiveMaker::writeCabinet(text("set.cab"), {{"cabnote.txt", "note"}}));
        dir().file("a.txt", "content");
        dir().file("empty.txt", "");
        f = make(QStringLiteral("m.cFindFiles"), 2);
        f->colHeaders(QStringLiteral("File Name|Folder Path|Size"));
        f->acceptSearchSpecs(QString(), QStringLiteral("*.txt;"), -1, -1, QString(), 5, {}, QString(), 0, QString(), QString(),
                             QString(), false, false, false, false, false);
        // This call fills the result set, so the files and archives are written first. The tests
        // then find two zip members, one cabinet member and two plain files.
        ASSERT_TRUE(f->acceptFolderDictionary(folders({{"", QStringLiteral("YES")}}), QStringLiteral("TEST")));
    }
    void TearDown() override {
        // f is still null when an assertion in SetUp fails before the set is made, and TearDown
        // runs even then.
        if (f) clearObj(f, QStringLiteral("TEST"));
        TreeFixture::TearDown();
    }
    // The grid row (from 1) showing an entry of that name and kind.
    int rowOf(const QString& name, char flag) {
        for (qint32 r = 0; r < f->filesFound(); ++r) {
            // usePointer turns the grid position into an entry number, because the two orders can
            // differ. The search leaves the matching entry current.
            f->filePointer(f->usePointer(r));
            const char kind = f->isZipContent() ? 'Z' : (f->isCabContent() ? 'C' : ' ');
            if (f->fileName() == name && kind == flag) return r + 1;
        }
        ADD_FAILURE() << "no row for " << name.toStdString();
        // The failure above does not end the test, so the caller gets a row number that a data row
        // can have.
        return 1;
    }
    // Shared_Click takes the row from the grid, so the grid is moved first. The result is the path
    // now selected, or an empty string when the click selected nothing.
    QString click(int row) {
        grid.current = row;
        f->Shared_Click(QStringLiteral("cFoundFiles"), grid, QStringLiteral("row text"));
        return f->currentlySelectedFile();
    }
    QString workArea() const { return ws.path() + QStringLiteral("/ZipWorkArea/"); }

    cFindFilesPtr f;
    ClickGrid grid;
};


TEST_F(RowClickFixture, AZipMemberIsExtractedAgainOnEveryClick) {
    const int row = rowOf(QStringLiteral("report.txt"), 'Z');
    const QString copy = workArea() + QStringLiteral("sub/report.txt");
    EXPECT_EQ(click(row), copy);
    // Changing the extracted copy makes reuse visible: the second click must bring back the
    // archive's text in place of "edited".
    QFile changed(copy);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write("edited");
    changed.close();
    EXPECT_EQ(click(row), copy);
    QFile again(copy);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "quarterly numbers");
    // The record holds, after an empty first field, the extension, folder, name, 1 and
    // "compressed". For a plain file the last field is empty.
    EXPECT_EQ(host.fileMenus.last(), QStringLiteral("|.txt|") + workArea() + QStringLiteral("sub/|report.txt|1|compressed"));
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Unzipping report.txt")));
    // The last status text is empty, so the unzipping message does not stay up after the click.
    EXPECT_EQ(host.statusTexts.last(), QString());
    EXPECT_EQ(f->handleToAnIcon(), 0);  // no icon for a zip member
    EXPECT_EQ(host.pointer_, SearchHost::MousePointer::Default);
}

TEST_F(RowClickFixture, AMemberNamedOutsideTheWorkAreaIsSkippedWithTheHelpersBox) {
    cZipWork::loadZipMessages();  // as the start procedure does: a code without a text shows no box
    DialogService::instance().clearHistory();
    // The answer is queued before the click because the box comes up inside it.
    DialogService::instance().addAnswer(QStringLiteral("Specific Zipped Content: ../x.txt"), QStringLiteral("OK"));
    EXPECT_EQ(click(rowOf(QStringLiteral("x.txt"), 'Z')), QString());
    ASSERT_EQ(DialogService::instance().history().size(), 1);
    EXPECT_TRUE(DialogService::instance().history().first().contains(QStringLiteral("This file will be skipped")));
    // The work area is the ZipWorkArea folder of the workspace, so "../x.txt" would land one level
    // up, directly in the workspace.
    EXPECT_FALSE(QFileInfo::exists(ws.path() + QStringLiteral("/x.txt")));
    EXPECT_EQ(host.fileMenus.last(), QStringLiteral("||||1|compressed"));
}

TEST_F(RowClickFixture, CabinetMembersPlainFilesHeaderRowAndIcons) {
    // A cabinet member is not extracted: the archive path, "\" and its name.
    EXPECT_EQ(click(rowOf(QStringLiteral("cabnote.txt"), 'C')), text("set.cab") + QStringLiteral("\\cabnote.txt"));
    EXPECT_FALSE(QFileInfo::exists(workArea() + QStringLiteral("cabnote.txt")));

    // The header row selects the first data row.
    grid.current = 0;
    f->Shared_Click(QStringLiteral("cFoundFiles"), grid, QString());
    EXPECT_EQ(grid.current, 1);
    // Grid row 1 stands for position 0 of the set, and the set's current entry must move along
    // with the grid.
    EXPECT_EQ(f->filePointer(), f->usePointer(0));

    struct Case {
        const char* name;
        bool doIcons;
        bool icon;
    };
    // An icon needs both the setting and a file with content: "a.txt" with its 7 bytes gets one,
    // "empty.txt" gets none, and "a.txt" gets none once the setting is off.
    const Case cases[] = {{"a.txt", true, true}, {"empty.txt", true, false}, {"a.txt", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.doIcons = c.doIcons;
        // Clears the handle so that an icon from the case before cannot pass for this one.
        f->handleToAnIcon(0);
        EXPECT_EQ(click(rowOf(QString::fromLatin1(c.name), ' ')), text(c.name));
        EXPECT_EQ(f->handleToAnIcon() != 0, c.icon);
    }
    EXPECT_EQ(host.fileMenus.last(), QStringLiteral("|.txt|") + QString::fromUtf8(root) + QStringLiteral("/|a.txt|1|"));
}

TEST_F(RowClickFixture, ThumbnailsOnlyInTheThumbnailGroupAndUnlessSwitchedOff) {
    const int row = rowOf(QStringLiteral("a.txt"), ' ');
    struct Case {
        const char* group;
        const char* noThumbNails;
        bool asked;
    };
    // Only "True" switches the thumbnails off; a missing setting and "false" both leave them on.
    // In another group none is asked for even without the setting.
    const Case cases[] = {{"THUMBNAIL", nullptr, true}, {"THUMBNAIL", "True", false}, {"THUMBNAIL", "false", true},
                          {"FILETOOLS", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + (c.noThumbNails ? c.noThumbNails : "-"));
        host.thumbnails.clear();
        host.openGroupKey = QString::fromLatin1(c.group);
        // The services object is shared by the cases. Removing the setting first makes a null
        // entry mean "not set" and not "left from the case before", as the last case needs after
        // "false".
        services.settings.remove(QStringLiteral("NoThumbNails"));
        if (c.noThumbNails) services.settings.insert(QStringLiteral("NoThumbNails"), QString::fromLatin1(c.noThumbNails));
        click(row);
        EXPECT_EQ(host.thumbnails, c.asked ? QStringList{text("a.txt")} : QStringList{});
    }
}

TEST_F(TreeFixture, AClickWithoutAResultSetResetsTheFileMenu) {
    ClickGrid grid;
    // No search has run on this set, so the click finds no entries: the menu record carries -1
    // where a selected file has 1, and no file is selected.
    cFindFilesPtr f = make(QStringLiteral("m.cFindFiles"), 2);
    f->Shared_Click(QStringLiteral("cFoundFiles"), grid, QString());
    EXPECT_EQ(host.fileMenus, QStringList{QStringLiteral("||||-1|")});
    EXPECT_EQ(f->currentlySelectedFile(), QString());
    clearObj(f, QStringLiteral("TEST"));
}
