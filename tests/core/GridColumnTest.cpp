#include "core/GridColumn.h"
#include <gtest/gtest.h>
#include <QSet>
#include <QString>
#include <QStringList>

// Every column of the file lists the result panes start from (and the owner columns they
// append) is laid out with a stored width, shown by the result grid, sortable and exported: a
// header missing from one reader would give empty cells, a "not programmed" sort or export box,
// or a column without its remembered width.
TEST(GridColumn, FileListColumnsAreKnownToEveryReader) {
    const QString full = ColumnList::files(true).joined();
    const QString plain = ColumnList::files(false).joined();
    ASSERT_FALSE(full.isEmpty());
    ASSERT_FALSE(plain.isEmpty());
    const QString head = QStringLiteral("#|File Name|");
    ASSERT_TRUE(full.startsWith(head) && plain.startsWith(head));
    EXPECT_EQ(ColumnList::filesTail(true).joined(), full.mid(head.size()));
    EXPECT_EQ(ColumnList::filesTail(false).joined(), plain.mid(head.size()));
    EXPECT_EQ(full.split(QLatin1Char('|')).size(), plain.split(QLatin1Char('|')).size() + 1);

    QStringList headers = full.split(QLatin1Char('|'));
    headers << QStringLiteral("NT Owner") << QStringLiteral("Owner") << QStringLiteral("Accessed By");
    for (const QString& h : headers) {
        const GridColumn* c = GridColumn::find(h);
        ASSERT_NE(c, nullptr) << h.toStdString();
        EXPECT_EQ(c->layout, GridColumn::Layout::Apply) << h.toStdString();
        EXPECT_GT(c->width, 0) << h.toStdString();
        EXPECT_NE(c->resultField, ResultField::NoColumn) << h.toStdString();
        if (h != QLatin1String("#")) EXPECT_NE(c->sortCode, 0) << h.toStdString();
        if (h != QLatin1String("Owner") && h != QLatin1String("Accessed By")) EXPECT_TRUE(c->exported()) << h.toStdString();
    }
}

// A header met again is only a later export catalogue place of an exported column, so what the
// readers find by name is always its first, complete entry; no two columns show the same field.
TEST(GridColumn, RepeatedHeadersOnlyKeepCataloguePlaces) {
    QSet<QString> seen;
    QSet<qint32> fields;
    for (const GridColumn& c : GridColumn::table()) {
        const QString h = c.headerText();
        if (seen.contains(h)) {
            EXPECT_TRUE(c.exported()) << h.toStdString();
            EXPECT_EQ(c.layout, GridColumn::Layout::Unlisted) << h.toStdString();
            EXPECT_EQ(c.resultField, ResultField::NoColumn) << h.toStdString();
            EXPECT_EQ(c.sortCode, 0) << h.toStdString();
            EXPECT_TRUE(GridColumn::find(h)->exported()) << h.toStdString();
            continue;
        }
        seen.insert(h);
        EXPECT_EQ(GridColumn::find(h), &c) << h.toStdString();
        if (c.resultField == ResultField::NoColumn) continue;
        EXPECT_FALSE(fields.contains(c.resultField)) << h.toStdString();
        fields.insert(c.resultField);
    }
    EXPECT_EQ(GridColumn::find(QStringLiteral("size")), nullptr);
}

// Lists named by field read as the panes' headers are written: the file list with and without
// archive members (11 and 10 columns), one folder's files with both owner kinds, the header a file
// grid shows before its first listing, and the saved duplicates' list.
TEST(GridColumn, ColumnListsNameTheirHeaders) {
    using namespace ResultField;
    EXPECT_EQ(ColumnList::files(false).count(), 10);
    EXPECT_EQ(ColumnList::files(true).count(), 11);
    struct Case {
        ColumnList list;
        const char* joined;
    };
    const Case cases[] = {
        {ColumnList::folderFiles().netwareOwners(true).ntOwner(true),
         "#|File Name|Extension|File Type|Size|Modified|Accessed|Created|Attributes|Owner|Accessed By|NT Owner"},
        {ColumnList::folderFiles().netwareOwners(false).ntOwner(false),
         "#|File Name|Extension|File Type|Size|Modified|Accessed|Created|Attributes"},
        {ColumnList::placeholderFiles(), "#|File Name|Size|File Type|Modified|Accessed|Created|Attributes"},
        {ColumnList{RowNumber, DupSetColumn, FileNameColumn, FolderPathColumn, ZipHolder}, "#|Dup Set|File Name|Folder Path|ZipHolder"},
        {ColumnList::group(GridColumn::ExportGroup::Link),
         "Link Type|Resolved|Link Description|Target|Target Type|Starting Folder|Window Style|Hot Key|Icon File|Command Line|PIDL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.joined(), QString::fromLatin1(c.joined));
        EXPECT_EQ(c.list.count(), QString::fromLatin1(c.joined).count(QLatin1Char('|')) + 1) << c.joined;
    }
    EXPECT_EQ(ColumnList::placeholderFiles().headerRow(), QStringLiteral("#\tFile Name\tSize\tFile Type\tModified\tAccessed\tCreated\tAttributes"));
}
