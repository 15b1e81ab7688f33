// The result grid's data source: every cell is built on request from the records, in the row
// order of the sort index.
#include "core/AppError.h"
#include "platform/PathText.h"
#include "core/AppState.h"
#include "core/Format.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "core/cCommon.h"
#include "search/cFFUtil.h"
#include "search/SearchServices.h"
#include "search/cFindFiles.h"
#include <QFile>
#include <QHash>
#include <charconv>

namespace cFindFilesGridDetail {

using namespace ResultField;

QString dateCell(double days) { return days == 0 ? QString() : Format::generalDate(days); }

QString windowStyle(const QString& code) {
    static const QHash<QString, QString> styles{
        {QStringLiteral("1"), QStringLiteral("Normalized")}, {QStringLiteral("2"), QStringLiteral("Minimized")},
        {QStringLiteral("3"), QStringLiteral("Maximized")}, {QStringLiteral("4"), QStringLiteral("Normal/Without Focus")},
        {QStringLiteral("5"), QStringLiteral("At Current State")}, {QStringLiteral("8"), QStringLiteral("Normal/Without Focus")},
        {QStringLiteral("10"), QStringLiteral("Default")}};
    return styles.value(code);
}

}

qint32 cFindFiles::columnKindOf(const QString& header) {
    const GridColumn* column = GridColumn::find(header);
    return column ? column->resultField : ResultField::NoColumn;
}

qint32 cFindFiles::GetFieldCount() { return m_columnCount + 1; }

qint32 cFindFiles::GetRecordCount() { return m_store.aFF.count(); }

QString cFindFiles::GetFieldName(qint32 field) {
    if (field < 0 || field >= m_columnNames.size()) throw LazyArray<qint32>::subscriptError();
    return m_columnNames.at(field);
}

void cFindFiles::SetData(qint32, qint32, const QString&) {
    // The result set is never changed through the grid: the next repaint shows the stored text.
}

QString cFindFiles::GetData(qint32 field, qint32 record) {
    Busy busy(this);
    if (!m_store.filesDimensioned() || !m_columnsDimensioned || AppState::exitFlag || field == -1) return QString();
    // A row the sort index does not reach (the grid bound before a sort) has nothing to show;
    // an error box raised from inside a view's painting would re-enter the view.
    if (m_sortIndexIsNumber || record < 0 || static_cast<size_t>(record) >= m_sortIndex.size()) return QString();
    Proc p = Proc::silent(m_traceTag + QStringLiteral("IVSFlexDataSource_GetData"));
    const qint32 entry = m_sortIndex[static_cast<size_t>(record)];
    QString text;
    p.step(3, [&] {
        if (field < 0 || static_cast<size_t>(field) >= m_columnKinds.size()) throw LazyArray<qint32>::subscriptError();
        const qint32 kind = m_columnKinds[static_cast<size_t>(field)];
        if (m_currentOperation == Operation::Synchronize && m_store.statusBit(entry, EntryStatus::SyncMissing)) {
            if (kind == cFindFilesGridDetail::FileNameColumn) text = QStringLiteral("<NO ENTRY>");
            else if (kind == cFindFilesGridDetail::RowNumber) text = QString::number(record + 1);
            return;
        }
        text = cellText(kind, record, entry);
    });
    return text;
}

QString cFindFiles::GetShownData(qint32 field, qint32 record) {
    QString text = GetData(field, record);
    if (text.isEmpty() || field < 0 || static_cast<size_t>(field) >= m_columnKinds.size() || record < 0 ||
        static_cast<size_t>(record) >= m_sortIndex.size() || m_columnKinds[static_cast<size_t>(field)] != cFindFilesGridDetail::FolderPathColumn)
        return text;
    const quint8 flag = m_store.aFF.at(m_sortIndex[static_cast<size_t>(record)]).flag;
    if (flag != 'Z' && flag != 'C') return text;
    // The archive's folder ends with the record separator; the member's own folder follows in brackets.
    const qsizetype inner = text.lastIndexOf(QLatin1String("\\  ["));
    if (inner >= 0 && text.endsWith(QLatin1Char(']')))
        return text.left(inner) + QLatin1Char('/') + text.mid(inner + 4).chopped(1) + QLatin1Char('/');
    if (text.endsWith(QLatin1Char('\\'))) text.back() = QLatin1Char('/');
    return text;
}

