// The export object's rows: which rows go out, the file behind each, the row values from the
// grid or from the file, and their rendering in the three target forms.
#include "core/AppError.h"
#include "core/EntryText.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/VbConvert.h"
#include "core/cFile.h"
#include "files/CVersion.h"
#include "files/DocumentProperties.h"
#include "files/export/ExportGrid.h"
#include "files/export/ChunkBuffer.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"
#include "platform/PathText.h"
#include "platform/RegularFile.h"
#include "platform/Toolbox.h"
#include <QLocale>
#include <algorithm>
#include <limits>
#include <cmath>
#include <optional>

namespace cExportRowParts {

// The prefixes a result set shows before the names of deleted, moved or renamed entries.
QString withoutStatusPrefix(const QString& name) {
    // The match is case-sensitive, and at most one prefix comes off, since the first hit returns:
    // "Moved: a.txt" gives "a.txt", while "Deleted: Moved: a.txt" keeps "Moved: a.txt".
    static const char* const prefixes[] = {"Deleted: ", "Moved: ", "Renamed to: "};
    for (const char* p : prefixes)
        if (name.startsWith(QLatin1String(p))) return name.mid(qsizetype(qstrlen(p)));
    return name;
}

// Judges by opening the path, not by its name. Any result but 0 answers false, and the readers
// below then leave their source empty instead of failing the row.
bool isRegularFile(const QString& path) {
    RegularFile fd;
    return RegularFile::open(path, fd) == 0;
}

// Expects the extension with its dot, as setCurrentFile leaves it; an empty extension matches
// nothing.
bool isShortcut(const QString& ext) {
    const QString e = ext.toLower();
    return e == QLatin1String(".lnk") || e == QLatin1String(".pif") || e == QLatin1String(".desktop");
}

// The "." does not depend on the user's locale. Trailing zeros are dropped, so 45000.50 gives
// "45000.5", and from 1e15 upwards the text turns to exponent form.
QString numberText(double d) { return QString::number(d, 'g', 15); }

// A value as text: day counts and other doubles with "." and up to 15 digits.
QString textOf(const QVariant& v) {
    // Doubles and booleans are taken before toString, which would give a double up to 17 digits
    // and write a boolean as "true" in lower case.
    if (v.typeId() == QMetaType::Double) return numberText(v.toDouble());
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString quoted(const QString& text) {
    // An inner quote is doubled before the outer pair goes on, so say "hi" becomes "say ""hi""".
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The saved-duplicates file is cut at every comma and loses every quote when read back, so names
// carry neither: the record escapes plus %2C and %22.
QString dupSaveField(const QString& text) {
    // The comma and the quote are replaced after escapePath, which writes "%" as %XX itself. In
    // the other order a fresh %2C could be escaped again into %252C.
    QString t = EntryText::escapePath(text);
    t.replace(QLatin1Char(','), QLatin1String("%2C"));
    t.replace(QLatin1Char('"'), QLatin1String("%22"));
    return t;
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 wholeCurrency(const QString& text) { return static_cast<qint64>(std::llround(VbConvert::CCur(text))); }

// Computed values read once per row, each source only when a field asks for it.
struct RowSources {
    // The file and its extension must be set before the first accessor call, because each accessor
    // reads its source once and keeps it. One object therefore serves one row and must not be
    // reused for another file.
    QString file;
    QString ext;
    std::optional<cFile> facts;
    std::optional<CVersion> version;
    std::optional<DocumentProperties> doc;
    // Tells a document that was read and names its application from one that was read and gave
    // nothing; the optional alone only says that the reading was tried.
    bool docData = false;
    bool linkRead = false;
    int linkResult = -1;
    LinkRecord link;

    cFile& fileFacts() {
        if (!facts) {
            facts.emplace();
            facts->fileName(file);
        }
        return *facts;
    }
    // For a path that is no regular file the block is still created, just not filled, so the
    // version fields read its defaults and the file is not tried again.
    CVersion& versionBlock() {
        if (!version) {
            version.emplace();
            if (isRegularFile(file)) version->Create(file);
        }
        return *version;
    }
    const DocumentProperties* document() {
        if (!doc) {
            // The empty properties are put in place before the read. If the read throws, they
            // stay, so the next document field of the row does not open the damaged file again.
            doc.emplace();
            if (isRegularFile(file)) {
                try {
                    *doc = DocumentProperties::read(file);
                } catch (const AppError&) {
                    // A damaged document has no properties to give.
                }
            }
            // The application name decides whether the properties count at all: without one the
            // caller gets null, even if other properties were read.
            docData = !doc->appName.isEmpty();
        }
        return docData ? &*doc : nullptr;
    }
    // The extension is tested first, so other files are never opened as links. The flag is set
    // before the read, so a failed read is not repeated for the row's other link fields; -1 marks
    // that failure, and any other result counts as a shortcut.
    bool shortcut() {
        if (!isShortcut(ext)) return false;
        if (!linkRead) {
            linkRead = true;
            linkResult = isRegularFile(file) ? stamReadShortcut(file, link) : -1;
        }
        return linkResult != -1;
    }
};

// Call this after shortcut() has answered true, since case 2 reads the link record filled there.
// For result 2 a short path ending in "/" decides before the drive type does, and a drive type
// other than 2, 4 or 5 gets the first text alone. A result not listed gives an empty text.
QString resolvedText(RowSources& s) {
    const int r = stamTestShortcut(s.file);
    switch (r) {
    case 0: return StringTable::text(580);
    case 1: return StringTable::text(581);
    case 4: return StringTable::text(585);
    case -1: return stamErrorText(stamLastError());
    case 2: {
        QString t = StringTable::text(582);
        if (s.link.shortPath.endsWith(QLatin1Char('/'))) return t + StringTable::text(583);
        if (s.link.driveType == 2 || s.link.driveType == 5) return t + StringTable::text(584);
        if (s.link.driveType == 4) return t + StringTable::text(583);
        return t;
    }
    default: return QString();
    }
}

// The computed value of catalogue field `index`; nullopt leaves the row value as it was.
std::optional<QVariant> computed(int index, RowSources& s) {
    // The case numbers are catalogue positions: up to 13 file facts, 14 to 28 the version block,
    // 29 to 60 document properties, 61 to 71 the link. Each band tests only its upper end, so the
    // order of the bands matters, and moving a catalogue entry means renumbering here.
    if (index <= 13) {
        switch (index) {
        case 0: return QVariant(s.fileFacts().fileNameOnly());
        // The regular-file test stands first, so the two archive tests do not run on folders or
        // missing files.
        case 2: return QVariant(isRegularFile(s.file) && (stamIsZipFile(s.file) || stamIsCabFile(s.file)));
        case 3: return QVariant(s.fileFacts().Ext());
        case 4: return QVariant(s.fileFacts().fileSize());
        case 5: return QVariant(s.fileFacts().fType());
        case 6: return QVariant(s.fileFacts().LastWriteTime());
        case 7: return QVariant(s.fileFacts().LastAccessTime());
        case 8: return QVariant(s.fileFacts().CreationTime());
        case 9: return QVariant(static_cast<qint64>(s.fileFacts().attributes()));
        default: return std::nullopt;  // no computed value: stays empty
        }
    }
    if (index <= 28) {
        const CVersion& v = s.versionBlock();
        switch (index) {
        case 14: return QVariant(v.FullFileVersion());
        case 15: return QVariant(v.Description());
        case 16: return QVariant(v.Copyright());
        case 17: return QVariant(v.Trademarks());
        case 18: return QVariant(v.Environment());
        case 19: return QVariant(v.ExeName());
        case 20: return QVariant(v.ExeType());
        case 21: return QVariant(v.InternalName());
        case 22: return QVariant(v.OriginalFilename());
        case 23: return QVariant(v.PrivateBuild());
        case 24: return QVariant(v.ProductName());
        case 25: return QVariant(v.ProductVersion());
        case 26: return QVariant(v.SpecialBuild());
        case 27: return QVariant(v.Comments());
        default: {
            // A stamp of 0 means there is none and goes out as empty text, not as day number 0.
            // The dates of the document properties follow the same rule.
            const double t = v.TimeStamp();
            return t == 0 ? QVariant(QString()) : QVariant(t);
        }
        }
    }
    if (index <= 60) {
        const DocumentProperties* d = s.document();
        // Empty text rather than nullopt: the field has a value, and it is blank. Index 60 is
        // blank for every file.
        if (!d || index == 60) return QVariant(QString());
        auto date = [](double days) { return days == 0 ? QVariant(QString()) : QVariant(days); };
        switch (index) {
        case 29: return QVariant(d->appName);
        case 30: return QVariant(d->docName);
        case 31: return QVariant(d->title);
        case 32: return QVariant(d->author);
        case 33: return QVariant(d->comments);
        case 34: return QVariant(d->subject);
        case 35: return QVariant(d->category);
        case 36: return date(d->created);
        case 37: return date(d->lastPrinted);
        case 38: return date(d->lastSaved);
        case 39: return QVariant(d->editingTime);
        case 40: return QVariant(d->version);
        case 41: return QVariant(d->revision);
        case 42: return QVariant(d->company);
        case 43: return QVariant(d->manager);
        case 44: return QVariant(d->isOleFile ? d->clsid : QString());
        case 45: return QVariant(d->isOleFile ? d->progId : QString());
        case 46: return QVariant(d->wordCount);
        case 47: return QVariant(d->pageCount);
        case 48: return QVariant(d->paraCount);
        case 49: return QVariant(d->lineCount);
        case 50: return QVariant(d->charCount);
        case 51: return QVariant(d->charWithSpaces);
        case 52: return QVariant(d->byteCount);
        case 53: return QVariant(d->slideCount);
        case 54: return QVariant(d->hiddenSlides);
        case 55: return QVariant(d->noteCount);
        case 56: return QVariant(d->presentationFormat);
        case 57: return QVariant(d->mediaClips);
        case 58: return QVariant(d->lastAuthor);
        default: return QVariant(d->templateName);
        }
    }
    if (index <= 71) {
        // For a file that is no readable shortcut all link fields are blank, index 65 included;
        // for a real shortcut index 65 leaves the row value untouched.
        if (!s.shortcut()) return QVariant(QString());
        const LinkRecord& l = s.link;
        switch (index) {
        case 61:
            // A result other than 0 and 1 is shown with its number, so 5 gives "Res =5".
            return QVariant(s.linkResult == 0   ? QStringLiteral("File system link")
                            : s.linkResult == 1 ? QStringLiteral("Non-file link")
                                                : QStringLiteral("Res =") + QString::number(s.linkResult));
        case 62: return QVariant(resolvedText(s));
        case 63: return QVariant(l.description);
        case 64: return QVariant(l.targetPath);
        case 65: return std::nullopt;
        case 66: return QVariant(l.startDir);
        case 67: return QVariant(static_cast<qint32>(l.showCommand));
        case 68: return QVariant(l.hotKey);
        case 69: return QVariant(l.iconFile + QStringLiteral(" (") + QString::number(l.iconIndex) + QLatin1Char(')'));
        case 70: return QVariant(l.arguments);
        default: return QVariant(stamHexText(static_cast<quint32>(l.pidl), 1));
        }
    }
    return std::nullopt;
}

}  // namespace cExportRowParts
using namespace cExportRowParts;

// Row 0 holds the headings, so an export of all rows starts at 1. A single selected row counts as
// no selection: with Rows() 5 and one row selected, rows 1 to 4 go out; with three selected, just
// those three, in the grid's selection order. The limit must agree with the "2 or more" test in
// outputGrid, which chooses how progress is counted.
std::vector<int> cExport::exportedRows() const {
    std::vector<int> rows;
    if (!m_grid) return rows;
    const int n = m_grid->SelectedRows();
    if (n <= 1) {
        for (int r = 1; r < m_grid->Rows(); ++r) rows.push_back(r);
    } else {
        for (int i = 0; i < n; ++i) rows.push_back(m_grid->SelectedRow(i));
    }
    return rows;
}

int cExport::folderColumn() const {
    // Looks through the headings in row 0 for the exact name; the first match wins.
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (m_grid->TextMatrix(0, c) == QLatin1String("Folder Path")) return c;
    return 2;
}

void cExport::setCurrentFile(int row) {
    const QString name = withoutStatusPrefix(m_grid->TextMatrix(row, m_fileName));
    // With -99 the name column is taken as the whole path; with -1 the folder comes from the
    // opener; any other mode reads the folder from the row itself. The status prefix is already
    // gone, as it would otherwise become part of the path.
    if (m_exportFilePath == -99) m_currentFile = name;
    else if (m_exportFilePath == -1) m_currentFile = stamAddBackslash(m_explorerFolderPath) + name;
    else {
        QString folder = m_grid->TextMatrix(row, folderColumn());
        // The saved-duplicates form ends a folder with a comma.
        if (folder.endsWith(QLatin1Char(','))) folder.chop(1);
        m_currentFile = stamAddBackslash(folder) + name;
    }
    const qsizetype dot = m_currentFile.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = m_currentFile.lastIndexOf(QLatin1Char('/'));
    // A dot counts only after the last slash: "/a.d/readme" has its dot at 2 and its slash at 4,
    // so the extension is empty. A path with neither has -1 for both and is empty too, while
    // "/a/.profile" gives ".profile".
    m_currentExtension = dot > slash ? m_currentFile.mid(dot).toLower() : QString();
}

// Fills m_rowValues for one row. It relies on setCurrentFile having run for the same row and on
// m_rowValues having one entry per field. The sources live only for this call, so nothing read
// from one file can reach the next row.
void cExport::buildDataType(int row) {
    Proc p(className() + QStringLiteral("buildDataType"));
    RowSources sources;
    sources.file = m_currentFile;
    sources.ext = m_currentExtension;
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        const size_t k = static_cast<size_t>(i);
        p.keys(m_currentFile + QStringLiteral("i=") + QString::number(m_fieldIndexes[k]) + QStringLiteral("y=") +
               QString::number(i));
        p.step(1, [&] {
            // A field shown in the grid takes the cell's text and touches no file; -1 marks a
            // field to be computed. The returns leave the step's lambda only, so the loop goes on
            // with the next field.
            if (m_fieldGridColumns[k] >= 0) {
                m_rowValues[k] = m_grid->TextMatrix(row, m_fieldGridColumns[k]);
                return;
            }
            if (m_fieldNames[i] == QLatin1String("Folder Path")) {
                if (!m_explorerFolderPath.isEmpty()) m_rowValues[k] = m_explorerFolderPath;
                else DialogService::instance().msgBox(QStringLiteral("Not Programmed Folder Path selection"));
                return;
            }
            // A field without a computed value ("Dup Set" outside the grid) keeps its value: empty.
            if (std::optional<QVariant> v = computed(m_fieldIndexes[k], sources)) m_rowValues[k] = *v;
        });
    }
}

QVariant cExport::rowValue(int row, int field) {
    // A missing grid or a field outside the list gives an invalid value; the row number is not
    // checked.
    if (!m_grid || field < 0 || field >= m_fieldNames.size()) return {};
    // Sizes the values to the field list and clears what an earlier row left, which computed
    // fields without a value would otherwise keep.
    m_rowValues.assign(static_cast<size_t>(m_fieldNames.size()), QVariant());
    setCurrentFile(row);
    buildDataType(row);
    return m_rowValues[static_cast<size_t>(field)];
}

// One value as the form writes it; errors (a LONG beyond 32 bits, a BOOLEAN that is no truth
// value) are raised for the caller's error box.
QString cExport::renderValue(int field, Form form, int row) {
    // Reads the stored value, not the grid, so the caller must have filled m_rowValues for this
    // row first.
    const QVariant& v = m_rowValues[static_cast<size_t>(field)];
    const QString& type = m_fieldTypes[field];
    const QString text = textOf(v);
    if (type == QLatin1String("STRING")) {
        switch (form) {
        case Form::Csv: return quoted(text);
        // Only the closing comma stays bare; commas inside the folder are escaped. The folder
        // /a,b, goes out as "/a%2Cb,".
        case Form::DupSave: {
            // The folder's closing comma is the saved-duplicates form's field separator.
            if (m_fieldNames[field] == QLatin1String("Folder Path") && text.endsWith(QLatin1Char(',')))
                return QLatin1Char('"') + dupSaveField(text.chopped(1)) + QStringLiteral(",\"");
            return QLatin1Char('"') + dupSaveField(text) + QLatin1Char('"');
        }
        case Form::Delimited: return EntryText::escapePath(text);
        case Form::Grid: return text;
        }
    }
    (void)row;
    // Comes after the STRING branch on purpose: an empty string is still written as a pair of
    // quotes in the comma forms, while an empty number, date or boolean leaves nothing between its
    // separators.
    if (text.isEmpty()) return QString();
    const bool csv = form == Form::Csv || form == Form::DupSave;
    // The way out for text that does not fit its type, such as "n/a" in a number field: it is
    // written as text, guarded as the form requires.
    auto other = [&] { return csv ? quoted(text) : form == Form::Delimited ? EntryText::escapePath(text) : text; };
    if (type == QLatin1String("DATEVAL")) {
        // The comma forms keep the date's text as it is. The delimited form writes the day number,
        // such as 45000.5, and the grid form a readable date; text that is no date passes through
        // as text.
        if (csv) return quoted(text);
        double days = 0;
        if (v.typeId() == QMetaType::Double) days = v.toDouble();
        else {
            bool ok = false;
            days = Format::parseDate(text, &ok);
            if (!ok) return form == Form::Grid ? text : EntryText::escapePath(text);
        }
        return form == Form::Grid ? Format::generalDate(days) : numberText(days);
    }
    if (type == QLatin1String("LONG")) {
        // The test keeps plain words away from the conversion, so an error is left for real
        // numbers that do not fit: "3000000000" is numeric but beyond 32 bits and raises.
        if (!VbConvert::IsNumeric(text)) return other();
        return QString::number(VbConvert::CLng(text, className()));
    }
    if (type == QLatin1String("CURRENCY")) {
        if (!VbConvert::IsNumeric(text)) return other();
        return QString::number(wholeCurrency(text));
    }
    if (type == QLatin1String("BOOLEAN")) {
        // Only the grid form lets a foreign word through unchanged; in the other forms CBool
        // raises on it. "TRUE" goes on to the conversion and comes out as "True".
        if (form == Form::Grid && !VbConvert::IsNumeric(text) && v.typeId() != QMetaType::Bool) {
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 &&
                text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
                return text;
        }
        const bool b = v.typeId() == QMetaType::Bool ? v.toBool() : VbConvert::CBool(text, className());
        return b ? QStringLiteral("True") : QStringLiteral("False");
    }
    return other();
}

QString cExport::formatRow(int row, Form form, QChar delimiter) {
    // The delimited form also puts its delimiter in front of the first value: a and b with ";"
    // give ";a;b" and a line end. The grid form gets no line end.
    const QStringList values = rowTexts(row, form);
    switch (form) {
    case Form::Csv:
    case Form::DupSave: return values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    case Form::Delimited: return delimiter + values.join(delimiter) + QStringLiteral("\r\n");
    case Form::Grid: return values.join(QLatin1Char('\t'));
    }
    return QString();
}

namespace cExportRowParts {

// A whole number of plain digits (or, when `grouped`, digits in well-formed groups of three
// after commas) as the conversion reads it; nullopt for any other text. The text is UTF-16 or
// the bytes it is written as: only ASCII is read as a number either way.
template <typename Char>
std::optional<qint64> wholeNumber(const Char* p, qsizetype n, bool grouped, bool long32) {
    qsizetype i = 0;
    // An empty text and a lone "-" both end as nullopt just below.
    const bool negative = n > 0 && p[0] == Char('-');
    if (negative) ++i;
    if (i >= n) return std::nullopt;
    // At most 15 digits are accepted, so the sum cannot overflow 64 bits; longer numbers are left
    // to the general conversion.
    qint64 v = 0;
    // The run counts digits since the last comma. In "1,234" the comma meets a run of 1, which is
    // allowed for the first group, and the end meets a run of 3, giving 1234. "1234,567" fails at
    // its comma with a run of 4.
    int digits = 0, run = 0;
    bool sawComma = false;
    for (; i < n; ++i) {
        const Char c = p[i];
        if (c >= Char('0') && c <= Char('9')) {
            v = v * 10 + (c - Char('0'));
            ++run;
            if (++digits > 15) return std::nullopt;
        } else if (c == Char(',') && grouped && run > 0 && (sawComma ? run == 3 : run <= 3)) {
            sawComma = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no comma after it to check it, so "1,23" and "1," are turned away here.
    if (sawComma && run != 3) return std::nullopt;
    if (negative) v = -v;
    // Checked after the sign is applied, so -2147483648 passes. A value out of range is refused,
    // not cut, so that the general conversion raises its error.
    if (long32 && (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())) return std::nullopt;
    return v;
}

}  // namespace cExportRowParts

// Besides answering, this prepares the run: appendFastRow loops over the kinds set here and must
// not be called before a true answer. A single computed field rules the fast path out. BOOLEAN
// becomes Other, which sends the row through formatRow.
bool cExport::fastPath() {
    if (std::any_of(m_fieldGridColumns.begin(), m_fieldGridColumns.end(), [](int c) { return c < 0; })) return false;
    m_fieldKinds.clear();
    for (const QString& type : m_fieldTypes) {
        Kind k = Kind::Other;
        if (type == QLatin1String("STRING")) k = Kind::String;
        else if (type == QLatin1String("DATEVAL")) k = Kind::Date;
        else if (type == QLatin1String("LONG")) k = Kind::Long;
        else if (type == QLatin1String("CURRENCY")) k = Kind::Currency;
        m_fieldKinds.push_back(k);
    }
    // Commas are read as group marks only where the locale would do so too; elsewhere "1,234" may
    // mean a fraction, and the general conversion decides.
    const QLocale locale;
    m_groupedNumbers = locale.groupSeparator() == QLatin1String(",") && locale.decimalPoint() == QLatin1String(".") &&
                       !(locale.numberOptions() & QLocale::RejectGroupSeparator);
    return true;
}

void cExport::appendFastRow(ChunkBuffer& out, int row, Form form, char delimiter) {
    // Marked before the leading delimiter is written, so that going back removes the whole row.
    const ChunkBuffer::Mark start = out.mark();
    yieldSlice();
    const bool csv = form == Form::Csv;
    const QLatin1StringView separator(&delimiter, 1);
    if (!csv) out.addAscii(separator);
    const size_t n = m_fieldKinds.size();
    for (size_t k = 0; k < n; ++k) {
        if (k) out.addAscii(separator);
        // The cell as the grid's records hold it where the grid can give it so, else its text.
        m_cellBytes.resize(0);
        // When the grid gives no bytes the cell's text is used instead, and the tests below look
        // at whichever of the two was filled.
        const bool raw = m_grid->cellBytes(row, m_fieldGridColumns[k], m_cellBytes);
        QString cell;
        if (!raw) cell = m_grid->TextMatrix(row, m_fieldGridColumns[k]);
        const Kind kind = m_fieldKinds[k];
        if (kind == Kind::String || (kind == Kind::Date && csv)) {
            // As in renderValue, an empty date writes nothing, not even quotes, while an empty
            // string is still quoted.
            if (kind == Kind::Date && (raw ? m_cellBytes.isEmpty() : cell.isEmpty())) continue;
            if (raw) csv ? out.addQuotedBytes(m_cellBytes) : out.addEscapedBytes(m_cellBytes);
            else csv ? out.addQuoted(cell) : out.addEscaped(cell);
            continue;
        }
        if ((raw ? m_cellBytes.isEmpty() : cell.isEmpty()) && kind != Kind::Other) continue;
        if (kind == Kind::Date) {
            // A date's day number, as the general formatter reads it from the text.
            m_rowValues[k] = raw ? PathText::decode(m_cellBytes) : cell;
            // renderValue reads m_rowValues, so the cell had to be stored there first.
            out.add(renderValue(static_cast<int>(k), form, row));
            continue;
        }
        if (kind == Kind::Currency || kind == Kind::Long) {
            const bool grouped = kind == Kind::Currency && m_groupedNumbers, long32 = kind == Kind::Long;
            const std::optional<qint64> v = raw ? wholeNumber(m_cellBytes.constData(), m_cellBytes.size(), grouped, long32)
                                                : wholeNumber(cell.utf16(), cell.size(), grouped, long32);
            // A text such as "1234.56" gives no value here and drops through to the fallback,
            // which rounds it.
            if (v) {
                out.addNumber(*v);
                continue;
            }
        }
        // Not a common cell: the row as the general formatter writes it.
        out.backTo(start);
        // formatRow reads every cell again and adds its own line end, so the half-written row must
        // be gone and the method must return before the line end below.
        out.add(formatRow(row, form, QLatin1Char(delimiter)));
        return;
    }
    out.addAscii(QLatin1StringView("\r\n"));
}

QStringList cExport::rowTexts(int row, Form form) {
    // The row's file is needed only by computed fields; a row of grid fields reads its cells alone.
    const bool computedFields = std::any_of(m_fieldGridColumns.begin(), m_fieldGridColumns.end(), [](int c) { return c < 0; });
    // The file must be set before buildDataType, which reads the path and extension kept here.
    if (computedFields) setCurrentFile(row);
    yieldSlice();
    if (computedFields) buildDataType(row);
    else
        for (size_t k = 0; k < m_fieldGridColumns.size(); ++k) m_rowValues[k] = m_grid->TextMatrix(row, m_fieldGridColumns[k]);
    QStringList values;
    values.reserve(m_fieldNames.size());
    try {
        // The first pass runs without an error box, as nearly nothing is set up for a row that
        // converts. One failing value discards the list, and the second pass starts again at field
        // 0.
        for (int i = 0; i < m_fieldNames.size(); ++i) values.append(renderValue(i, form, row));
        return values;
    } catch (const AppError&) {
        // A value that cannot be converted: the row again, field by field, under the error box.
        values.clear();
    }
    Proc p(className() + QStringLiteral("processRowExporting"));
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        // Declared inside the loop, so a failed field still adds an empty text and the later
        // values keep their columns.
        QString value;
        p.keys(QStringLiteral("Y=") + QString::number(i) + QStringLiteral("string Class Size=") + QString::number(m_pieceLimit));
        // Ignore leaves that field empty.
        p.step(1, [&] { value = renderValue(i, form, row); });
        values.append(value);
    }
    return values;
}
