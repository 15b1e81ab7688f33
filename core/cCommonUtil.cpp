// The utility members of the common-functions object: name and path text, file facts, system and
// user facts, the colour dialog and the Quick View launch. Only the Windows folders and the
// custom colours are kept between calls.
#include "core/StringTable.h"
#include "core/cCommon.h"
#include "platform/SpecialFolders.h"
#include "platform/PathText.h"
#include "core/AppError.h"
#include "core/DoEvents.h"
#include "core/ErrorNumbers.h"
#include "platform/DialogService.h"
#include "platform/MountTable.h"
#include "platform/ProcessControl.h"
#include "platform/SystemColors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace CommonUtil {
// The forms run time's Trim: blanks only, not tabs or line breaks.
QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The forms run time's Val on one version part: leading blanks, a sign, then the digits it finds.
double leadingNumber(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
    double sign = 1;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-')) sign = -1;
        ++i;
    }
    double v = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) v = v * 10 + (s[i].unicode() - '0');
    return sign * v;
}

QByteArray nativePath(const QString& name) { return PathText::encode(name); }

// A user's account name; empty when the system does not know the id.
QString accountName(uid_t uid) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 16384));
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &pw, buf.data(), buf.size(), &found) != 0 || !found) return QString();
    return PathText::decode(found->pw_name).trimmed();
}

// Windows' profile-string read of one value: sections and keys without regard to case, the
// first match wins, blanks around names and values dropped, one pair of enclosing quotes removed.
QString readIniValue(const QString& fileName, const QString& section, const QString& key) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QString wantSection = section.trimmed();
    const QString wantKey = key.trimmed();
    bool inSection = false;
    bool sectionSeen = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
            // Only the first section of that name counts.
            if (inSection) return QString();
            inSection = !sectionSeen && name.compare(wantSection, Qt::CaseInsensitive) == 0;
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (t.left(eq).trimmed().compare(wantKey, Qt::CaseInsensitive) != 0) continue;
        QString value = t.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

// Replaces $NAME, ${NAME} and %NAME% with the environment's value; unknown names stay as written.
QString expandVariables(const QString& path) {
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QString out;
    for (qsizetype i = 0; i < path.size();) {
        const QChar c = path[i];
        if (c == QLatin1Char('%')) {
            const qsizetype end = path.indexOf(QLatin1Char('%'), i + 1);
            if (end > i + 1) {
                const QString name = path.mid(i + 1, end - i - 1);
                if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
                    out += qEnvironmentVariable(name.toLocal8Bit().constData());
                    i = end + 1;
                    continue;
                }
            }
        } else if (c == QLatin1Char('$') && i + 1 < path.size()) {
            qsizetype start = i + 1, end = start;
            const bool braced = path[start] == QLatin1Char('{');
            if (braced) {
                end = path.indexOf(QLatin1Char('}'), start + 1);
                if (end < 0) end = start;
                ++start;
            } else {
                while (end < path.size() && isNameChar(path[end])) ++end;
            }
            const QString name = path.mid(start, end - start);
            if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
                out += qEnvironmentVariable(name.toLocal8Bit().constData());
                i = braced ? end + 1 : end;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}
}

// ---- name and path text ----

QString cCommon::Wrap_Filename(const QString& fileName) { return QLatin1Char('"') + fileName + QLatin1Char('"'); }

// There are no short names: the trimmed name is its own short form.
QString cCommon::Castrate_Filename(const QString& fileName) { return CommonUtil::trimBlanks(fileName); }

QString cCommon::DropLast(const QString& text) {
    const qsizetype p = text.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? QString() : text.left(p);
}

QString cCommon::GetLast(const QString& text) {
    const qsizetype p = text.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? text : text.mid(p + 1);
}

// The root stays "/": an empty path would name the current folder.
QString cCommon::RemoveTrailingSlash(const QString& text) {
    if (text == QLatin1String("/")) return text;
    return text.endsWith(QLatin1Char('/')) ? text.left(text.size() - 1) : text;
}

QString cCommon::SlashesToBackSlashes(QString& text) {
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return text;
}

