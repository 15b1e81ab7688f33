/*
 * Lists, extracts, searches, hashes, writes and deletes zip members through a ZipEngine, and
 * reports failures in message boxes. An operation takes an engine (the installed one, else the
 * object's own), resets its settings and has it work on the archive; errors become numeric codes
 * whose texts come from modZip. The listing fills m_members, which the grid, the extraction of a
 * whole archive and the text search walk. Zipping takes repeated calls that gather names and one
 * flushing call that writes them. Events may run inside the loops, so those loops walk copies of
 * their lists.
 */
#include "files/cZipWork.h"
#include "core/EntryText.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "core/Format.h"
#include "core/Proc.h"
#include "core/ProcessContext.h"
#include "core/cCommon.h"
#include "core/cSplitFileName.h"
#include "core/cStackTrace.h"
#include "core/cString.h"
#include "files/modZip.h"
#include "platform/DialogService.h"
#include "platform/FileTransfer.h"
#include "platform/PinnedFile.h"
#include "platform/Toolbox.h"
#include "platform/TextMatcher.h"
#include "platform/ZipCallbacks.h"
#include "platform/ZipEngine.h"
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cZipWorkDetail {
// This accessor and the two after it return a reference to a static pointer, so the same call
// reads it and sets it. The pointer is null until something is installed and is shared by all
// cZipWork objects.
ZipCallbacks*& callbacks() {
    static ZipCallbacks* installed = nullptr;
    return installed;
}
ZipEngine*& unzipFace() {
    static ZipEngine* face = nullptr;
    return face;
}
ZipEngine*& zipFace() {
    static ZipEngine* face = nullptr;
    return face;
}
const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kSkipped = QStringLiteral("This file will be skipped");

QString title() { return QString::fromLatin1(AppState::appTitle); }

void trace(const QString& line) {
    if (cStackTrace* t = ProcessContext::trace()) t->recordTrace(line);
}

// The stored zip password of the settings ("ZP"); "lwtrl" and "nnone" both mean none.
QString storedPassword() {
    cCommon* common = ProcessContext::common();
    if (!common) return QString();
    // The fallback passed here is itself one of the marks for no password, so getting it back
    // yields an empty string. A stored "0" counts as none too.
    const QString stored = common->RegDB_GetValue(QStringLiteral("ZP"), QStringLiteral("lwtrl"));
    return stored == QLatin1String("lwtrl") || stored == QLatin1String("nnone") || stored == QLatin1String("0") ? QString() : stored;
}

// lstat looks at the name itself, so a link whose target has gone still counts as existing.
bool exists(const QString& path) {
    struct stat st {};
    return ::lstat(PathText::encode(path).constData(), &st) == 0;
}

QString toSlash(QString s) { return s.replace(QLatin1Char('\\'), QLatin1Char('/')); }
QString toBackslash(QString s) { return s.replace(QLatin1Char('/'), QLatin1Char('\\')); }

// The method number is the index into the table, so the bound of 8 must follow the number of
// names: 8 is "Deflated", 9 is "Unknown".
QString methodName(int method) {
    static const char* const names[] = {"Stored", "Shrunk", "Reduced1", "Reduced2", "Reduced3", "Reduced4", "Imploded", "Tokenized", "Deflated"};
    return method >= 0 && method <= 8 ? QString::fromLatin1(names[method]) : QStringLiteral("Unknown");
}

// A leading number of a text ("10]" is 10); 0 without one.
qint64 leadingNumber(const QString& text) {
    qsizetype n = 0;
    const QString t = text.trimmed();
    while (n < t.size() && t.at(n).isDigit()) ++n;
    // Only digits are taken, so "-5" gives 0. A run of digits too long for a qint64 also gives 0,
    // which is what toLongLong returns when it fails.
    return n == 0 ? 0 : t.left(n).toLongLong();
}
}
using namespace cZipWorkDetail;

cZipWork::cZipWork() : cObject(QStringLiteral("cZipWork")) {}

cZipWork::~cZipWork() = default;

void cZipWork::loadZipMessages() { modZip::loadZipMessages(); }
void cZipWork::clearZipMessages() { modZip::clearZipMessages(); }
const QStringList& cZipWork::unzipMessages() { return modZip::unzipMessages(); }
const QStringList& cZipWork::zipMessages() { return modZip::zipMessages(); }

void cZipWork::installCallbacks(ZipCallbacks* callbacks) { cZipWorkDetail::callbacks() = callbacks; }
ZipCallbacks* cZipWork::installedCallbacks() { return cZipWorkDetail::callbacks(); }

// The engines are not owned: the caller must keep them alive while they are installed. Passing
// null makes later calls fall back to each object's own engine.
void cZipWork::installEngines(ZipEngine* unzip, ZipEngine* zip) {
    unzipFace() = unzip;
    zipFace() = zip;
}

bool cZipWork::unzipEngine_is(const ZipEngine* face) { return unzipFace() == face; }

// An installed engine wins and is returned untouched. Otherwise the object's own engine is made on
// first use and given the callbacks on each call, so callbacks installed later still reach it.
ZipEngine& cZipWork::unzipEngine() {
    if (ZipEngine* e = unzipFace()) return *e;
    if (!m_ownUnzip) m_ownUnzip = std::make_unique<ZipEngine>();
    m_ownUnzip->callbacks(installedCallbacks());
    return *m_ownUnzip;
}

