#include "core/cCommon.h"
#include "core/AppError.h"
#include "core/AppState.h"
#include "core/DoEvents.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>

namespace cCommonStore {

const QString kMakerKey = QStringLiteral("SOFTWARE\\Brellum\\");
const QString kConstants = QStringLiteral("Constants");
// Values of the product key itself.
const QString kGeneral = QStringLiteral("General");
const QString kCurrentVersion = QStringLiteral("CurrentVersion");
const QString kLaunches = QStringLiteral("Launches");

// Profile files trim blanks around a value name; a name with a blank at either end (or one that
// starts with a quote) is kept in quotes so it reads back as it was written.
QString storedName(const QString& name) {
    if (name.isEmpty()) return name;
    const bool quoted = name.front().isSpace() || name.back().isSpace() || name.front() == u'"';
    return quoted ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}
QString plainName(const QString& stored) {
    return stored.size() >= 2 && stored.front() == u'"' && stored.back() == u'"' ? stored.mid(1, stored.size() - 2) : stored;
}

// The code the registry would have answered for a key it could not create.
int registryCode(int err) {
    switch (err) {
    case EACCES: case EPERM: case EROFS: case EISDIR: return 5;
    case ENOENT: case ENOTDIR: return 3;
    case ENOSPC: case EDQUOT: return 112;
    default: return 29;
    }
}

// A number as the forms run time converts text: blanks around it allowed; nullopt when not numeric.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Rounds to even as the run time's 32-bit conversion does; throws on overflow.
qint32 toLong(double v) {
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        throw AppError(6, QStringLiteral("Overflow"), QStringLiteral("cCommon"));
    return static_cast<qint32>(r);
}

// The section a sub key names; `given` receives the sub key with its leading backslash.
QString sectionOfSubKey(const QString& subKey, QString* given) {
    *given = subKey.isNull() ? QStringLiteral("\\") + kConstants : subKey;
    // The sub key is taken with or without its leading backslash: both name the same section.
    QString section = given->startsWith(QLatin1Char('\\')) ? given->mid(1) : *given;
    return section.isEmpty() ? kGeneral : section;
}

QString cutAtNul(const QString& s) {
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? s : s.left(nul);
}

// "4", "0", "1979" → 4 × 10,000,000 + 0 × 10,000 + 1979, each step rounded to 32 bits.
qint32 versionNumber(const QString& major, const QString& minor, const QString& subMinor) {
    qint32 n = toLong(number(major).value_or(0) * 10000000.0);
    n = toLong(static_cast<double>(n) + number(minor).value_or(0) * 10000.0);
    n = toLong(static_cast<double>(n) + number(subMinor).value_or(0));
    return n;
}

}

cCommon::cCommon() : cObject(QStringLiteral("cCommon"), cObject::NoLines) {}

cCommon::~cCommon() {
    // Defaults still held at the end of the run are not lost.
    m_defaultsHeld = std::min(m_defaultsHeld, 1);
    if (m_settingsFile && m_settingsFile->hasUnsaved()) saveDefaults();
}

void cCommon::clearClass() { DoEvents(); }

QString cCommon::settingsFilePath() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Brellum/") +
           m_productName + QStringLiteral(".ini");
}

IniFile& cCommon::settingsFile() {
    const QString path = settingsFilePath();
    if (!m_settingsFile || m_settingsFile->path() != path)
        m_settingsFile = std::make_unique<IniFile>(path, IniFile::Values::Exact);
    return *m_settingsFile;
}

bool cCommon::storeUsable() {
    if (m_storeBroken) return false;
    const int err = settingsFile().readError();
    if (err == 0) return true;
    m_storeBroken = true;
    const QString title = m_title.isEmpty() ? QString::fromLatin1(AppState::appTitle) : m_title;
    const QString crLf = QStringLiteral("\r\n");
    DialogService::instance().msgBox(QStringLiteral("The settings file \"%1\" cannot be read: %2.").arg(settingsFile().path(), qt_error_string(err)) +
                                         crLf + crLf + title +
                                         QStringLiteral(" goes on with its default settings and leaves the file as it is."),
                                     Vb::vbExclamation, title);
    return false;
}

void cCommon::saveFailed(const QString& subKey) {
    using namespace cCommonStore;
    const int err = m_settingsFile ? m_settingsFile->lastError() : 0;
    // The same failure again (a full disk refuses every value of a start) is not shown again
    // until a save has gone through.
    if (err != 0 && err == m_toldSaveError) return;
    m_toldSaveError = err;
    const QString crLf = QStringLiteral("\r\n");
    DialogService::instance().msgBox(QString::number(registryCode(err)) + subKey + crLf + crLf +
                                         QStringLiteral("The settings file \"%1\" cannot be saved: %2.").arg(settingsFile().path(), qt_error_string(err)),
                                     Vb::vbOKOnly, QString());
}