namespace cFindFilesGridDetail {
void appendPath(QString& out, QByteArrayView path) { out += PathText::decode(path); }
void appendPath(QByteArray& out, QByteArrayView path) { out += path; }
}

template <typename Out>
void cFindFiles::appendFolderCell(Out& out, qint32 entry, bool column) const {
    const ResultStore& s = m_store;
    const HotRecord& r = s.aFF.at(entry);
    const bool duplicates = m_currentOperation == Operation::WordDuplicates ||
                            (traitsOf(m_currentOperation).duplicate && m_dupSearchType != 3);
    if (duplicates && s.statusBit(entry, EntryStatus::Deleted)) out += "Deleted: ";
    cFindFilesGridDetail::appendPath(out, s.folderPath(r.folder));
    if (column && r.flag != 'Z' && m_doingDupSave) out += ',';
}

QString cFindFiles::cellText(qint32 kind, qint32 row, qint32 entry) {
    using namespace cFindFilesGridDetail;
    const ResultStore& s = m_store;
    if (kind >= DocumentColumn) {
        if (traitsOf(m_currentOperation).side != SideArray::Documents) return QString();
        const DocumentRecord& d = s.documents.at(entry);
        const int n = kind - DocumentColumn;
        if (n == 35) return d.hasMacros ? QStringLiteral("True") : QStringLiteral("False");
        switch (DocumentField::kind(n)) {
        case DocumentField::Kind::Text: return DocumentField::text(d, n);
        case DocumentField::Kind::Number: return Format::thousands(DocumentField::number(d, n));
        case DocumentField::Kind::Date: return dateCell(DocumentField::date(d, n));
        }
        return QString();
    }
    if (kind >= ShortcutColumn) {
        if (traitsOf(m_currentOperation).side != SideArray::Shortcuts) return QString();
        const ShortcutRecord& r = s.shortcuts.at(entry);
        const int place = kind - ShortcutColumn;
        return place == 8 ? windowStyle(r.text[7]) : r.text[place - 1];
    }
    if (kind >= VersionColumn) {
        if (traitsOf(m_currentOperation).side != SideArray::Versions) return QString();
        const VersionRecord& r = s.versions.at(entry);
        const int place = kind - VersionColumn;
        return place == 16 ? Format::generalDate(r.timeStamp) : r.text[place - 1];
    }

    const HotRecord& r = s.aFF.at(entry);
    auto displayedName = [&] {
        const quint8 st = s.status.at(entry);
        return alterDisplayedFileName(PathText::decode(s.name(entry)), st & EntryStatus::Deleted, st & EntryStatus::Moved,
                                      st & EntryStatus::Renamed);
    };
    auto newestMark = [&] {
        return m_currentOperation == Operation::Synchronize && s.newest.at(entry) != 0 ? QStringLiteral("* ") : QString();
    };
    // The member's folder inside its archive, for a zip member not at the archive's root.
    auto archivePart = [&](bool* applies) {
        const QString& member = s.memberName.get(entry);
        *applies = r.flag == 'Z' && member != PathText::decode(s.name(entry));
        return *applies ? cCommon::stripZipFile(member) : QString();
    };

    switch (kind) {
    case RowNumber: return QString::number(row + 1);
    case FileNameColumn: return newestMark() + displayedName();
    case FolderPathColumn: {
        QString text;
        appendFolderCell(text, entry, true);
        if (r.flag == 'Z') {
            bool applies = false;
            const QString part = archivePart(&applies);
            if (applies && !m_doingDupSave && !part.isEmpty()) text += QStringLiteral("  [") + part + QLatin1Char(']');
        }
        return text;
    }
    case HiddenFileName: {
        QString text;
        appendFolderCell(text, entry, false);
        bool applies = false;
        const QString part = archivePart(&applies);
        if (applies) text += QStringLiteral("  [") + part + QLatin1Char(']');
        return newestMark() + text + displayedName();
    }
    // A zip member's path in its archive, at the archive's root too: the saved results know a
    // member by it.
    case ZipHolder: return r.flag == 'Z' ? s.memberName.get(entry) : QString();
    case FileType: return m_services.typeText(s.ext(entry));
    case ExtensionColumn: return s.ext(entry);
    case DupSetColumn: return Format::thousands(s.dupSet(entry));
    case SizeColumn: return Format::thousands(r.size);
    case ModifiedColumn: return dateCell(r.modified);
    case AccessedColumn: return dateCell(r.accessed);
    case CreatedColumn: return dateCell(r.created);
    case AttributesColumn: return cCommon::GetAttributes(static_cast<qint32>(r.attributes));
    case Compressed: return r.flag == 'Z' ? QStringLiteral("Zip") : r.flag == 'C' ? QStringLiteral("Cab") : QString();
    case OwnerColumn: return s.netwareOwner.get(entry);
    case AccessedBy: return s.netwareAccessedBy.get(entry);
    case NtOwnerColumn: return s.ntOwner(entry);
    case Zipped: return r.flag == 'Z' ? QStringLiteral("True") : QString();
    default: return QString();
    }
}

