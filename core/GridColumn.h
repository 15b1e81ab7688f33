#pragma once
#include <QString>
#include <QtGlobal>
#include <span>

// What the search's result grid shows in a column; side-record columns add their place to a base.
namespace ResultField {
enum Code : qint32 {
    NoColumn = 0,
    RowNumber, FileNameColumn, FolderPathColumn, HiddenFileName, ZipHolder, FileType, ExtensionColumn, DupSetColumn,
    SizeColumn, ModifiedColumn, AccessedColumn, CreatedColumn, AttributesColumn, Compressed, OwnerColumn, AccessedBy,
    NtOwnerColumn, Zipped,
    VersionColumn = 100,  // + place 1..15; 116 the time stamp
    ShortcutColumn = 200,  // + place 1..11
    DocumentColumn = 300,  // + field 1..35
};
}

// One column the program's grids know, keyed by the exact text of its header cell. The header
// is also the name of its stored width ("colWidth:" + header), of its sort and of its export
// field, so every grid showing a "Size" column lays it out, sorts it and exports it alike.
// The table is fixed; adding a column is adding one entry.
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

    // The string table's file lists that most result grids start from: "#|File Name|..." with
    // "Compressed" after "File Name" when the list holds archive members, and its tail from the
    // column after "File Name".
    static QString fileList(bool archiveMembers);
    static QString fileListTail(bool archiveMembers);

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