void cCommon::holdDefaults() { ++m_defaultsHeld; }

void cCommon::saveDefaults() {
    using namespace cCommonStore;
    if (m_defaultsHeld > 0 && --m_defaultsHeld > 0) return;
    try {
        if (!m_settingsFile || !m_settingsFile->hasUnsaved()) return;
        IniFile& file = *m_settingsFile;
        QDir().mkpath(QFileInfo(file.path()).absolutePath());
        const QString subKey = m_heldSubKey;
        m_heldSubKey.clear();
        if (file.flush()) m_toldSaveError = 0;
        else saveFailed(subKey);
    } catch (...) {
    }
}

void cCommon::writeDefault(const QString& name, const QString& value, const QString& subKey) {
    using namespace cCommonStore;
    if (m_defaultsHeld == 0) {
        RegDB_SetValue(name, value, subKey);
        return;
    }
    try {
        QString given;
        const QString section = sectionOfSubKey(subKey, &given);
        if (!storeUsable()) return;
        if (settingsFile().addDefault(section, storedName(name), value.isEmpty() ? QStringLiteral(" ") : value) && m_heldSubKey.isNull())
            m_heldSubKey = given;
    } catch (...) {
    }
}

bool cCommon::sectionOf(qint64 root, const QString& path, QString* section) const {
    using namespace cCommonStore;
    // Only the user's own key of this product exists on Linux.
    if (root != HKEY_CURRENT_USER) return false;
    const QString productKey = kMakerKey + m_productName;
    if (path.compare(productKey, Qt::CaseInsensitive) == 0) {
        *section = kGeneral;
        return true;
    }
    if (!path.startsWith(productKey + QLatin1Char('\\'), Qt::CaseInsensitive)) return false;
    const QString sub = path.mid(productKey.size() + 1);
    *section = sub.isEmpty() ? kGeneral : sub;
    return true;
}

QString cCommon::RegDB_GetValue(const QString& name, const QString& defaultValue, const QString& subKey, qint64 root,
                                bool absolute) {
    using namespace cCommonStore;
    try {
        QString path;
        if (absolute) {
            path = subKey;
        } else {
            QString sub = subKey.isNull() ? kConstants : subKey;
            if (sub.startsWith(QLatin1Char('\\'))) sub.remove(0, 1);
            path = kMakerKey + m_productName + QLatin1Char('\\') + sub;
        }
        QString section;
        const bool inStore = sectionOf(root, path, &section);
        // A default reads as the store would give it back once stored: an empty one as a blank.
        const QString asStored = defaultValue.isEmpty() ? QStringLiteral(" ") : defaultValue;
        for (int attempt = 1;; ++attempt) {
            if (inStore) {
                if (const std::optional<QString> v = settingsFile().value(section, storedName(name))) return cutAtNul(*v);
                // Without a readable settings file the run goes on with the defaults.
                if (!storeUsable()) return absolute ? QString() : asStored;
                // While the file refuses saves (a full disk), a missing value is its default for
                // the run: callers turn it into numbers and widths, and trying the save once more
                // for every read would gain nothing. The refusal has been told once already.
                if (!absolute && m_toldSaveError != 0) return asStored;
            }
            // An absolute read never writes; a missing value is created with its default once.
            if (absolute) return QString();
            if (attempt == 2) return inStore ? asStored : QString();
            writeDefault(name, defaultValue, subKey);
        }
    } catch (...) {
        return QStringLiteral("0");
    }
}

void cCommon::RegDB_SetValue(const QString& name, const QString& value, const QString& subKey) {
    using namespace cCommonStore;
    try {
        QString given;
        const QString section = sectionOfSubKey(subKey, &given);
        if (!storeUsable()) return;
        IniFile& file = settingsFile();
        QDir().mkpath(QFileInfo(file.path()).absolutePath());
        if (file.setValue(section, storedName(name), value.isEmpty() ? QStringLiteral(" ") : value)) {
            m_heldSubKey.clear();
            m_toldSaveError = 0;
        } else {
            saveFailed(given);
        }
    } catch (...) {
    }
}

void cCommon::RegDB_DeleteALL() {
    using namespace cCommonStore;
    IniFile& file = settingsFile();
    if (m_storeBroken || !file.readable()) {
        DialogService::instance().msgBox(QStringLiteral("Cannot open key"), Vb::vbOKOnly, QString());
        return;
    }
    file.removeSection(kConstants);
}

void cCommon::RegDB_DumpValues() {
    using namespace cCommonStore;
    try {
        IniFile& file = settingsFile();
        if (!file.hasSection(kConstants)) return;
        const QStringList names = file.keys(kConstants);
        for (const QString& n : names) RegDB_GetValue(plainName(n), QString());
    } catch (...) {
    }
}