ZipEngine& cZipWork::zipEngine() {
    if (ZipEngine* e = zipFace()) return *e;
    if (!m_ownZip) m_ownZip = std::make_unique<ZipEngine>();
    m_ownZip->callbacks(installedCallbacks());
    return *m_ownZip;
}

// ---- resets ----

void cZipWork::initUNZIPCmdStruct(ZipEngine& e) {
    if (e.busy()) return;  // an action runs: its settings stay as they are
    e.setting(34, 0);
    e.setting(5, false);
    e.setting(19, false);
    // Each reset puts the stored password back, so a caller that needs another one must set it
    // after this method, as textSearchZipFiles does.
    e.password(storedPassword());
    e.setting(20, true);
    e.setting(4, QString());
    e.setting(18, false);
    e.setting(24, 0);
    e.setting(2, QString());
    e.setting(8, false);
    for (int n : {6, 22, 7, 15, 13}) e.setting(n, true);
    e.setting(10, false);
    e.setting(11, true);
    e.setting(14, false);
    e.setting(16, 0);
    e.setting(17, QString());
    e.setting(12, false);
    e.setting(3, -1);
    e.setting(23, 2);
    e.setting(9, false);
    for (int n : {33, 28, 29, 30, 27}) e.setting(n, 0);
    e.setting(31, QString());
    e.setting(32, QString());
    e.setting(25, 0);
    e.setting(26, 0);
    e.setting(1, QString());
    e.setting(35, false);
    e.callerLabel(QStringLiteral("Kavrix 4: UnZip Module"));
    for (int n : {43, 42, 40, 38, 39}) e.setting(n, 0);
    e.hexOutput(false);
}

// Unlike the unzip reset, this one empties the password instead of loading the stored one;
// Perform_Zip sets its own afterwards. A busy engine keeps its settings here too.
void cZipWork::initZIPCmdStruct(ZipEngine& e) {
    if (e.busy()) return;
    struct Value {
        int number;
        QVariant value;
    };
    // The shared variants carry a type as well as a value: empty holds a QString, so those
    // settings receive an empty text and not an invalid variant.
    const QVariant f(false), t(true), empty{QString()};
    const Value values[] = {{40, 0},  {19, f}, {21, f}, {3, f},  {20, empty}, {8, 5},  {18, f},  {22, empty}, {15, f},
                            {33, f},  {30, f}, {6, f},  {35, empty}, {34, f},  {27, empty}, {26, f}, {12, f}, {13, f},
                            {16, t},  {25, empty}, {24, f}, {29, t}, {14, f}, {2, empty}, {4, t}, {36, t}, {5, t},
                            {37, 0},  {28, f}, {17, f}, {23, f}, {10, f}, {9, t},  {7, f},  {31, empty}, {11, empty},
                            {1, empty}, {38, 0}, {32, f}, {42, empty}, {44, empty}};
    for (const Value& v : values) e.setting(v.number, v.value);
    e.password(QString());
    e.callerLabel(QString());
}

// ---- messages ----

QString cZipWork::unzipErrorText(int code, int& show) {
    const QString text = modZip::unzipMessageText(code);
    trace(QStringLiteral("HANDLING UNZIP ERRORS: ") + text);
    // show is only ever raised here, so callers set it to 0 first. A code without a text leaves it
    // at 0 and no box appears.
    if (!text.isEmpty()) show = 1;
    return text;
}

// Works like unzipErrorText but with the zip texts. The two sets of codes must not be mixed: 9 is
// a cancel from zipCode and a missing file from unzipCode.
QString cZipWork::zipErrorText(int code, int& show) {
    const QString text = modZip::zipMessageText(code);
    trace(QStringLiteral("HANDLING ZIP ERRORS: ") + text);
    if (!text.isEmpty()) show = 1;
    return text;
}

void cZipWork::errorBox(const QString& archive, const QString& message, const QString& member, const QString& ending) {
    QString text = QStringLiteral("Error in processing Zip File: ") + archive + kCrLf2 + QStringLiteral("Error: ") + message;
    // The test is for a null string, not an empty one: callers pass QString() when the failure
    // concerns the whole archive, and the line about the member is then left out.
    if (!member.isNull()) text += kCrLf2 + QStringLiteral("Specific Zipped Content: ") + member;
    DialogService::instance().msgBox(text + kCrLf2 + ending, Vb::vbCritical, title());
}

void cZipWork::tellKeptSources(const QStringList& kept) const {
    // A long list is cut: the box stays on the screen.
    constexpr qsizetype kListed = 10;
    QString list = kept.mid(0, kListed).join(QStringLiteral("\r\n"));
    // With 13 names the box lists ten and then "... and 3 more".
    if (kept.size() > kListed) list += QStringLiteral("\r\n... and ") + Format::thousands(kept.size() - kListed) + QStringLiteral(" more");
    DialogService::instance().msgBox(QStringLiteral("Zip File: ") + m_zipFile + kCrLf2 +
                                         (kept.size() == 1 ? QStringLiteral("Source file changed while it was zipped.  It was not deleted:")
                                                           : QStringLiteral("Source files changed while they were zipped.  They were not deleted:")) +
                                         kCrLf2 + list + kCrLf2 +
                                         QStringLiteral("The archive may hold what they were before; the files stay as they are now."),
                                     Vb::vbExclamation, title());
}

