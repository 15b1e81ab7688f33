// The dependency grid, the entries of the selected dependency's users and the workspace's
// dependency list file.
#include "panes/dependency/cDependencyDisplay.h"
#include "platform/AtomicFile.h"
#include <cstring>
#include <QFile>
#include "core/AppState.h"
#include "core/EntryText.h"
#include "core/GridColumn.h"
#include "core/Proc.h"
#include "ui/controls/GridView.h"

QString cDependencyDisplay::dependencyFile() { return AppState::sub(QStringLiteral("Dependency.dat")); }

// Grid row i + 1 shows record i. The hidden column 3 carries the record's users as text: users 4
// and 17 give the count 2 and the text "4|17|", which listedEntries reads back.
void cDependencyDisplay::loadLeftSide() {
    Proc p(trace(QStringLiteral("loadLeftSide")));
    GridView* deps = dependencyGrid();
    if (!deps) return;
    p.step(2, [&] {
        deps->Clear();
        deps->Rows(0);
        deps->AddItem(QStringLiteral("#\tDependent\tUsage Count\t"));
        deps->FixedRows(1);
    });
    p.step(3, [&] {
        // The last record is left out: five records give rows 1 to 4. The empty case is tested
        // first because size() - 1 is unsigned and would wrap to a huge count.
        const size_t n = m_records.empty() ? 0 : m_records.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            const DependencyRecord& r = m_records[i];
            QString users;
            for (qint32 e : r.users) users += QString::number(e) + QLatin1Char('|');
            deps->AddCells({QString::number(i + 1), r.path, QString::number(r.users.size()), users});
        }
        deps->ColHidden(3, true);
    });
    setDependencyCount();
}

bool cDependencyDisplay::writeDependencyFile() {
    // Replaced whole or not at all: the pending-deletes list must never find a half-written one.
    QByteArray out;
    // Leaves out the last record just as loadLeftSide does, so file and grid name the same
    // dependencies.
    const size_t n = m_records.empty() ? 0 : m_records.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        // Escaped, so no name can split a line.
        out += EntryText::escapePath(m_records[i].path).toUtf8();
        out += "\r\n";
    }
    return AtomicFile::save(QFile::encodeName(dependencyFile()), out) == 0;
}

// Read from the selected row and not from m_records, since a sort changes which row holds which
// record. The header row or no selection gives an empty list.
std::vector<qint32> cDependencyDisplay::listedEntries() const {
    std::vector<qint32> entries;
    GridView* deps = dependencyGrid();
    const int row = deps ? deps->Row() : -1;
    if (row < 1) return entries;
    for (const QString& part : deps->TextMatrix(row, 3).split(QLatin1Char('|'), Qt::SkipEmptyParts)) entries.push_back(part.toInt());
    return entries;
}

QString cDependencyDisplay::fileListHeaders() const { return ColumnList::files(false).joined(); }

void cDependencyDisplay::fileTreeClosed() {
    const QString t = trace(QStringLiteral("killFileTree"));
    Proc p(t);
    p.step(1, [&] { releaseTreeList(t); });
}