QStringList cCommon::RegDB_ValueNames() {
    using namespace cCommonStore;
    QStringList out;
    try {
        IniFile& file = settingsFile();
        if (!file.hasSection(kConstants)) return out;
        for (const QString& n : file.keys(kConstants)) out << plainName(n);
    } catch (...) {
    }
    return out;
}

QString cCommon::RegDB_CheckVersion() {
    using namespace cCommonStore;
    try {
        IniFile& file = settingsFile();
        QString subMinor = QStringLiteral("0"), minor = QStringLiteral("0"), major = QStringLiteral("0");
        if (file.hasSection(kCurrentVersion)) {
            subMinor = cutAtNul(file.value(kCurrentVersion, QStringLiteral("SubMinorVersion"), QString()));
            minor = cutAtNul(file.value(kCurrentVersion, QStringLiteral("MinorVersion"), QString()));
            major = cutAtNul(file.value(kCurrentVersion, QStringLiteral("MajorVersion"), QString()));
        }
        const qint32 stored = versionNumber(major, minor, subMinor);
        const qint32 running = versionNumber(m_major, m_minor, m_revision);
        QString result = stored < running   ? QStringLiteral("This version is Newer")
                         : stored > running ? QStringLiteral("This version is Older")
                                            : QStringLiteral("This version is Same");
        result += QLatin1Char('|') + QString::number(stored);
        if (stored < running) {
            const QString sub = QStringLiteral("\\") + kCurrentVersion;
            RegDB_SetValue(QStringLiteral("Title"), m_productName, sub);
            RegDB_SetValue(QStringLiteral("MajorVersion"), m_major, sub);
            RegDB_SetValue(QStringLiteral("MinorVersion"), m_minor, sub);
            RegDB_SetValue(QStringLiteral("SubMinorVersion"), m_revision, sub);
        }
        return result;
    } catch (...) {
        return QStringLiteral("This version is Newer");
    }
}

void cCommon::RegDB_Increment_Launches() {
    using namespace cCommonStore;
    qint32 count = 0;
    const std::optional<double> stored = number(settingsFile().value(kGeneral, kLaunches, QString()));
    // A count that cannot grow any further counts as not numeric.
    if (stored) {
        const double whole = std::nearbyint(*stored);
        if (whole >= std::numeric_limits<qint32>::min() && whole < std::numeric_limits<qint32>::max())
            count = static_cast<qint32>(whole);
    }
    ++count;
    RegDB_SetValue(kLaunches, QString::number(count), QStringLiteral("\\"));
    m_launches = count;
}

QString cCommon::RegDB_Get_Quikview() {
    QString cmd = RegDB_GetValue(QString(), QString(), QStringLiteral("QUICKVIEW\\shell\\open\\command"),
                                 HKEY_CLASSES_ROOT, true);
    if (cmd.isEmpty())
        cmd = RegDB_GetValue(QString(), QString(),
                             QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\qvp32.exe"),
                             HKEY_LOCAL_MACHINE, true);
    return cmd.isEmpty() ? quickViewer() : cmd;
}

QString cCommon::quickViewer() {
    for (const char* name : {"sushi", "gloobus-preview"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) return program;
    }
    return QString();
}

QString cCommon::AddSize(qint64 bytes, qint32 fileCount, QString& counterText, const QString& valueName) {
    using namespace cCommonStore;
    // Currency values end at ±922,337,203,685,477.5807.
    constexpr double kCurrencyMax = 922337203685477.5807;
    qint32 count = 0;
    double total = 0;
    try {
        const qsizetype comma = counterText.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            const std::optional<double> before = number(counterText.left(comma));
            if (!before) throw AppError(13, QStringLiteral("Type mismatch"), QStringLiteral("cCommon"));
            count = toLong(static_cast<double>(toLong(*before)) + fileCount);
            const std::optional<double> after = number(counterText.mid(comma + 1));
            if (!after) throw AppError(13, QStringLiteral("Type mismatch"), QStringLiteral("cCommon"));
            const double sum = std::round(*after * 10000.0) / 10000.0 + static_cast<double>(bytes);
            if (std::fabs(sum) > kCurrencyMax) throw AppError(6, QStringLiteral("Overflow"), QStringLiteral("cCommon"));
            total = sum;
        } else {
            count = fileCount;
            total = static_cast<double>(bytes);
        }
    } catch (const AppError& e) {
        if (e.number() == 6) {
            DialogService::instance().msgBox(QStringLiteral("You have used this program so much that it has become "
                                                            "necessary to reset the Statistics Counters"),
                                             Vb::vbInformation, m_productName);
            count = 0;
            total = 0;
        }
    }
    counterText = QString::number(count) + QLatin1Char(',') + QString::number(std::llround(total));
    RegDB_SetValue(valueName, counterText);
    return counterText;
}

qint64 cCommon::OpenRegKey(qint64, const QString&) {
    // Keys of other programs and of the system do not exist on Linux.
    return 0;
}