// Turns an errno value from extraction or hashing into the code whose text is shown. Codes 40
// (cancelled) and 50 (disk full) also steer loopForUnzipProcess, which stops on them, so they must
// stay in step with the test there. An errno not listed becomes 3.
int cZipWork::unzipCode(int err) {
    switch (err) {
    case 0: return 0;
    case EPERM:
    case EACCES:
    case EROFS:
    case ENOTDIR:
    case ELOOP:
    case EISDIR:
    case ENAMETOOLONG:
    case ESTALE: return 28;
    case ENOSPC:
    case EDQUOT: return 50;
    case ECANCELED: return 40;
    case ENOKEY: return 41;
    case EKEYREJECTED: return 44;
    case EBUSY: return 45;
    case EEXIST: return 49;
    case ESRCH: return 11;
    case ENOENT: return 9;
    case EILSEQ: return 39;
    case ENOMEM: return 4;
    case EINVAL: return 29;
    default: return 3;
    }
}

// The same errno can have another number here than in unzipCode: EACCES is 15 here and 28 there.
// Two callers adjust the outcome: Perform_Zip may change EPERM to EISDIR before the call, and
// deleteItemInZip replaces the code for three errors after it.
int cZipWork::zipCode(int err) {
    switch (err) {
    case 0: return 0;
    case EBUSY: return 1;
    case ECANCELED: return 9;
    case ENODATA:
    case ESRCH: return 12;
    case ENOTUNIQ: return 16;
    case ENOENT:
    case EPERM: return 18;
    case EIO: return 11;
    case ENOMEM: return 4;
    case ENOSPC:
    case EDQUOT: return 14;
    case EACCES:
    case EROFS:
    case EISDIR: return 15;
    case EBADMSG: return 3;
    default: return 17;
    }
}

// Opening has its own mapping, apart from unzipCode: EACCES gives 29 here and 28 there. Callers
// use engine.members() only after a 0.
int cZipWork::openForReading(ZipEngine& engine, const QString& archive) {
    const int err = engine.open(archive);
    if (err == 0) return 0;
    if (err == EBUSY) return 45;
    // A zip that cannot be read is damaged, cut short where it lost its end record; a file that
    // is no zip at all only cannot be opened as one.
    if (err == EBADMSG && ZipEngine::isZipContent(archive)) return ZipEngine::hasEndRecord(archive) ? 3 : 2;
    return err == ENOENT ? 9 : 29;
}

// ---- small members ----

void cZipWork::strZipWorkArea(const QString& subFolder) {
    // "Pending" becomes "/ZipWorkArea/Pending/", and an empty name gives "/ZipWorkArea/" without a
    // second slash. The result is only the tail of a path; unzipFileSpec puts the workspace folder
    // before it.
    QString area = QStringLiteral("/ZipWorkArea/") + subFolder;
    if (!area.endsWith(QLatin1Char('/'))) area += QLatin1Char('/');
    m_workArea = area;
}

void cZipWork::unZipToTemp(bool on) { m_unzipTo = on ? QDir::tempPath() : QString(); }

// An index outside the list yields a shared empty Member, so callers need no check of their own.
// Otherwise the reference points into m_members and ends when that list is cleared or filled
// again.
const cZipWork::Member& cZipWork::selected() const {
    static const Member none;
    if (m_foundIndex < 0 || m_foundIndex >= static_cast<qint32>(m_members.size())) return none;
    return m_members[static_cast<size_t>(m_foundIndex)];
}

// Without strict, equal sizes are enough. With strict, the contents are compared in blocks of 256
// KiB up to the first difference. A file that does not exist or cannot be opened makes the answer
// false.
bool cZipWork::AreTheyTheSame(const QString& first, const QString& second, bool strict) {
    QFile a(first), b(second);
    if (!a.exists() || !b.exists() || a.size() != b.size()) return false;
    if (!strict) return true;
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
    while (!a.atEnd()) {
        const QByteArray x = a.read(256 * 1024), y = b.read(256 * 1024);
        if (x != y) return false;
    }
    // The sizes matched at the start, but a file can grow while it is read, so the second must
    // have reached its end as well.
    return b.atEnd();
}

// m_foundIndex keeps its value; with m_members empty, selected() finds it out of range and returns
// the empty member.
void cZipWork::clearClass() {
    clearZipWorkString();
    m_members.clear();
    m_terms.clear();
}

// The quoted text and the encoded names are filled side by side by Perform_Zip, so they are
// dropped together. The next Perform_Zip call makes a new text object.
void cZipWork::clearZipWorkString() {
    m_nameList.reset();
    m_names.clear();
}

// "docs\a.txt" gives "docs\" here and "a.txt" from extractFileSpec. Only a backslash separates: a
// name without one comes back whole from both methods.
QString cZipWork::extractBaseFile(const QString& fullName) {
    const qsizetype at = fullName.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? fullName : fullName.left(at + 1);
}

QString cZipWork::extractFileSpec(const QString& fullName) {
    const qsizetype at = fullName.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? fullName : fullName.mid(at + 1);
}

// ---- listing ----

