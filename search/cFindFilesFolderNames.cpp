// The folder-name search: which walked folders hold one of the names given, and the grid of them.
// Names match an upper-cased copy of each path; the list keeps the real path, because on Linux
// the capitals would name no folder.
#include "core/Format.h"
#include "core/Proc.h"
#include "platform/PathText.h"
#include "search/ResultGrid.h"
#include "search/cFindFiles.h"

bool cFindFiles::isAncestorFolderName(const QString& path, const QString& name) {
    QString rest = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    for (;;) {
        const qsizetype slash = rest.lastIndexOf(QLatin1Char('/'));
        if (slash < 0) return false;
        if (QStringView(rest).mid(slash + 1).compare(name, Qt::CaseInsensitive) == 0) return true;
        rest.truncate(slash);
    }
}

void cFindFiles::matchFolderNames() {
    Proc p(m_traceTag + QStringLiteral("matchFolderNames"));
    // The names before the last ";" (all of the text when it holds none), trimmed, in capitals.
    QStringList names;
    const QString& list = m_criteria.includePatterns;
    QStringList pieces = list.split(QLatin1Char(';'));
    if (pieces.size() > 1) pieces.removeLast();
    for (const QString& piece : pieces) {
        const QString name = piece.trimmed().toUpper();
        // An empty name would match every folder.
        if (!name.isEmpty()) names << name;
    }
    const bool exact = m_criteria.syncSwitches[4];
    p.step(3, [&] { m_foundFolders.redim(1000); });
    qint32 m = 0;
    p.step(4, [&] {
        if (names.isEmpty() || !m_store.folders.dimensioned()) return;
        const qint32 last = std::min<qint32>(m_folderCounter, m_store.folders.ubound());
        for (qint32 i = 0; i <= last; ++i) {
            QString path = PathText::decode(m_store.folders.at(i).path);
            if (path.isEmpty()) continue;
            if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
            const QString upper = path.toUpper();
            for (const QString& name : names) {
                if (!upper.contains(name)) continue;
                if (exact && !isAncestorFolderName(upper, name)) continue;
                if (m > m_foundFolders.ubound()) m_foundFolders.redimPreserve(m + 500);
                m_foundFolders.mut(m) = path;
                ++m;
            }
        }
    });
    p.step(5, [&] { m_foundFolders.redimPreserve(m); });
}

void cFindFiles::foundFolderGridLoad(ResultGrid& grid) {
    Proc p(m_traceTag + QStringLiteral("foundFolderGridLoad"));
    p.step(1, [&] {
        grid.Redraw(0);
        grid.Clear();
        grid.Rows(0);
        grid.Cols(2);
        grid.AddItem(QStringLiteral("#\tFolder Path"), -1);
        const qint32 m = m_foundFolders.dimensioned() ? m_foundFolders.ubound() : 0;
        // Whole cells: a TAB inside a name stays in its cell, whose grid shows it by its stand-in.
        for (qint32 i = 0; i < m; ++i) grid.AddCells({Format::thousands(i), m_foundFolders.at(i)}, -1);
        grid.FixedRows(1);
        grid.FixedCols(1);
        grid.AutoSize(0, 1, 0);
        grid.Redraw(1);
    });
}