bool cFindFiles::GetDataBytes(qint32 field, qint32 record, QByteArray& out) {
    // The checks of GetData; any other case, or an error, is left to GetData and its error box.
    if (!m_store.filesDimensioned() || !m_columnsDimensioned || AppState::exitFlag || field < 0) return false;
    if (m_sortIndexIsNumber || record < 0 || static_cast<size_t>(record) >= m_sortIndex.size()) return false;
    if (static_cast<size_t>(field) >= m_columnKinds.size() || m_currentOperation == Operation::Synchronize) return false;
    try {
        return cellBytes(m_columnKinds[static_cast<size_t>(field)], record, m_sortIndex[static_cast<size_t>(record)], out);
    } catch (const AppError&) {
        return false;
    }
}

bool cFindFiles::cellBytes(qint32 kind, qint32 row, qint32 entry, QByteArray& out) {
    using namespace cFindFilesGridDetail;
    const ResultStore& s = m_store;
    const HotRecord& r = s.aFF.at(entry);
    auto number = [&](qint64 v) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    };
    auto date = [&](double days) {
        if (days != 0) Format::appendGeneralDate(days, out);
    };
    switch (kind) {
    case RowNumber: number(row + 1); return true;
    case FileNameColumn: {
        const quint8 st = s.status.at(entry);
        const char* prefix = cFFUtil::displayedNamePrefix(st & EntryStatus::Deleted, st & EntryStatus::Moved, st & EntryStatus::Renamed);
        if (*prefix) out += prefix;
        out += s.nameView(entry);
        return true;
    }
    case FolderPathColumn:
        // A zip member's folder inside its archive is left to the text.
        if (r.flag == 'Z') return false;
        appendFolderCell(out, entry, true);
        return true;
    case FileType: PathText::appendEncoded(out, m_services.typeText(s.ext(entry))); return true;
    case ExtensionColumn: PathText::appendEncoded(out, s.ext(entry)); return true;
    case DupSetColumn: Format::appendThousands(s.dupSet(entry), out); return true;
    case SizeColumn: Format::appendThousands(r.size, out); return true;
    case ModifiedColumn: date(r.modified); return true;
    case AccessedColumn: date(r.accessed); return true;
    case CreatedColumn: date(r.created); return true;
    case AttributesColumn: out.append(cCommon::attributeLetters(static_cast<qint32>(r.attributes)).data(), 8); return true;
    default: return false;
    }
}
