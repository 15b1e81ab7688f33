#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <initializer_list>
#include <span>

// What the search's result grid shows in a column; side-record columns add their place to a base.
namespace ResultField {
enum Code : qint32 {
    NoColumn = 0,
    RowNumber, FileNameColumn, FolderPathColumn, HiddenFileName, ZipHolder, FileType, ExtensionColumn, DupSetColumn,
    SizeColumn, ModifiedColumn, AccessedColumn, CreatedColumn, AttributesColumn, Compressed, OwnerColumn, AccessedBy,
    NtOwnerColumn, Zipped,
    VersionColumn = 100,  // + place 1..15; 116 the time stamp
    CompanyColumn = VersionColumn + 3,  // shown before the version block
    ShortcutColumn = 200,  // + place 1..11
    DocumentColumn = 300,  // + field 1..35
};
}

// One column the program's grids know, keyed by the exact text of its header cell. The header
// is also the name of its stored width ("colWidth:" + header), of its sort and of its export
// field, so every grid showing a "Size" column lays it out, sorts it and exports it alike.
//
// Adding a column is adding its entry to the table in GridColumn.cpp, and besides it:
// - a new ResultField code: its cell in the switch of cFindFiles::cellText
//   (search/cFindFilesGrid.cpp), and in cFindFiles::cellBytes there when the exports may read
//   it as bytes (a code cellBytes leaves out is read through cellText);
// - a new sort code: its keys in keysOf, and its record array in arrayOf when it lies outside
//   the ranges there (search/cFindFilesSort.cpp);
// - a header that names a Windows facility: an "=original<TAB>shown" line of the string table
//   (resources/text/stringtable.txt); the grids show that wording and the exports write it;
// - the export catalogue is fixed (an exported entry's place among the exported ones is its
//   field index), so a new column is not exported; a field computed per file has its value by
//   that index in `computed` (files/export/cExportRows.cpp);
// - a grid that shows it: the pane's ColumnList (below).
struct GridColumn {
    // What the layout table does with the column; Unlisted is a header it does not know.
    enum class Layout : quint8 { Unlisted, Apply, Nothing, Hide };
    // The export field's type. None is no field (an export reports such a header); Internal is a
    // helper column an export passes over quietly.
    enum class ExportType : quint8 { None, Internal, String, Boolean, Currency, DateVal, Long };
    // The heading an export offers a field under; NotOffered fields come only from a grid.
    enum class ExportGroup : quint8 { NotOffered, FileFields, Version, Office, Link };

    const char16_t* header = u"";
    Layout layout = Layout::Unlisted;
    qint16 width = -1;  // twips; -1 sets no width and reads no stored width
    qint8 alignment = 0;  // the grid's alignment code; 0 leaves it
    qint8 dataType = 0;   // the grid's data type code; 0 leaves it
    const char16_t* format = nullptr;  // nullptr leaves it
    qint32 resultField = ResultField::NoColumn;
    qint32 sortCode = 0;  // the result set's sort key; 0 sorts nothing
    ExportType exportType = ExportType::None;
    ExportGroup exportGroup = ExportGroup::NotOffered;

    QString headerText() const { return QString::fromUtf16(header); }
    bool exported() const { return exportType != ExportType::None && exportType != ExportType::Internal; }

    // Every entry. An exported entry's place among the exported ones is its export catalogue
    // index; a header may occur again only as a later catalogue place, never found by name.
    static std::span<const GridColumn> table();
    // The first entry of that header (exact, case-sensitive), or nullptr.
    static const GridColumn* find(const QString& header);

    // The entry that shows a result field, or nullptr.
    static const GridColumn* ofField(qint32 field);

    // Builders for the table's entries.
    constexpr GridColumn laid(int twips, int align, int type, const char16_t* fmt = nullptr) const {
        GridColumn c = *this;
        c.layout = Layout::Apply;
        c.width = static_cast<qint16>(twips);
        c.alignment = static_cast<qint8>(align);
        c.dataType = static_cast<qint8>(type);
        c.format = fmt;
        return c;
    }
    constexpr GridColumn setsNothing() const {
        GridColumn c = *this;
        c.layout = Layout::Nothing;
        return c;
    }
    constexpr GridColumn hidden() const {
        GridColumn c = *this;
        c.layout = Layout::Hide;
        return c;
    }
    constexpr GridColumn shows(qint32 field) const {
        GridColumn c = *this;
        c.resultField = field;
        return c;
    }
    constexpr GridColumn sorts(qint32 code) const {
        GridColumn c = *this;
        c.sortCode = code;
        return c;
    }
    constexpr GridColumn exports(ExportType type, ExportGroup group = ExportGroup::NotOffered) const {
        GridColumn c = *this;
        c.exportType = type;
        c.exportGroup = group;
        return c;
    }
};

// A grid's headers in order, named by the table: what a result set is given as its columns
// ("#|File Name|...") or a grid filled by rows takes as its header row ("#<TAB>File Name<TAB>...").
// Panes put their lists together here, so no pane writes a header text or counts its columns.
class ColumnList {
public:
    ColumnList() = default;
    // The headers of the entries showing these result fields.
    ColumnList(std::initializer_list<qint32> fields);

    // The string table's file list that most result grids start from: "#|File Name|...|Attributes"
    // with "Compressed" after "File Name" when the list holds archive members.
    static ColumnList files(bool archiveMembers);
    // Its tail, from the column after "File Name".
    static ColumnList filesTail(bool archiveMembers);
    // The files of one folder: the file list without its folder and archive columns.
    static ColumnList folderFiles();
    // The header row a file grid shows before its first listing: the files of one folder
    // without their extension.
    static ColumnList placeholderFiles();
    // An export group's entries in table order: the version block, the document properties or
    // the shortcut fields.
    static ColumnList group(GridColumn::ExportGroup group);

    ColumnList& add(qint32 field);
    ColumnList& add(const ColumnList& more);
    // "NT Owner" when `shown`; by default when the session options show file owners.
    ColumnList& ntOwner(bool shown = ntOwnerShown());
    // NetWare's "Owner" and "Accessed By" when `shown`.
    ColumnList& netwareOwners(bool shown);
    static bool ntOwnerShown();

    int count() const { return static_cast<int>(m_headers.size()); }
    const QStringList& headers() const { return m_headers; }
    // "#|File Name|..."
    QString joined() const;
    // "#<TAB>File Name<TAB>..."
    QString headerRow() const;

private:
    // A "|"-separated list of the string table.
    static ColumnList fromText(int textNumber);

    QStringList m_headers;
};
