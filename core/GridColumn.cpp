#include "core/GridColumn.h"
#include "core/ProcessContext.h"
#include "core/StringTable.h"
#include "core/cSessionOptions.h"
#include <QHash>

namespace GridColumnTable {
namespace R = ResultField;
using E = GridColumn::ExportType;
using G = GridColumn::ExportGroup;

// The grid's alignment codes and data type codes (VARIANT type numbers).
constexpr int Leave = 0, Left = 1, Centre = 4, Right = 7;
constexpr int Int32 = 3, Date = 7, Text = 8, Boolean = 11, Decimal = 14, Int64 = 20;

constexpr GridColumn col(const char16_t* header) {
    GridColumn c;
    c.header = header;
    return c;
}

// A repeated header stands for its first entry everywhere; a repeat only keeps a later
// catalogue place numbered.
constexpr GridColumn kColumns[] = {
    // Exported fields, in the catalogue's order.
    col(u"File Name").laid(2000, Left, Text).shows(R::FileNameColumn).sorts(1).exports(E::String, G::FileFields),
    col(u"Folder Path").laid(4000, Left, Text).shows(R::FolderPathColumn).sorts(2).exports(E::String, G::FileFields),
    col(u"Compressed").laid(900, Left, Text).shows(R::Compressed).sorts(9).exports(E::Boolean, G::FileFields),
    col(u"Extension").laid(900, Left, Text).shows(R::ExtensionColumn).sorts(504).exports(E::String, G::FileFields),
    col(u"Size").laid(1100, Right, Int64, u"#,##0").shows(R::SizeColumn).sorts(4).exports(E::Currency, G::FileFields),
    col(u"File Type").laid(2000, Left, Text).shows(R::FileType).sorts(503).exports(E::String, G::FileFields),
    col(u"Modified").laid(1800, Left, Date).shows(R::ModifiedColumn).sorts(5).exports(E::DateVal, G::FileFields),
    col(u"Accessed").laid(1800, Left, Date).shows(R::AccessedColumn).sorts(6).exports(E::DateVal, G::FileFields),
    col(u"Created").laid(1800, Left, Date).shows(R::CreatedColumn).sorts(7).exports(E::DateVal, G::FileFields),
    col(u"Attributes").laid(900, Left, Text).shows(R::AttributesColumn).sorts(8).exports(E::String, G::FileFields),
    col(u"Compressed").exports(E::String),  // 10: a repeat, never found by name
    col(u"NT Owner").laid(1300, Left, Text).shows(R::NtOwnerColumn).sorts(500).exports(E::String, G::FileFields),
    col(u"Dup Set").laid(900, Right, Int32, u"#,##0").shows(R::DupSetColumn).sorts(11).exports(E::Long, G::FileFields),
    col(u"ZipHolder").shows(R::ZipHolder).exports(E::String, G::FileFields),
    // The version block.
    col(u"File Version").laid(1800, Left, Text).shows(R::VersionColumn + 2).sorts(201).exports(E::String, G::Version),
    col(u"Description").laid(1800, Left, Text).shows(R::VersionColumn + 1).sorts(200).exports(E::String, G::Version),
    col(u"Copyright").laid(1800, Left, Text).shows(R::VersionColumn + 4).sorts(203).exports(E::String, G::Version),
    col(u"Trademarks").laid(1800, Left, Text).shows(R::VersionColumn + 5).sorts(204).exports(E::String, G::Version),
    col(u"Environment").laid(1800, Left, Text).shows(R::VersionColumn + 6).sorts(205).exports(E::String, G::Version),
    col(u"EXE Name").laid(1800, Left, Text).shows(R::VersionColumn + 7).sorts(206).exports(E::String, G::Version),
    col(u"EXE Type").laid(1800, Left, Text).shows(R::VersionColumn + 8).sorts(207).exports(E::String, G::Version),
    col(u"Internal Name").laid(1800, Left, Text).shows(R::VersionColumn + 9).sorts(208).exports(E::String, G::Version),
    col(u"Orig. File Name").laid(1800, Left, Text).shows(R::VersionColumn + 10).sorts(209).exports(E::String, G::Version),
    col(u"Private Build").laid(1800, Left, Text).shows(R::VersionColumn + 11).sorts(210).exports(E::String, G::Version),
    col(u"Product Name").laid(1800, Left, Text).shows(R::VersionColumn + 12).sorts(211).exports(E::String, G::Version),
    col(u"Product Version").laid(1800, Left, Text).shows(R::VersionColumn + 13).sorts(212).exports(E::String, G::Version),
    col(u"Special Build").laid(1800, Left, Text).shows(R::VersionColumn + 14).sorts(213).exports(E::String, G::Version),
    col(u"Comments").laid(1800, Left, Text).shows(R::VersionColumn + 15).sorts(214).exports(E::String, G::Version),
    col(u"Time Stamp").laid(1800, Left, Date).shows(R::VersionColumn + 16).sorts(215).exports(E::DateVal, G::Version),
    // Document properties.
    col(u"Doc App Name").laid(1800, Left, Text).shows(R::DocumentColumn + 1).sorts(300).exports(E::String, G::Office),
    col(u"Doc Name").laid(1800, Left, Text).shows(R::DocumentColumn + 2).sorts(301).exports(E::String, G::Office),
    col(u"Doc Title").laid(1800, Left, Text).shows(R::DocumentColumn + 3).sorts(302).exports(E::String, G::Office),
    col(u"Doc Author").laid(1800, Left, Text).shows(R::DocumentColumn + 4).sorts(303).exports(E::String, G::Office),
    col(u"Doc Comments").laid(1800, Left, Text).shows(R::DocumentColumn + 5).sorts(304).exports(E::String, G::Office),
    col(u"Doc Subject").laid(1800, Left, Text).shows(R::DocumentColumn + 6).sorts(305).exports(E::String, G::Office),
    col(u"Doc Category").laid(1800, Right, Text).shows(R::DocumentColumn + 7).sorts(306).exports(E::String, G::Office),
    col(u"Doc Date Created").laid(1800, Left, Date).shows(R::DocumentColumn + 26).sorts(323).exports(E::DateVal, G::Office),
    col(u"Doc Last Printed").laid(1800, Left, Date).shows(R::DocumentColumn + 27).sorts(324).exports(E::DateVal, G::Office),
    col(u"Doc Last Save").laid(1800, Left, Date).shows(R::DocumentColumn + 28).sorts(325).exports(E::DateVal, G::Office),
    col(u"Doc Editing Time").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 29).sorts(326).exports(E::Long, G::Office),
    col(u"Doc Version").laid(1800, Left, Text).shows(R::DocumentColumn + 30).sorts(327).exports(E::String, G::Office),
    col(u"Doc Revision").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 31).sorts(328).exports(E::Long, G::Office),
    col(u"Doc Company").laid(1800, Left, Text).shows(R::DocumentColumn + 8).sorts(307).exports(E::String, G::Office),
    col(u"Doc Manager").laid(1800, Left, Text).shows(R::DocumentColumn + 9).sorts(308).exports(E::String, G::Office),
    col(u"Doc CLSID").laid(1800, Left, Text).shows(R::DocumentColumn + 10).sorts(309).exports(E::String, G::Office),
    col(u"Doc Program ID").laid(1800, Left, Text).shows(R::DocumentColumn + 11).sorts(310).exports(E::String, G::Office),
    col(u"Doc Word Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 14).sorts(311).exports(E::Long, G::Office),
    col(u"Doc Page Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 15).sorts(312).exports(E::Long, G::Office),
    col(u"Doc Para Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 16).sorts(313).exports(E::Long, G::Office),
    col(u"Doc Line Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 17).sorts(314).exports(E::Long, G::Office),
    col(u"Doc Char Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 18).sorts(315).exports(E::Long, G::Office),
    col(u"Doc Count/w Spaces").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 19).sorts(316).exports(E::Long, G::Office),
    col(u"Doc Byte Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 20).sorts(317).exports(E::Long, G::Office),
    col(u"Doc Slide Count").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 21).sorts(318).exports(E::Long, G::Office),
    col(u"Doc Hidden Slides").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 23).sorts(320).exports(E::Long, G::Office),
    col(u"Doc Presentation Notes").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 22).sorts(319).exports(E::Long, G::Office),
    col(u"Doc Presentation Format").laid(1800, Left, Text).shows(R::DocumentColumn + 33).sorts(330).exports(E::String, G::Office),
    col(u"Doc Media Clips").laid(1800, Right, Int32, u"#,##0").shows(R::DocumentColumn + 24).sorts(321).exports(E::Long, G::Office),
    col(u"Doc Edited By").laid(1800, Left, Text).shows(R::DocumentColumn + 25).sorts(322).exports(E::String, G::Office),
    col(u"Doc Template Name").laid(1800, Left, Text).shows(R::DocumentColumn + 32).sorts(329).exports(E::String, G::Office),
    col(u"Macros").laid(800, Centre, Boolean).shows(R::DocumentColumn + 35).sorts(332).exports(E::Boolean, G::Office),
    // Shortcuts.
    col(u"Link Type").laid(1800, Left, Text).shows(R::ShortcutColumn + 2).sorts(410).exports(E::String, G::Link),
    col(u"Resolved").laid(1800, Left, Text).shows(R::ShortcutColumn + 1).sorts(400).exports(E::String, G::Link),
    col(u"Link Description").laid(1800, Left, Text).shows(R::ShortcutColumn + 9).sorts(401).exports(E::String, G::Link),
    col(u"Target").laid(1800, Left, Text).shows(R::ShortcutColumn + 3).sorts(402).exports(E::String, G::Link),
    col(u"Target Type").laid(1800, Left, Text).shows(R::ShortcutColumn + 4).sorts(403).exports(E::String, G::Link),
    col(u"Starting Folder").laid(1800, Left, Text).shows(R::ShortcutColumn + 5).sorts(404).exports(E::String, G::Link),
    col(u"Window Style").laid(1800, Left, Text).shows(R::ShortcutColumn + 8).sorts(405).exports(E::String, G::Link),
    col(u"Hot Key").laid(1800, Left, Text).shows(R::ShortcutColumn + 10).sorts(406).exports(E::String, G::Link),
    col(u"Icon File").laid(1800, Left, Text).shows(R::ShortcutColumn + 7).sorts(407).exports(E::String, G::Link),
    col(u"Command Line").laid(1800, Left, Text).shows(R::ShortcutColumn + 6).sorts(408).exports(E::String, G::Link),
    col(u"PIDL").laid(1800, Left, Text).shows(R::ShortcutColumn + 11).sorts(409).exports(E::String, G::Link),
    // Columns of other result grids, exported from a grid but never offered as additional fields.
    col(u"Count").laid(1100, Right, Int32, u"#,##0").exports(E::Long),
    col(u"Size").exports(E::Currency),  // 73: a repeat, never found by name
    col(u"Each File").laid(1100, Right, Int64, u"#,##0").exports(E::Currency),
    col(u"Average File").laid(1100, Right, Int64, u"#,##0").exports(E::Currency),
    col(u"Field Type").exports(E::String),
    col(u"#").laid(500, Centre, Int32, u"#,##0").shows(R::RowNumber).exports(E::Long),
    col(u"Extension").exports(E::String),  // 78: a repeat, never found by name
    col(u"Files").laid(900, Right, Int32, u"#,##0").exports(E::Long),
    col(u"Size").exports(E::Currency),  // 80: a repeat, never found by name
    col(u"Type").laid(2000, Left, Text).exports(E::String),
    col(u"Folder Name").exports(E::String),
    col(u"Map Path").setsNothing().exports(E::String),
    col(u"File Count").laid(900, Right, Int32, u"#,##0").exports(E::Long),
    col(u"Files Size").laid(1100, Right, Int32, u"#,##0").exports(E::Currency),
    col(u"Nested Files").laid(1800, Right, Int32, u"#,##0").exports(E::Long),
    col(u"Nested Size").laid(1800, Right, Int32, u"#,##0").exports(E::Currency),
    // Columns no export knows.
    col(u"Accessed By").laid(800, Left, Text).shows(R::AccessedBy).sorts(502),
    col(u"All").laid(800, Centre, Boolean),
    col(u"Actual Size").laid(1100, Right, Int64, u"#,##0"),
    col(u"Application Functions").laid(4800, Left, Text),
    col(u"Associated With").laid(3500, Left, Text),
    col(u"Base Name").laid(1400, Left, Text),
    col(u"Cautions").laid(1400, Left, Text),
    col(u"Company").laid(1800, Left, Text).shows(R::VersionColumn + 3).sorts(202),
    col(u"Date Created").laid(1200, Left, Date),
    col(u"Dependent").laid(1100, Left, Text),
    col(u"Display Name").laid(2500, Left, Text),
    col(u"Display Version").laid(1500, Left, Text),
    col(u"Duplicate").laid(900, Centre, Boolean),
    col(u"Enabled").laid(800, Centre, Boolean),
    col(u"Executable").laid(2500, Left, Text),
    col(u"Field Name").laid(1800, Left, Text),
    col(u"File Array").setsNothing().exports(E::Internal),
    col(u"File Date").laid(1200, Left, Date),
    col(u"File Exists").laid(1100, Left, Text),
    col(u"Files Affected").laid(1100, Right, Int32, u"#,##0"),
    col(u"Folder").laid(1800, Left, Text),
    col(u"Folder Name (Note: Sub Folders Are Not Excluded Unless Listed)").laid(3800, Left, Text),
    col(u"Folders").laid(3500, Left, Text),
    col(u"Function").laid(1500, Right, Text),
    col(u"HIDDENFILENAME").hidden().shows(R::HiddenFileName).exports(E::Internal),
    col(u"H E X   V A L U E S").laid(2000, Left, Text),
    col(u"hiBound").laid(900, Leave, Int32, u"#,##0").exports(E::Internal),
    col(u"hiItem").setsNothing().exports(E::Internal),
    col(u"Include").laid(900, Centre, Boolean),
    col(u"Install Path").laid(2000, Left, Text),
    col(u"Item").laid(900, Right, Int32, u"#,##0"),
    col(u"Launched").laid(1100, Centre, Int32, u"#,##0"),
    col(u"loBound").laid(900, Leave, Int32, u"#,##0").exports(E::Internal),
    col(u"loItem").setsNothing().exports(E::Internal),
    col(u"Memory Usage (kBytes)").laid(1800, Right, Int32, u"#,###"),
    col(u"Method").laid(1000, Left, Text),
    col(u"Modules").laid(900, Right, Int32, u"#,###"),
    col(u"New File Name").laid(2000, Left, Text),
    col(u"Not Shown").setsNothing(),
    col(u"Owner").laid(800, Left, Text).shows(R::OwnerColumn).sorts(501),
    col(u"Percent").laid(1100, Right, Decimal),
    col(u"Process ID").laid(1200, Centre, Int32, u"####"),
    col(u"Physical Location").laid(-1, Left, Text),
    col(u"Reason").laid(2000, Left, Text),
    col(u"Registered Shared DLLs").laid(2000, Left, Text),
    col(u"Registry Entry").laid(1500, Left, Text),
    col(u"Row #").laid(2000, Centre, Int32, u"#,##0"),
    col(u"Select").laid(800, Centre, Boolean),
    col(u"Special Folder").laid(3500, Right, Text),
    col(u"Total Bytes").laid(1100, Right, Int64, u"#,##0"),
    col(u"Uninstallable").laid(1100, Centre, Boolean),
    col(u"Usage").laid(1100, Right, Int32, u"#,##0"),
    col(u"Usage Count").laid(1800, Right, Int32, u"#,##0"),
    col(u"Version").laid(1800, Left, Text),
    col(u"Zipped Size").laid(1100, Right, Int64, u"#,##0"),
    col(u"ZIPPED").setsNothing().shows(R::Zipped),
    col(u"").setsNothing(),
    col(u"Ext").sorts(504),  // sorting alone knows it: the files-by-type search sorts by it
};

// String-table numbers of the standard file lists.
constexpr int kFileList = 379, kFileListWithArchives = 380, kTail = 382, kTailWithArchives = 381;
}  // namespace GridColumnTable

