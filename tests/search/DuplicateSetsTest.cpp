// The duplicate set list: records, sorts, its cells and the multi-drive sub-list.
#include "SearchFixture.h"
#include "core/AppState.h"
#include "platform/ArchiveMaker.h"
#include "support/TestDir.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/MountTable.h"
#include "search/cDups.h"

namespace {

struct DupSetRow {
    const char* group;
    const char* name;
    qint64 count;
    qint64 total;
    qint32 type;
};

QString record(const DupSetRow& r, qint32 first) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|")
        .arg(QString::fromUtf8(r.group), QString::fromUtf8(r.name))
        .arg(r.count)
        .arg(r.total)
        .arg(r.type)
        .arg(first)
        .arg(first + 1);
}

struct MountsGuard {
    ~MountsGuard() { MountTable::setSource({}, {}); }
};

}

class DuplicateSetsFixture : public SearchFixture {
protected:
    std::unique_ptr<cDups> list(const std::vector<DupSetRow>& rows, qint16 option = 1) {
        auto d = std::make_unique<cDups>(services, host);
        d->iDup(std::max<qint32>(static_cast<qint32>(rows.size()) - 1, 0));
        d->redimDups();
        d->iDup(0);
        qint32 first = 0;
        for (const DupSetRow& r : rows) {
            d->passedFile(record(r, first));
            first += 2;
        }
        d->dupOption(option);
        d->colHeaders(QStringLiteral("#|File Name|Count|Size|Average File|File Type|loItem|hiItem"));
        d->iDup(static_cast<qint32>(rows.size()) - 1);
        d->redimPreserveDups();
        return d;
    }
    // One column of the grid in display order.
    static QStringList column(cDups& d, qint32 field) {
        QStringList out;
        for (qint32 r = 0; r < d.GetRecordCount(); ++r) out.append(d.GetData(field, r));
        return out;
    }
};