bool cZipWork::investigateZipFile() {
    Proc p(className() + QStringLiteral("investigateZipFile"));
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    const int code = openForReading(engine, m_zipFile);
    // Folder entries count here although they never reach m_members, so an archive holding nothing
    // but folders passes the empty test and yields true with an empty list.
    const qint64 n = code == 0 ? static_cast<qint64>(engine.members().size()) : 0;
    // A damaged zip has members that cannot be read: it is told as damaged, not as empty.
    const bool damaged = code == 2 || code == 3;
    // Codes such as 9 and 29 also leave n at 0, so an archive that is absent or cannot be opened
    // gets this message. Only a busy or damaged one goes on to the error box.
    if (n == 0 && code != 45 && !damaged) {
        m_members.clear();
        DialogService::instance().msgBox(QStringLiteral("File: ") + m_zipFile + QStringLiteral(" has no zipped files within it"),
                                         Vb::vbOKOnly | Vb::vbInformation, title());
        return false;
    }
    if (code != 0) {
        int show = 0;
        const QString text = unzipErrorText(code, show);
        if (show == 1) errorBox(m_zipFile, text, QString(), kSkipped);
        m_members.clear();
        return false;
    }
    m_zippedCount = static_cast<qint32>(n);
    m_members.clear();
    // A copy: what runs while the loop yields may open another archive on the same face.
    const std::vector<ZipMember> listed = engine.members();
    // The extension as the path splitter gives it everywhere else: none for a hidden file's
    // leading dot or a trailing one.
    cSplitFileName split;
    for (const ZipMember& z : listed) {
        // Skipped entries give the event loop its turn too, so a long run of folders does not hold
        // it up.
        if (z.isFolder || (z.attributes & 0x8)) {
            DoEventsOnSlice();
            continue;
        }
        Member m;
        const QString path = toSlash(z.name);
        // "a/b/c.txt" is split into the name "c.txt" and the folder "a\b"; a name without a
        // separator gets an empty folder.
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        m.name = path.mid(cut + 1);
        m.folder = cut < 0 ? QString() : toBackslash(path.left(cut));
        split.splitFullName(m.name);
        split.splitPath();
        m.ext = split.splitFileExt();
        m.creationTime = z.lastWriteTime;
        m.attributes = z.attributes;
        m.method = methodName(z.method);
        m.size = z.size;
        m.compressedSize = z.compressedSize;
        // An empty member has no ratio, and the test avoids a division by zero. 1000 bytes packed
        // to 250 give 75, 3 packed to 1 give 66.6667, and a member that grew gives 0 instead of a
        // negative figure.
        if (z.size > 0) {
            const double saved = 100.0 * static_cast<double>(z.size - z.compressedSize) / static_cast<double>(z.size);
            m.percentSaved = saved < 0 ? 0 : std::round(saved * 10000) / 10000;
        }
        // This is the engine's index, not the place in m_members. With a folder at index 0 and a
        // file at 1, the first Member has itemNumber 1. Extraction and text search reach the
        // engine's member through it.
        m.itemNumber = static_cast<qint32>(z.index);
        m_members.push_back(std::move(m));
        DoEventsOnSlice();
    }
    return true;
}

// A bar follows each name, the last one included, so a reader that splits at bars gets an empty
// final piece.
QString cZipWork::returnStringOfFiles() const {
    QString out;
    // A member's name may hold "|": each is written in the escaped field form.
    for (const Member& m : m_members)
        out += EntryText::escape(m.folder.isEmpty() ? m.name : m.folder + QLatin1Char('\\') + m.name) + QLatin1Char('|');
    return out;
}

bool cZipWork::loadGrid(Grid& grid) {
    // A failed listing returns before the grid is touched, so its earlier rows stay; the user has
    // been told by then if there was a text to show.
    if (!investigateZipFile()) return false;
    grid.Redraw(0);
    grid.Rows(0);
    grid.Cols(9);
    grid.FixedCols(1);
    const QChar tab(QLatin1Char('\t'));
    QString row;
    for (const char* h : {"Index", "File Name", "Folder Path", "Method", "Zipped Size", "Actual Size", "Percent", "Date Created", "Attributes"})
        row += QString::fromLatin1(h) + tab;
    // The headings go in as an ordinary first row, which FixedRows then turns into the header.
    // Their order must match the order in which the member rows are built below.
    grid.AddItem(row);
    grid.FixedRows(1);
    const QLocale locale;
    for (const Member& m : m_members) {
        // The member's folder reads as a path; the extraction takes either separator.
        row = QString::number(m.itemNumber + 1) + tab + m.name + tab + toSlash(m.folder) + tab + m.method + tab +
              Format::thousands(m.compressedSize) + tab + Format::thousands(m.size) + tab +
              locale.toString(m.percentSaved, 'f', 1) + QStringLiteral(" %") + tab + Format::generalDate(m.creationTime) + tab +
              cCommon::GetAttributes(static_cast<qint32>(m.attributes)) + tab;
        grid.AddItem(row);
    }
    grid.AutoSize(0, 8);
    if (grid.Rows() > 1) {
        // The selection's own handler may extract the member it lands on (a viewer's current
        // file): an encrypted one waits until the user selects it.
        const bool before = std::exchange(m_listingSelects, true);
        grid.Select(1, 0, 1, 8);
        // The earlier value is put back instead of plain false, so a listing started from another
        // one's selection does not lift the guard of the outer one.
        m_listingSelects = before;
    }
    grid.Redraw(1);
    return true;
}