std::span<const GridColumn> GridColumn::table() { return GridColumnTable::kColumns; }

const GridColumn* GridColumn::find(const QString& header) {
    static const QHash<QString, const GridColumn*> index = [] {
        QHash<QString, const GridColumn*> h;
        for (const GridColumn& c : GridColumnTable::kColumns)
            if (!h.contains(c.headerText())) h.insert(c.headerText(), &c);
        return h;
    }();
    return index.value(header, nullptr);
}

const GridColumn* GridColumn::ofField(qint32 field) {
    static const QHash<qint32, const GridColumn*> index = [] {
        QHash<qint32, const GridColumn*> h;
        for (const GridColumn& c : GridColumnTable::kColumns)
            if (c.resultField != ResultField::NoColumn && !h.contains(c.resultField)) h.insert(c.resultField, &c);
        return h;
    }();
    return index.value(field, nullptr);
}

ColumnList::ColumnList(std::initializer_list<qint32> fields) {
    for (qint32 f : fields) add(f);
}

ColumnList ColumnList::fromText(int textNumber) {
    ColumnList list;
    list.m_headers = StringTable::text(textNumber).split(QLatin1Char('|'));
    return list;
}

ColumnList ColumnList::files(bool archiveMembers) {
    return fromText(archiveMembers ? GridColumnTable::kFileListWithArchives : GridColumnTable::kFileList);
}