QString cCommon::SlashesToForwardSlashes(QString& text) {
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

QString cCommon::stripZipFile(const QString& memberPath) {
    const qsizetype p = memberPath.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? memberPath : memberPath.left(p);
}

QString cCommon::stripZipPath(const QString& memberPath) {
    const qsizetype p = memberPath.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? memberPath : memberPath.mid(p + 1);
}

QString cCommon::setExtension(const QString& fileName) {
    const qsizetype p = fileName.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? QString() : fileName.mid(p).toLower();
}

QString cCommon::GetTextBeforeDot(QString& text) {
    const qsizetype p = text.indexOf(QLatin1Char('.'));
    if (p < 0) {
        const QString all = text;
        text.clear();
        return all;
    }
    const QString before = text.left(p);
    text = text.mid(p + 1);
    return before;
}

// Parts are weighed by their position from the left (a.b.c.d → a·10^12 + b·10^8 + c·10^4 + d),
// so a later version always ranks higher whatever number of parts the two texts have.
double cCommon::CountTheDots(const QString& versionText) const {
    if (versionText.isEmpty()) return 0;
    const qsizetype dots = versionText.count(QLatin1Char('.'));
    if (dots > 3) {
        DialogService::instance().msgBox(
            QStringLiteral("Embedded version info with non-standard version info is not supported"), Vb::vbInformation, Title());
        return 0;
    }
    static const double weights[4] = {1e12, 1e8, 1e4, 1};
    QString rest = versionText;
    double value = 0;
    for (qsizetype i = 0; i <= dots; ++i) value += CommonUtil::leadingNumber(GetTextBeforeDot(rest)) * weights[i];
    return value;
}

bool cCommon::isPrintable(const QString& extension) {
    static const QStringList notPrintable = {
        QStringLiteral(".ASF"), QStringLiteral(".WMV"), QStringLiteral(".AVI"), QStringLiteral(".MPG"),
        QStringLiteral(".MPEG"), QStringLiteral(".M1V"), QStringLiteral(".MP2"), QStringLiteral(".MID"),
        QStringLiteral(".RMI"), QStringLiteral(".WAV"), QStringLiteral(".MP3"), QStringLiteral(".WMA"),
        QStringLiteral(".ZIP"), QStringLiteral(".CAB"), QStringLiteral(".LNK"), QStringLiteral(".PIF"),
        QStringLiteral(".DLL"), QStringLiteral(".EXE"), QStringLiteral(".OCX"), QStringLiteral(".ICL"),
    };
    return !notPrintable.contains(extension.toUpper());
}

std::array<char, 8> cCommon::attributeLetters(qint32 attributes) {
    static const struct {
        qint32 bit;
        char letter;
    } order[8] = {{0x1, 'r'}, {0x2, 'h'}, {0x4, 's'}, {0x20, 'a'}, {0x800, 'c'}, {0x100, 't'}, {0x40, 'e'}, {0x200, 'd'}};
    std::array<char, 8> out{};
    for (size_t k = 0; k < 8; ++k) out[k] = (attributes & order[k].bit) ? order[k].letter : '.';
    return out;
}

QString cCommon::GetAttributes(qint32 attributes) { return QString::fromLatin1(attributeLetters(attributes).data(), 8); }

QString cCommon::DecodeBinaryString(const QString& hexText) {
    auto digit = [](QChar c) { return c.unicode() > '9' ? c.unicode() - 55 : c.unicode() - 48; };
    QString out;
    out.reserve(hexText.size() / 2);
    for (qsizetype k = 0; k + 1 < hexText.size(); k += 2) {
        const int code = digit(hexText[k]) * 16 + digit(hexText[k + 1]);
        // Characters are the bytes of the member; outside 0..255 the text was not upper-case hex.
        if (code < 0 || code > 255)
            throw AppError(ErrorNumbers::InvalidCall, QStringLiteral("Invalid procedure call or argument"),
                           QStringLiteral("DecodeBinaryString"));
        out += QChar(code);
    }
    return out;
}

QString cCommon::GetPointerToByteStringW(const char16_t* text) {
    const QString s = text ? QString::fromUtf16(text) : QString();
    DoEvents();
    return s;
}

QString cCommon::GetStrFromPtrA(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// ---- file facts ----

qint64 cCommon::getTrueFileSize(const QString& fileName, qint64& size) {
    struct stat st {};
    if (fileName.isEmpty() || ::stat(CommonUtil::nativePath(fileName).constData(), &st) != 0) {
        size = -1;
        return size;
    }
    // A folder is found with no size of its own.
    size = S_ISREG(st.st_mode) ? static_cast<qint64>(st.st_size) : 0;
    return size;
}

qint64 cCommon::getFileSize(const QString& fileName, qint64& size) {
    getTrueFileSize(fileName, size);
    if (size < 0) size = 0;
    return size;
}

void cCommon::clearReadOnly(const QString& fileName) {
    const QByteArray path = CommonUtil::nativePath(fileName);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return;
    ::chmod(path.constData(), (st.st_mode & 07777) | S_IWUSR);
}

QString cCommon::GetNTFileOwner(const QString& fileName) {
    struct stat st {};
    if (fileName.isEmpty() || ::stat(CommonUtil::nativePath(fileName).constData(), &st) != 0) return QString();
    return CommonUtil::accountName(st.st_uid);
}

// Never truncates or deletes a file that is already there: an existing regular file counts as
// creatable when it may be written; otherwise a new empty file is made exclusively and removed.
bool cCommon::isFileNameValid(const QString& fullFileName) {
    if (fullFileName.isEmpty()) return false;
    const QByteArray path = CommonUtil::nativePath(fullFileName);
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    ::close(fd);
    const bool made = ::stat(path.constData(), &st) == 0;
    ::unlink(path.constData());
    return made;
}

bool cCommon::testOutputLocation(const QString& outputFileName) const {
    if (!QFileInfo::exists(outputFileName)) return true;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const int answer = DialogService::instance().msgBox(
        QStringLiteral("Output File: ") + crlf2 + outputFileName + crlf2 +
            QStringLiteral("Already Exists.  Select OK to overwrite, Cancel to Abort Export."),
        Vb::vbOKCancel, Title());
    // Only asks: the writers replace the old file once the new one is complete, so Cancel or a
    // failure midway leaves it as it was.
    return answer != Vb::vbCancel;
}

// Programs carry no icon resources here.
qint32 cCommon::GetIcons(const QString&) { return 0; }

// ---- system, shell and user facts ----

void cCommon::SetWinDirs() {
    m_windowsDirectory = QStringLiteral("/usr");
    m_windowsSystemDirectory = QStringLiteral("/usr/lib");
}

QString cCommon::GetFolderPath(qint64, qint32 folderId, qint32) {
    QString path = SpecialFolders::path(folderId);
    if (path.isEmpty()) return QString();
    // The workspace lies below the documents folder, which is made when missing: never marked.
    const bool documents = folderId == 5;
    if (!documents && !QFileInfo::exists(path)) path += QStringLiteral("**  ");
    return path;
}

QString cCommon::PathFromPidl(const QString& item) {
    if (item.startsWith(QLatin1Char('/'))) return item;
    const QUrl url(item);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString cCommon::ExpandEnvironment(const QString& path) {
    const QString expanded = CommonUtil::expandVariables(path);
    return !expanded.isEmpty() && QFileInfo::exists(expanded) ? expanded : QString();
}

QString cCommon::sReadINI(const QString& section, const QString& key, const QString& iniFileName) {
    return CommonUtil::readIniValue(iniFileName, section, key);
}

QString cCommon::getNetUserID() {
    const QString name = CommonUtil::accountName(::geteuid());
    return name.isEmpty() ? qEnvironmentVariable("USER") : name;
}

// The drive is a mount point; only a network file system has a network name behind it.
QString cCommon::GetUNCPath(const QString& drive) {
    QString point = drive;
    while (point.size() > 1 && point.endsWith(QLatin1Char('/'))) point.chop(1);
    const auto mounted = MountTable::driveAt(point);
    if (mounted && mounted->type == MountTable::DriveType::Remote) return mounted->source;
    return QStringLiteral("Error: Not Connected");
}

// No mail-account store to read: the update download then uses its fixed address.
QString cCommon::GetDefaultEmailAddress() { return QString(); }

// The exports write their spreadsheet and document files themselves.
bool cCommon::IsExcelInstalled() { return true; }
bool cCommon::IsWordInstalled() { return true; }

// ---- colour dialog and Quick View ----

bool cCommon::VBChooseColor(qint32& colour, bool, bool, bool, qint64) {
    if (!m_customColorsFilled) InitColors();
    const int chosen = DialogService::instance().pickColor(colour);
    if (chosen < 0) {
        colour = -1;
        return false;
    }
    colour = chosen;
    return true;
}

void cCommon::InitColors() {
    for (int i = 0; i < 16; ++i) m_customColors[static_cast<size_t>(i)] = SystemColors::sysColor(i);
    m_customColorsFilled = true;
}

// The file is handed to the quick previewer as its one argument; the previewer's own switches
// are its defaults.
void cCommon::LaunchQuickView(const QString& fileName) const {
    const QString program = quickViewer();
    if (program.isEmpty()) {
        DialogService::instance().msgBox(StringTable::shown(QStringLiteral("The QuickView program cannot be found on this computer")),
                                         Vb::vbCritical, ProductName());
        return;
    }
    ProcessControl::instance().startDetached(program, {fileName});
}