// ---- extraction ----

QString cZipWork::extractOne(const QString& archive, const QString& target, bool overwrite, const QString& traceName, qint32 item) {
    Proc p(traceName + QLatin1Char('|') + m_fileSpec + QLatin1Char('|') + archive);
    p.keys(QStringLiteral("File=") + archive + QStringLiteral(" fileSpec=") + m_fileSpec);
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    // A whole archive extracts member by member: the event loop runs on a time slice.
    DoEventsOnSlice();
    // The engine's setting gets the quoted name with backslashes, while the lookups below need
    // slashes. The spec is therefore turned twice, and m_fileSpec is left in its slash form for
    // the caller.
    m_fileSpec = toBackslash(m_fileSpec);
    engine.setting(2, QString(QLatin1Char('"') + m_fileSpec + QLatin1Char('"')));
    engine.setting(4, target);
    m_fileSpec = toSlash(m_fileSpec);
    int code = openForReading(engine, archive);
    QString extracted;
    if (code == 0) {
        // Being static, the remembered folder is shared by all objects and saves an mkpath for
        // each member. It can be out of date, which the ENOENT branch below repairs.
        static QString made;  // the target made last: members of one archive share it
        if (target != made && !QDir().mkpath(target)) code = 28;
        else made = target;
        if (code == 0) {
            // Members of one name are told apart by their number, while it still names this member.
            const std::vector<ZipMember>& listed = engine.members();
            // If the archive was rewritten after the listing and number 7 now carries another
            // name, the number is ignored and the member is sought by name.
            const bool byNumber = item >= 0 && item < static_cast<qint32>(listed.size()) &&
                                  toSlash(listed[static_cast<size_t>(item)].name) == m_fileSpec;
            if (m_listingSelects) {
                const qint64 at = byNumber ? item : engine.indexOf(m_fileSpec);
                // Leaves without a box and without setting m_lastCode, so merely landing on an
                // encrypted member is not treated as a failure.
                if (at >= 0 && listed[static_cast<size_t>(at)].encrypted) return QString();
            }
            const auto extract = [&] {
                return byNumber ? engine.extractMember(item, target, overwrite, extracted)
                                : engine.extractMember(m_fileSpec, target, overwrite, extracted);
            };
            int err = extract();
            if (err == ENOENT) {
                // The target went since it was made (the work area is removed now and then).
                made.clear();
                // The second attempt is the last: whatever it returns goes to unzipCode. A folder
                // that cannot be made again is reported as EACCES, which becomes code 28, the same
                // as a failed mkpath above.
                err = QDir().mkpath(target) ? extract() : EACCES;
                if (err == 0) made = target;
            }
            code = unzipCode(err);
        }
    }
    if (code == 0) return extracted;
    int show = 0;
    const QString text = unzipErrorText(code, show);
    if (show == 1) errorBox(archive, text, m_fileSpec, kSkipped);
    // Only a failure writes m_lastCode; the callers set it to 0 beforehand to tell this run's
    // result from an earlier one.
    m_lastCode = code;
    return QString();
}

QString cZipWork::unzipFileSpec() {
    // An existing copy is replaced only by a member that was extracted whole.
    m_lastCode = 0;
    // Takes m_fileToUnzip and the work area and always overwrites, whereas unzipFile takes
    // m_zipFile, the caller's target and m_overwrite.
    return extractOne(m_fileToUnzip, AppState::workspaceFolder + m_workArea, true, className() + QStringLiteral("unzipFileSpec"));
}

QString cZipWork::unzipFile(QString& target) {
    m_lastCode = 0;
    return extractOne(m_zipFile, target, m_overwrite, className() + QStringLiteral("unzipFile"));
}

// Counts the listed members whose file is already present under target. The caller's target is
// changed by stamAddBackslash, as in loopForUnzipProcess, so both build their paths from the same
// form. It needs m_members filled by a listing.
qint32 cZipWork::seeIfExistingFiles(QString& target) const {
    target = stamAddBackslash(target);
    qint32 count = 0;
    for (const Member& m : m_members)
        if (exists(target + (m.folder.isEmpty() ? QString() : toSlash(m.folder) + QLatin1Char('/')) + m.name)) ++count;
    return count;
}

// Extracts the members found by the last listing, so investigateZipFile must have run. The return
// value is false however the run ends; m_lastCode holds the code of the last member tried.
bool cZipWork::loopForUnzipProcess(QString& target) {
    target = stamAddBackslash(target);
    const std::vector<Member> listed = m_members;  // events run between members
    for (const Member& m : listed) {
        m_fileSpec = m.folder.isEmpty() ? m.name : m.folder + QLatin1Char('\\') + m.name;
        // Without m_overwrite an existing file is passed over before the archive is opened, so it
        // brings up no box.
        if (!m_overwrite && exists(target + toSlash(m_fileSpec))) continue;
        // Each member in its turn, also the second of two of one name.
        m_lastCode = 0;
        extractOne(m_zipFile, target, m_overwrite, className() + QStringLiteral("unzipFile"), m.itemNumber);
        // A cancel ends the run, not just this member; so does a full disk, told once: every
        // member after it would fail alike, each with its own box.
        if (m_lastCode == 40 || m_lastCode == 50) break;
    }
    return false;
}