ColumnList ColumnList::filesTail(bool archiveMembers) {
    return fromText(archiveMembers ? GridColumnTable::kTailWithArchives : GridColumnTable::kTail);
}

ColumnList ColumnList::folderFiles() {
    using namespace ResultField;
    return {RowNumber, FileNameColumn, ExtensionColumn, FileType, SizeColumn, ModifiedColumn, AccessedColumn, CreatedColumn, AttributesColumn};
}

ColumnList ColumnList::placeholderFiles() {
    using namespace ResultField;
    return {RowNumber, FileNameColumn, SizeColumn, FileType, ModifiedColumn, AccessedColumn, CreatedColumn, AttributesColumn};
}

ColumnList ColumnList::group(GridColumn::ExportGroup group) {
    ColumnList list;
    for (const GridColumn& c : GridColumnTable::kColumns)
        if (c.exportGroup == group) list.m_headers.append(c.headerText());
    return list;
}

ColumnList& ColumnList::add(qint32 field) {
    const GridColumn* c = GridColumn::ofField(field);
    m_headers.append(c ? c->headerText() : QString());
    return *this;
}

ColumnList& ColumnList::add(const ColumnList& more) {
    m_headers.append(more.m_headers);
    return *this;
}

ColumnList& ColumnList::ntOwner(bool shown) { return shown ? add(ResultField::NtOwnerColumn) : *this; }

ColumnList& ColumnList::netwareOwners(bool shown) { return shown ? add(ResultField::OwnerColumn).add(ResultField::AccessedBy) : *this; }

bool ColumnList::ntOwnerShown() {
    const cSessionOptions* o = ProcessContext::sessionOptions();
    return o && o->showNTOwnership();
}

QString ColumnList::joined() const { return m_headers.join(QLatin1Char('|')); }

QString ColumnList::headerRow() const { return m_headers.join(QLatin1Char('\t')); }
