#pragma once
#include "core/cObject.h"
#include "search/NamePatterns.h"
#include <QByteArray>
#include <QList>
#include <QString>

// The small helper every cFindFiles owns (made at its construction, released by its
// clearClass): the displayed-name rule, the name patterns, and later the proximity search and
// the dependency-file lookup.
class cFFUtil : public cObject {
public:
    cFFUtil();
    // The name with the one status prefix that applies: deleted before moved before renamed.
    static QString alterDisplayedFileName(const QString& name, bool deleted, bool moved, bool renamed);
    // That prefix alone (ASCII), empty when none applies.
    static const char* displayedNamePrefix(bool deleted, bool moved, bool renamed);

    // True when the answer of the pattern match (1 a match, 0 none) equals findOrExclude
    // (1 find, 0 exclude); an empty spec is True. The last spec stays compiled.
    bool MatchSpec(const QString& fileName, const QString& spec, qint32 findOrExclude);
    // The same for a raw name against compiled patterns, as the walk calls it per file.
    static bool MatchSpec(QByteArrayView fileName, const NamePatterns& spec, qint32 findOrExclude) {
        if (spec.spec().isEmpty()) return true;
        return (spec.matches(fileName) ? 1 : 0) == findOrExclude;
    }

    // True when the two words start at most `distance` bytes apart at some occurrence in the file
    // (either order, ASCII letters without case); False when a word is missing or the file cannot
    // be read. The hits of both words are merged in one pass over the file.
    bool proximitySearch(const QString& fileName, const QString& word1, const QString& word2, qint32 distance);

    // The path of the library `moduleName` that the importer uses: a name with "/" as it stands;
    // else the file of that name in the importer's own folder, where a program's own libraries
    // lie (its "$ORIGIN" runpath or its launcher's library path finds them there); else as the
    // dynamic linker finds it, through the importer's DT_RPATH (when it has no DT_RUNPATH) and
    // DT_RUNPATH folders with "$ORIGIN" its own folder, then /etc/ld.so.conf and the default
    // folders. The path is the folder as searched followed by the name asked for, as ldd prints
    // it, links not resolved. Empty when it is nowhere. Names keep their letter case.
    QString FindDependencyFile(const QString& importerPath, const QString& moduleName);

private:
    NamePatterns m_lastSpec;
    // The runpath folders of the last importer asked about.
    QByteArray m_lastImporter;
    QList<QByteArray> m_importerFolders;
    int m_importerClass = 0;
    int m_importerMachine = 0;
    // The linker's own folders, read once per root.
    QList<QByteArray> m_systemFolders;
    QByteArray m_systemRoot;
    bool m_systemRead = false;
};