// ---- facts ----

bool cZipWork::unzipFileAttributes(const QString& mode) {
    Proc p(className() + QStringLiteral("unzipFileAttributes|") + m_fileSpec + QLatin1Char('|') + m_fileToUnzip);
    // The mode changes only whether a failure is shown; the return value is the same. The
    // comparison is exact, so "quiet" would still show the box.
    const bool quiet = mode == QLatin1String("QUIET");
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    m_fileSpec = toBackslash(m_fileSpec);
    engine.setting(2, QString(QLatin1Char('"') + m_fileSpec + QLatin1Char('"')));
    // Only a regular file is an archive here: a link, folder or device is never opened.
    int code = PinnedFile::of(PathText::encode(m_fileToUnzip)).isValid() ? openForReading(engine, m_fileToUnzip) : 9;
    qint64 index = -1;
    if (code == 0) {
        // Names compare exactly: a member differing in case only is another member.
        for (const ZipMember& z : engine.members())
            if (toBackslash(z.name) == m_fileSpec) {
                // The member's own index is kept and later used as its position in members(), so
                // the two must agree.
                index = z.index;
                break;
            }
        // This is the number unzipCode gives for ESRCH, and unZipToMD5 uses it too when the name
        // is not in the archive.
        if (index < 0) code = 11;
    }
    if (code != 0) {
        if (!quiet) {
            int show = 0;
            const QString text = unzipErrorText(code, show);
            if (show == 1) errorBox(m_fileToUnzip, text, m_fileSpec, kSkipped);
        }
        return false;
    }
    const ZipMember& z = engine.members()[static_cast<size_t>(index)];
    // Written only on success: after a false return these three fields still describe the member
    // asked for before.
    m_zippedAttributes = z.attributes;
    m_zippedSize = z.size;
    m_zippedDate = z.lastWriteTime;
    return true;
}

void cZipWork::countZipMembers() {
    Proc p(className() + QStringLiteral("countZipMembers"));
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    // Folder entries are counted too. An archive that cannot be opened gives 0 without a message,
    // so 0 does not prove that it is empty.
    m_zippedCount = openForReading(engine, m_zipFile) == 0 ? static_cast<qint32>(engine.members().size()) : 0;
}

bool cZipWork::doesZippedContentExists(QString& member, QString& archive) {
    Proc p(className() + QStringLiteral("doesZippedContentExists|") + member + QLatin1Char('|') + archive);
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    // member is a reference, so the caller's own text ends up with backslashes.
    member = toBackslash(member);
    if (openForReading(engine, archive) != 0) return false;
    const qint64 index = engine.indexOf(member);
    if (index < 0) return false;
    // The content is read to its end (a CRC error fails it) and dropped.
    return engine.readMember(index, [](const char*, qsizetype) { return true; }) == 0;
}

// ---- writing ----

