/*
 * Helpers of the file search: prefixes for displayed names, a name pattern test, a test for two
 * words near each other in a file, and the lookup of the library an ELF file imports. The pattern
 * test and the lookup keep what they worked out for the last spec, the last importer and the
 * system folders, so runs of calls with the same input skip that work.
 */
#include "search/cFFUtil.h"
#include "platform/PathText.h"
#include "platform/ElfImports.h"
#include "platform/LibraryPath.h"
#include <sys/stat.h>
#include <algorithm>
#include "platform/TextMatcher.h"

cFFUtil::cFFUtil() : cObject(QStringLiteral("cFFUtil")) {}

QString cFFUtil::alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed) {
    const char* prefix = displayedNamePrefix(deleted, moved, renamed);
    return *prefix ? QString::fromLatin1(prefix) + name : name;
}

const char* cFFUtil::displayedNamePrefix(bool deleted, bool moved, bool renamed) {
    // Only one prefix is given: deleted outranks moved, and moved outranks renamed.
    if (deleted) return "Deleted: ";
    if (moved) return "Moved: ";
    if (renamed) return "Renamed to: ";
    return "";
}

bool cFFUtil::MatchSpec(const QString& fileName, const QString& spec, qint32 findOrExclude) {
    // An empty spec passes every name, whether the caller finds or excludes.
    if (spec.isEmpty()) return true;
    if (m_lastSpec.spec() != spec) m_lastSpec = NamePatterns(spec);
    // findOrExclude 1 asks for names that match, 0 for names that do not; another value passes
    // none.
    return (m_lastSpec.matches(fileName) ? 1 : 0) == findOrExclude;
}

bool cFFUtil::proximitySearch(const QString& fileName, const QString& word1, const QString& word2, qint32 distance) {
    if (word1.isEmpty() || word2.isEmpty()) return false;
    TextMatcher matcher(QStringList{word1, word2}, true);
    matcher.begin(TextMatcher::Goal::Proximity, 1, distance);
    // A file whose scan reports an error counts as no hit.
    if (matcher.scanFile(fileName) != 0) return false;
    return matcher.met();
}

namespace cFFUtilDetail {
QList<QByteArray> splitRunpath(const QByteArray& list, const QByteArray& origin) {
    QList<QByteArray> out;
    for (QByteArray dir : list.split(':')) {
        // Empty pieces are dropped, not read as the current folder. With origin "/usr/bin",
        // "$ORIGIN/../lib::/opt/x" gives "/usr/bin/../lib" and "/opt/x".
        if (dir.isEmpty()) continue;
        dir.replace("${ORIGIN}", origin);
        dir.replace("$ORIGIN", origin);
        out << dir;
    }
    return out;
}
}

QString cFFUtil::FindDependencyFile(const QString& importerPath, const QString& moduleName) {
    const QByteArray importer = PathText::encode(importerPath);
    const QByteArray module = PathText::encode(moduleName);
    if (module.isEmpty()) return QString();
    // A candidate is a regular file (through its links); it is named as it was looked for, the
    // name the importer asks for, as ldd names it, never the file a link leads to.
    auto isFile = [](const QByteArray& candidate) {
        struct stat st {};
        return ::stat(candidate.constData(), &st) == 0 && S_ISREG(st.st_mode);
    };
    // A name with a slash is a path already: it is tested as it stands and no folder is searched.
    if (module.contains('/')) return isFile(module) ? PathText::decode(module) : QString();
    const qsizetype slash = importer.lastIndexOf('/');
    const QByteArray own = slash < 0 ? QByteArray() : importer.left(slash + 1);
    // An importer is usually asked about for many modules in a row, so its ELF data is read only
    // when the path changes.
    if (importer != m_lastImporter) {
        m_lastImporter = importer;
        m_importerFolders.clear();
        const ElfImports elf = ElfImports::read(importer);
        m_importerClass = elf.elfClass;
        m_importerMachine = elf.machine;
        // For "/app" the slash is at 0; the minimum of 1 keeps the origin "/" instead of an empty
        // text.
        const QByteArray origin = importer.left(std::max<qsizetype>(slash, 1));
        // rpath counts only when there is no runpath, the dynamic linker's own rule.
        if (elf.runpath.isEmpty()) m_importerFolders << cFFUtilDetail::splitRunpath(elf.rpath, origin);
        m_importerFolders << cFFUtilDetail::splitRunpath(elf.runpath, origin);
    }
    // The system folders depend on the library root, so a changed root makes them stale.
    if (!m_systemRead || m_systemRoot != LibraryPath::root()) {
        m_systemFolders = LibraryPath::systemFolders();
        m_systemRoot = LibraryPath::root();
        m_systemRead = true;
    }
    // A library of another word size or machine is passed over, as the linker does.
    auto usable = [&](const QByteArray& candidate) {
        if (!isFile(candidate)) return false;
        int elfClass = 0, machine = 0;
        // The comparison needs both sides known: an importer of unknown class, or a candidate that
        // cannot be identified, lets the file through.
        return m_importerClass == 0 || !ElfImports::identify(candidate, elfClass, machine) ||
               (elfClass == m_importerClass && machine == m_importerMachine);
    };
    QByteArray linked;
    QList<QByteArray> folders = m_importerFolders;
    folders << m_systemFolders;
    // The first usable file wins, so the importer's run paths go before the system folders.
    for (const QByteArray& folder : folders)
        if (usable(folder + '/' + module)) {
            linked = folder + '/' + module;
            break;
        }
    // The importer's own folder comes first; where the linker reaches that same file by its own
    // folders, it keeps the linker's name for it, so one library is one entry.
    if (slash >= 0 && usable(own + module)) {
        struct stat beside {}, reached {};
        // Device and inode together tell that two paths lead to one file, even through links.
        const bool same = !linked.isEmpty() && ::stat((own + module).constData(), &beside) == 0 &&
                          ::stat(linked.constData(), &reached) == 0 && beside.st_dev == reached.st_dev && beside.st_ino == reached.st_ino;
        if (!same) return PathText::decode(own + module);
    }
    return PathText::decode(linked);
}