TEST_F(DuplicateSetsFixture, RecordsAndCells) {
    auto d = list({{"b", "report", 3, 3000, 1}, {"a", "data.", 0, 77, 2}, {"c", "x.tar.gz", 2, 2000001, 3}});
    ASSERT_EQ(d->dupItemsCount(), 3);
    const auto& sets = d->fullList();
    EXPECT_EQ(sets[0].extension, QString());
    EXPECT_EQ(sets[1].extension, QStringLiteral("."));
    EXPECT_EQ(sets[2].extension, QStringLiteral(".gz"));
    EXPECT_EQ(sets[1].averageSize, 77);  // no files: the total
    EXPECT_EQ(sets[2].averageSize, 1000001);  // rounded
    // Sorted by "File Name" (the file name) when built; "#" counts grid rows.
    EXPECT_EQ(column(*d, 1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(column(*d, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(*d, 2), (QStringList{"0", "3", "2"}));
    EXPECT_EQ(column(*d, 3), (QStringList{"77", "3,000", "2,000,001"}));
    // "Average File": the total over the count, or the total when there is no file.
    EXPECT_EQ(column(*d, 4), (QStringList{"77", "1,000", "1,000,001"}));
    EXPECT_EQ(d->GetData(-1, 0), QString());
    // Reading a cell leaves the current set alone.
    d->iDup(2);
    d->GetData(1, 0);
    EXPECT_EQ(d->groupBy(), QStringLiteral("c"));

    // A list built from no sets holds one empty record.
    auto none = std::make_unique<cDups>(services, host);
    none->iDup(0);
    none->redimDups();
    none->iDup(-1);
    none->redimPreserveDups();
    EXPECT_EQ(none->dupItemsCount(), 0);
    EXPECT_EQ(none->GetRecordCount(), 1);
}

TEST_F(DuplicateSetsFixture, SortRequests) {
    auto d = list({{"b", "y", 3, 300, 1}, {"a", "z", 2, 900, 2}, {"c", "x", 4, 100, 3}});
    struct Step {
        const char* column;
        qint32 order;
        qint32 lastOrder;
        QStringList groups;  // display order
    };
    const Step steps[] = {
        {"Size", 2, 1, {"c", "b", "a"}},      // another column: ascending whatever was asked
        {"Size", 1, 2, {"a", "b", "c"}},      // the same column and order again: flipped
        {"Size", 0, 1, {"c", "b", "a"}},      // order 0: ascending
        {"Count", 1, 1, {"a", "b", "c"}},
        {"File Name", 1, 1, {"c", "b", "a"}},  // by the first file's name
        {"Folder Path", 1, 1, {"c", "b", "a"}},  // sorts nothing
    };
    for (const Step& s : steps) {
        d->processSortRequest(QString::fromUtf8(s.column), s.order);
        EXPECT_EQ(d->lastSortOrder(), s.lastOrder) << s.column;
        EXPECT_EQ(column(*d, 1), s.groups) << s.column << " " << s.order;
    }
    // After "Folder Path" the sub-list rebuild sorts the list in view by group key.
    d->createSubSetArray();
    EXPECT_EQ(column(*d, 1), (QStringList{"a", "b", "c"}));
    // Averages that show alike ("3") still sort by their value: 13 over 4 before 10 over 3.
    auto averages = list({{"a", "p", 3, 10, 1}, {"b", "q", 4, 13, 1}});
    EXPECT_EQ(column(*averages, 4), (QStringList{"3", "3"}));
    averages->processSortRequest(QStringLiteral("Average File"), 1);
    EXPECT_EQ(column(*averages, 1), (QStringList{"b", "a"}));
    averages->processSortRequest(QStringLiteral("Average File"), 1);
    EXPECT_EQ(column(*averages, 1), (QStringList{"a", "b"}));
    // After a "File Name" sort (by the first file's name) the rebuild orders by the group key.
    d->processSortRequest(QStringLiteral("File Name"), 1);
    EXPECT_EQ(column(*d, 1), (QStringList{"c", "b", "a"}));
    d->createSubSetArray();
    EXPECT_EQ(column(*d, 1), (QStringList{"a", "b", "c"}));
    // An unknown column is reported and kept as the last sort.
    TestEnv::answer(QStringLiteral("Col: Nothing not programmed"), QStringLiteral("Ignore"));
    d->processSortRequest(QStringLiteral("Nothing"), 1);
    EXPECT_EQ(d->lastSortColumn(), QStringLiteral("Nothing"));
}

TEST_F(DuplicateSetsFixture, DrivesOfSets) {
    MountsGuard guard;
    const QByteArray table =
        "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "21 20 8:2 / /mnt/c rw - ext4 /dev/sda2 rw\n"
        "22 20 8:3 / /mnt/d rw - ext4 /dev/sda3 rw\n"
        "23 20 8:4 / /mnt/e rw - ext4 /dev/sda4 rw\n"
        "24 21 8:5 / /mnt/c/in rw - ext4 /dev/sda5 rw\n";
    MountTable::setSource([table] { return table; }, [](quint32, quint32) { return false; });
    ff = make(QStringLiteral("m.cFindFiles"), 1);
    ff->acceptSearchSpecs(QString(), QString(), -1, -1, QString(), 0, {}, QString(), 1, QString(), QString(), QString(),
                          false, false, false, false, false);
    fill(*ff, {entry(QStringLiteral("a.txt"), QStringLiteral("/mnt/c/a/")),
               entry(QStringLiteral("a.txt"), QStringLiteral("/mnt/c/b/")),
               entry(QStringLiteral("five.txt"), QStringLiteral("/mnt/c/in/")),
               entry(QStringLiteral("five.txt"), QStringLiteral("/mnt/c/z/")),
               entry(QStringLiteral("one.txt"), QStringLiteral("/mnt/c/x/")),
               entry(QStringLiteral("one.txt"), QStringLiteral("/mnt/d/")),
               entry(QStringLiteral("two.txt"), QStringLiteral("/mnt/d/y/")),
               entry(QStringLiteral("two.txt"), QStringLiteral("/mnt/e/")),
               entry(QStringLiteral("three.txt"), QStringLiteral("/mnt/c/")),
               entry(QStringLiteral("three.txt"), QStringLiteral("/mnt/cc/"))});  // not below /mnt/c: on "/"
    cFindFilesTestPeer::createDuplicatesArray(*ff);
    cDups* d = ff->dupsList();
    ASSERT_NE(d, nullptr);
    // All copies of the first set on one drive: no drive, the full list stays in view.
    EXPECT_EQ(ff->findAllDrives(1), QString());
    EXPECT_FALSE(d->MultipleDriveSearch());
    // The list's elements in name order: a, five, one, three, two; drives in the order met, the
    // longest mount point that holds the path.
    EXPECT_EQ(ff->findAllDrives(d->dupItemsCount()), QStringLiteral("/mnt/c/in|/mnt/c|/mnt/d|/|/mnt/e|"));
    EXPECT_TRUE(d->MultipleDriveSearch());
    EXPECT_EQ(d->GetRecordCount(), 4);
    QStringList multi;
    for (const cDups::Set& s : d->fullList())
        if (s.multipleDrives) multi.append(s.groupBy);
    EXPECT_EQ(multi, (QStringList{"five.txt", "one.txt", "three.txt", "two.txt"}));
}

// The saved results file read back: rows cut at commas and unquoted, fresh facts, sets by the
// saved criterion.
class DuplicateSetsReloadFixture : public SearchFixture {
protected:
    void write(const QByteArray& bytes) {
        const QString path = AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT");
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A row as the export writes it: a plain file's folder carries the closing comma.
    QByteArray row(int set, const QByteArray& name, const QByteArray& folder, const QByteArray& member = QByteArray()) const {
        const QByteArray f = member.isEmpty() ? folder + "," : folder;
        return QByteArray::number(set) + ",\"" + name + "\",\"" + f + "\"" + (member.isEmpty() ? "" : ",\"" + member + "\"") + "\r\n";
    }
    // The sets as "name@folder" lists, in the list's element order.
    QStringList reload() {
        ff = make(QStringLiteral("m.cFindFiles"));
        ff->doReload();
        QStringList out;
        cDups* d = ff->dupsList();
        if (!d) return out;
        for (const cDups::Set& s : d->fullList()) {
            if (s.groupBy.isEmpty() && s.fileCount == 0) continue;
            QStringList names;
            for (qint32 q = s.loItem; q <= s.hiItem; ++q) {
                ff->filePointer(ff->usePointer(q));
                names << ff->fileName() + QLatin1Char('@') + ff->FilePath().remove(dir.path());
            }
            names.sort();
            out << names.join(QLatin1Char(' '));
        }
        out.sort();
        return out;
    }
    TestDir dir;
};

TEST_F(DuplicateSetsReloadFixture, SavedFilesTable) {
    dir.file("p/a.txt", "one");
    dir.file("q/a.txt", "one");
    dir.file("p/b.txt", "two!");
    dir.file("q/b.txt", "two!");
    dir.file("r/c,d.txt", "comma");
    dir.file("s/c,d.txt", "comma");
    dir.file("t/kept.txt", "12345");
    dir.file("u/a.txt", "xyz");
    dir.file("v/a.txt", "xyz");
    dir.folder("z");
    ASSERT_TRUE(ArchiveMaker::writeZip(dir.path("z/arch.zip"), {{"in/kept.txt", "12345"}}));
    const QByteArray root = dir.path().toUtf8() + "/";
    const QByteArray head = "\"Dup Set\",\"File Name\",\"Folder Path\",\"ZipHolder\"\r\n";
    struct Case {
        const char* name;
        QByteArray body;
        QStringList sets;
        qint32 entries;
    };
    const Case cases[] = {
        {"two sets, content", "3\r\n" + head + row(1, "a.txt", root + "p/") + row(1, "a.txt", root + "q/") +
                                  row(2, "b.txt", root + "p/") + row(2, "b.txt", root + "q/") + "\r\n",
         {"a.txt@/p/ a.txt@/q/", "b.txt@/p/ b.txt@/q/"}, 4},
        {"no closing line: the last row is not read", "3\r\n" + head + row(1, "a.txt", root + "p/") +
                                                          row(1, "a.txt", root + "q/") + row(1, "b.txt", root + "q/"),
         {"a.txt@/p/ a.txt@/q/"}, 2},
        {"exact duplicates sharing a name stay apart by set", "2\n" + head + row(1, "a.txt", root + "p/") +
                                                                  row(1, "a.txt", root + "q/") + row(2, "a.txt", root + "u/") +
                                                                  row(2, "a.txt", root + "v/") + "\n",
         {"a.txt@/p/ a.txt@/q/", "a.txt@/u/ a.txt@/v/"}, 4},
        {"a comma in a name", "3\r\n" + head + row(4, "c%2Cd.txt", root + "r/") + row(4, "c%2Cd.txt", root + "s/") + "\r\n",
         {"c,d.txt@/r/ c,d.txt@/s/"}, 2},
        {"an archive member and a file", "3\r\n" + head + row(5, "kept.txt", root + "t/") +
                                             row(5, "kept.txt", root + "z/arch.zip\\", "in/kept.txt") + "\r\n",
         {"kept.txt@/t/ kept.txt@/z/arch.zip\\"}, 2},
        {"a gone file leaves its set of one", "3\r\n" + head + row(6, "gone.txt", root + "p/") + row(6, "a.txt", root + "p/") +
                                                  "\r\n",
         {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.body);
        if (ff) clearObj(ff, QStringLiteral("TEST"));
        EXPECT_EQ(reload(), c.sets);
        EXPECT_EQ(ff->filesFound(), c.entries);
    }
    // The member's facts come from its archive.
    write("3\r\n" + head + row(5, "kept.txt", root + "t/") + row(5, "kept.txt", root + "z/arch.zip\\", "in/kept.txt") + "\r\n");
    clearObj(ff, QStringLiteral("TEST"));
    reload();
    EXPECT_EQ(ff->fileSizeTotal(), 10);
    EXPECT_TRUE(ff->oneOrMoreZips());
}

TEST_F(DuplicateSetsReloadFixture, BadFiles) {
    // No data row: the display is told there is nothing.
    write("3\r\n\"Dup Set\"\r\n\r\n");
    reload();
    EXPECT_EQ(host.displayed, (QList<qint32>{0}));
    clearObj(ff, QStringLiteral("TEST"));
    // Line 1 not a number: reported; Ignore goes on with criterion 0, which forms no set.
    write("three\r\nheader\r\n1,\"a.txt\",\"/x/,\"\r\n1,\"a.txt\",\"/y/,\"\r\n\r\n");
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    EXPECT_EQ(reload(), QStringList());
    EXPECT_EQ(ff->reloadedCriterion(), 0);
    clearObj(ff, QStringLiteral("TEST"));
    // A short row is reported and read with its fields empty.
    write("3\r\nheader\r\n1,\"a.txt\"\r\n\r\n");
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    reload();
    EXPECT_EQ(ff->filesFound(), 1);
    clearObj(ff, QStringLiteral("TEST"));
    // A missing file is reported through the convention.
    QFile::remove(AppState::workspaceFolder + QStringLiteral("/DupSave/DUPSAVE.DAT"));
    TestEnv::answer(QStringLiteral("An error has occurred"), QStringLiteral("Ignore"));
    reload();
    EXPECT_EQ(ff->filesFound(), 0);
}