bool cZipWork::Perform_Zip(const QString& fileName, int flush) {
    Proc p(className() + QStringLiteral("Perform_Zip"));
    // Whatever was listed before is dropped on each call, since the archive's content is about to
    // change.
    m_members.clear();
    if (!m_nameList) {
        m_nameList = std::make_unique<cString>();
        m_nameList->initAsHuge();
    }
    // With flush 0 the name is only noted, both in the quoted text and in encoded form. Any other
    // value writes all names gathered so far, and the fileName passed with that call is not added.
    if (flush == 0) {
        m_nameList->append(QStringLiteral(" \"") + fileName + QLatin1Char('"'));
        m_names.push_back(PathText::encode(fileName));
        return true;
    }
    ZipEngine& engine = zipEngine();
    if (ZipCallbacks* cb = installedCallbacks()) cb->zipStatus(QStringLiteral("Zipping Files... please wait"));
    initZIPCmdStruct(engine);
    engine.setting(28, m_noFolders);
    engine.setting(17, m_noFolders);
    engine.setting(1, m_zipFile);
    engine.setting(15, m_deleteAfter);
    // The quoted text goes only into the setting; the files really added come from m_names.
    engine.setting(2, m_nameList->finalString());
    engine.setting(34, !m_password.isEmpty());
    engine.password(m_password);

    // What goes in, and what each source was like when it was handed over.
    const QByteArray archive = PathText::encode(QDir::cleanPath(QFileInfo(m_zipFile).absoluteFilePath()));
    std::vector<ZipEngine::AddItem> items;
    std::vector<struct stat> seen;
    int err = 0;
    for (const QByteArray& name : m_names) {
        // Both paths are made absolute and cleaned, so "./x.zip" and its full path compare equal
        // and the archive is recognised among the sources.
        const QByteArray full = PathText::encode(QDir::cleanPath(QFileInfo(PathText::decode(name)).absoluteFilePath()));
        if (full == archive) continue;  // the archive is never put into itself
        QByteArray stored = full;
        while (stored.startsWith('/')) stored.remove(0, 1);
        // "/home/u/a.txt" is stored as "home/u/a.txt", or as "a.txt" when folders are left out.
        if (m_noFolders) stored = stored.mid(stored.lastIndexOf('/') + 1);
        items.push_back({full, stored});
        struct stat st {};
        // The first error is kept and prevents addFiles from running, so one source that cannot be
        // examined stops the whole zip. An entry is added to seen even then, because items and
        // seen are paired by index.
        if (::lstat(full.constData(), &st) != 0 && err == 0) err = errno;
        seen.push_back(st);
    }
    std::vector<char> writers;
    if (err == 0) err = engine.addFiles(m_zipFile, items, m_password, &writers);
    // Cleared after success and failure alike, so the password does not stay behind in an engine
    // that other objects may share.
    engine.password(QString());
    // An archive name that is taken by a folder: no archive can be made there.
    struct stat target {};
    // With the change to EISDIR, zipCode answers 15 instead of the 18 it gives for EPERM. stat
    // follows links, so a link to a folder counts as a folder.
    if (err == EPERM && ::stat(archive.constData(), &target) == 0 && S_ISDIR(target.st_mode)) err = EISDIR;
    const int code = zipCode(err);
    m_zipFailure.clear();
    if (code == 0) {
        // The gathered names are dropped only after success. After a failure they remain, and
        // another flushing call works on the same list unless clearZipWorkString runs first.
        m_nameList = std::make_unique<cString>();
        m_nameList->initAslarge();
        m_names.clear();
        if (m_deleteAfter) {
            // Only the files of this run, still as they were when the zip began, never a read-only
            // one: a file written to meanwhile may not be what the archive holds, so both stay. So
            // does one that a process held open for writing while it was zipped, or holds so now
            // (a mapping's writes leave no time behind).
            QStringList changed;
            for (size_t i = 0; i < items.size(); ++i) {
                const QByteArray& src = items[i].source;
                // Only regular files are candidates for deletion; a folder or link that was zipped
                // stays and is not reported.
                if (!S_ISREG(seen[i].st_mode)) continue;
                if (i < writers.size() && writers[i]) {
                    changed << PathText::decode(src);
                    continue;
                }
                // The state recorded before zipping is the measure, not a fresh one, so a change
                // made during the run is noticed. Only these two results are told to the user.
                const int kept = FileTransfer::removeUnchanged(src, seen[i]);
                if (kept == FileTransfer::kSourceChanged || kept == FileTransfer::kSourceOpenForWriting) changed << PathText::decode(src);
            }
            if (!changed.isEmpty()) tellKeptSources(changed);
        }
        return true;
    }
    int show = 0;
    const QString text = zipErrorText(code, show);
    m_zipFailure = text.isEmpty() ? QStringLiteral("Could not complete operation") : text;
    // The system's reason is added to the text kept in m_zipFailure, not to the box. A cancel gets
    // none, since the user's own choice needs no explanation.
    if (err != 0 && err != ECANCELED) m_zipFailure += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    if (show == 1) errorBox(m_zipFile, text, QString(), QStringLiteral("Zip Operation Cancelled!"));
    return false;
}

bool cZipWork::deleteItemInZip() {
    Proc p(className() + QStringLiteral("deleteItemInZip|") + m_fileSpec + QLatin1Char('|') + m_zipFile);
    ZipEngine& engine = zipEngine();
    initZIPCmdStruct(engine);
    engine.setting(1, m_zipFile);
    m_fileSpec = toSlash(m_fileSpec);
    engine.setting(2, QString(QLatin1Char('"') + m_fileSpec + QLatin1Char('"')));
    const int err = engine.deleteMember(m_zipFile, m_fileSpec);
    int code = zipCode(err);
    // For a delete these three mean something other than for zipping: zipCode alone would give 18,
    // 3 and 17.
    if (err == ENOENT || err == EBADMSG || err == ESTALE) code = 13;
    if (code == 0) return true;
    int show = 0;
    const QString text = zipErrorText(code, show);
    if (show == 1) errorBox(m_zipFile, text, m_fileSpec, kSkipped);
    return false;
}

// ---- content ----

