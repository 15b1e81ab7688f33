#include "search/SearchServices.h"
#include "core/DayCount.h"
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

QString SearchServices::typeText(const QString& ext, bool trimRepeated) {
    QString t = regId ? regId(ext) : QString();
    if (t.isEmpty()) {
        t = getAuxAsso ? getAuxAsso(ext) : QString();
        if (trimRepeated) t = t.trimmed();
    }
    if (t.isEmpty()) t = getAsso ? getAsso(ext) : QStringLiteral("Unknown");
    return t;
}

SearchServices::FileFacts SearchServices::nameParts(const QString& fullName) {
    FileFacts f;
    const qsizetype slash = fullName.lastIndexOf(QLatin1Char('/'));
    f.fileNameOnly = fullName.mid(slash + 1);
    f.path = slash >= 0 ? fullName.left(slash + 1) : QString();
    const qsizetype dot = f.fileNameOnly.lastIndexOf(QLatin1Char('.'));
    // A leading dot alone marks a hidden file, not an extension.
    if (dot > 0) f.Ext = f.fileNameOnly.mid(dot).toLower();
    return f;
}

SearchServices::FileFacts SearchServices::facts(const QString& fullName) {
    if (fileFacts) return fileFacts(fullName);
    FileFacts f = nameParts(fullName);
    struct stat st {};
    if (::lstat(QFile::encodeName(fullName).constData(), &st) != 0) return f;
    f.fileSize = static_cast<qint64>(st.st_size);
    f.LastWriteTime = DayCount::fromUnixSeconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    f.LastAccessTime = DayCount::fromUnixSeconds(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    qint32 a = 0;
    if (::access(QFile::encodeName(fullName).constData(), W_OK) != 0) a |= 0x1;
    if (f.fileNameOnly.startsWith(QLatin1Char('.'))) a |= 0x2;
    if (S_ISDIR(st.st_mode)) a |= 0x10;
    else a |= 0x20;
    f.attributes = a;
    return f;
}

QString SearchServices::GetAttributes(qint32 attributes) {
    static const struct { qint32 bit; char letter; } letters[] = {
        {0x1, 'r'}, {0x2, 'h'}, {0x4, 's'}, {0x20, 'a'}, {0x800, 'c'}, {0x100, 't'}, {0x40, 'e'}, {0x200, 'd'}};
    QString out;
    out.reserve(8);
    for (const auto& l : letters) out += (attributes & l.bit) ? QLatin1Char(l.letter) : QLatin1Char('.');
    return out;
}

void SearchServices::reset() {
    ExcludeInternetcache = nullptr;
    ExcludeWindows = nullptr;
    ExcludeRecycleBin = nullptr;
    showNTOwnership = nullptr;
    regId = nullptr;
    getAuxAsso = nullptr;
    getAsso = nullptr;
    fileFacts = nullptr;
}