bool cZipWork::textSearchZipFiles() {
    Proc p(className() + QStringLiteral("textSearchZipFiles"));
    if (!investigateZipFile()) return false;
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    const QString inUse = installedCallbacks() ? installedCallbacks()->zipPasswordInUse() : QString();
    // Must follow the reset, which has just loaded the stored password; the one now in use takes
    // its place.
    if (!inUse.isEmpty()) engine.password(inUse);
    if (openForReading(engine, m_zipFile) != 0) return false;

    // Item 0 of m_terms chooses the mode and the rest depends on it: "O" reads words 1 to 5, "A"
    // words 1 to 3, and "P" two words with the distance in item 3. Items that are absent read as
    // empty.
    const QString option = m_terms.value(0);
    QStringList words;
    int slot[3] = {-1, -1, -1};
    if (option == QLatin1String("O")) {
        for (int i = 1; i <= 5; ++i)
            if (!m_terms.value(i).isEmpty()) words << m_terms.value(i);
    } else if (option == QLatin1String("A")) {
        // Only the terms given are searched; slot[i] is the matcher's word of term i + 1.
        for (int i = 1; i <= 3; ++i) {
            // The words are packed without gaps, so a term's number and its matcher index can
            // differ: with terms "", "cat" and "dog" the slots are -1, 0 and 1.
            slot[i - 1] = m_terms.value(i).isEmpty() ? -1 : static_cast<int>(words.size());
            if (slot[i - 1] >= 0) words << m_terms.value(i);
        }
    } else if (option == QLatin1String("P")) {
        words << m_terms.value(1) << m_terms.value(2);
    }
    // Terms as written, as their UTF-8 bytes and as 16-bit characters (low byte first); ASCII
    // letters without case. An empty term is never found.
    TextMatcher matcher(words, true, true);
    const qint64 distance = leadingNumber(m_terms.value(3));
    bool any = false;
    const std::vector<Member> listed = m_members;  // events run between members
    for (const Member& m : listed) {
        if (m.name.isEmpty()) continue;
        // Events ran since the last member: the face may have opened another archive meanwhile.
        if (openForReading(engine, m_zipFile) != 0 || m.itemNumber >= static_cast<qint32>(engine.members().size())) break;
        if (!inUse.isEmpty()) engine.password(inUse);
        // Copied, not referenced, because the engine's list may be replaced while events run.
        const ZipMember z = engine.members()[static_cast<size_t>(m.itemNumber)];
        if (option.isEmpty() || option == QLatin1String("O") || option == QLatin1String("A") || option == QLatin1String("P")) {
            // These members are skipped and the walk goes on, whereas a failed read further down
            // ends it.
            if (z.isLink || z.isSpecial || (z.encrypted && !engine.hasPassword())) continue;
        }
        if (option.isEmpty()) {
            // Read, as every member is, but no test.
            if (engine.readMember(z.index, [](const char*, qsizetype) { return true; }) != 0) break;
            continue;
        }
        if (option != QLatin1String("O") && option != QLatin1String("A") && option != QLatin1String("P")) {
            // The error is thrown inside p.step, and p.left() then tells whether to leave with the
            // result so far or to go on to the next member.
            p.step(8, [&] {
                throw AppError(99994, QStringLiteral("Invalid Text Check Option Encountered."), className() + QStringLiteral("textSearchZipFiles"));
            });
            if (p.left()) return any;
            continue;
        }
        // "A" needs the place of each word's first find, because its rule is worked out below; for
        // "O" and "P" the matcher decides by itself through met().
        TextMatcher::Goal goal = TextMatcher::Goal::Any;
        if (option == QLatin1String("A")) goal = TextMatcher::Goal::First;
        else if (option == QLatin1String("P")) goal = TextMatcher::Goal::ProximityToFirst;
        matcher.begin(goal, 1, distance);
        // Without words, or with one of the pair empty, nothing can match. The member is still
        // read to its end, so a damaged one stops the walk here as well.
        if (words.isEmpty() || (option == QLatin1String("P") && (words[0].isEmpty() || words[1].isEmpty()))) {
            if (engine.readMember(z.index, [](const char*, qsizetype) { return true; }) != 0) break;
            continue;
        }
        const int err = engine.readMember(z.index, [&](const char* d, qsizetype n) { return matcher.feed(d, n); });
        if (err != 0) break;  // a member that cannot be read ends the walk
        if (ZipCallbacks* cb = installedCallbacks())
            cb->zipSearchProgress(QStringLiteral("Unzip ") + m.name.toLower() + QStringLiteral(" in ") + m_zipFile.toLower() +
                                  QStringLiteral(" [") + Format::thousands(m.size) + QStringLiteral(" Bytes]"));
        matcher.finish();
        bool hit = false;
        if (option == QLatin1String("A")) {
            // The slot is tested first, so the -1 of an omitted term never reaches the matcher.
            const auto found = [&](int term) { return slot[term] >= 0 && matcher.first(slot[term]) > 0; };
            const bool one = found(0), two = found(1), three = found(2);
            // At least two of the three terms must occur: the first and third make a hit, the
            // third alone does not. With a single term given, "A" therefore never hits.
            hit = (one && two) || (three && (one || two));
        } else {
            hit = matcher.met();
        }
        DoEvents();
        // A hit does not end the loop: the remaining members are read as well, and the answer
        // stays true once it is.
        any = any || hit;
    }
    return any;
}

// Returns the digest of one member, or a null string after a failure, which is shown if its code
// has a text. The caller's member text is left with backslashes. size goes into the trace line and
// a setting; it is not compared with the member's real size here.
QString cZipWork::unZipToMD5(QString& member, QString& zipFile, qint32 size) {
    Proc p(className() + QStringLiteral("unZipToMD5|") + member + QLatin1Char('|') + zipFile + QLatin1Char('|') + QString::number(size));
    ZipEngine& engine = unzipEngine();
    initUNZIPCmdStruct(engine);
    DoEvents();
    member = toBackslash(member);
    engine.setting(2, QString(QLatin1Char('"') + member + QLatin1Char('"')));
    engine.setting(38, size);
    int code = openForReading(engine, zipFile);
    QString digest;
    if (code == 0) {
        const qint64 index = engine.indexOf(member);
        // A name that is not found gets 11 directly; otherwise the result of hashing passes
        // through unzipCode, so a read error is reported like one during extraction.
        code = index < 0 ? 11 : unzipCode(engine.md5Member(index, digest));
    }
    if (code == 0) return digest;
    int show = 0;
    const QString text = unzipErrorText(code, show);
    if (show == 1) errorBox(zipFile, text, member, kSkipped);
    return QString();
}
