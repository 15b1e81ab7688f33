#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "core/cCommon.h"
#include "files/export/ExportGrid.h"
#include "files/export/ExportHost.h"
#include "files/export/cExport.h"
#include "platform/DialogService.h"
#include "support/ProcessContextOverride.h"
#include "support/TestEnv.h"

// Overloads that GoogleTest finds through the argument's namespace, so they have to stay in the
// global one, where Qt declares these types. A failed comparison then prints readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QLatin1String(" | ")).toStdString(); }

// A result grid in memory: row 0 the headers; a selection listed in the order given.
class MemoryExportGrid : public ExportGrid {
public:
    explicit MemoryExportGrid(std::vector<QStringList> rows) : cells(std::move(rows)) {}
    bool alive() const override { return !gone; }
    // A grid marked gone has no rows, whatever is stored. Otherwise a rowCount of 0 or more
    // overrides the stored count, and -1 means the stored rows are counted, header included.
    int Rows() const override { return gone ? 0 : rowCount >= 0 ? rowCount : static_cast<int>(cells.size()); }
    int Cols() const override { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    QString TextMatrix(int row, int col) const override {
        if (gone || row < 0 || col < 0) return {};
        // With a header and one data row stored and rowCount at 1000, rows 2 to 999 all read as
        // row 1. With only a header stored they read as empty text. A column past the end of a row
        // is empty too.
        if (row >= static_cast<int>(cells.size())) return cells.size() > 1 ? cells[1].value(col) : QString();
        return cells[static_cast<size_t>(row)].value(col);
    }
    bool ColHidden(int col) const override { return hidden.contains(col); }
    int SelectedRows() const override { return static_cast<int>(selection.size()); }
    // Gives -1 for a position outside the selection.
    int SelectedRow(int i) const override { return selection.value(i, -1); }
    void enabled(bool on) override { enabledLog.append(on); }

    std::vector<QStringList> cells;
    QList<int> hidden;
    QList<int> selection;
    QList<bool> enabledLog;
    // A row count beyond the stored rows (they repeat row 1), for very long grids.
    int rowCount = -1;
    bool gone = false;
};

inline std::shared_ptr<MemoryExportGrid> gridOf(std::vector<QStringList> rows) {
    return std::make_shared<MemoryExportGrid>(std::move(rows));
}

// Records what the export shows and opens.
class RecordingExportHost : public ExportHost {
public:
    // The log is borrowed and has to outlive the host. Each entry starts with its kind, such as
    // "status:" or "grid:", which lets a test filter for one kind.
    explicit RecordingExportHost(QStringList* log) : m_log(log) {}
    void status(const QString& text) override { m_log->append(QStringLiteral("status:") + text); }
    // Leaves no entry, so busy changes can't disturb a test that looks at the last line of the
    // log.
    void busy(bool) override {}
    void showTextFile(const QString& p) override { m_log->append(QStringLiteral("text:") + p); }
    void showXmlOutline(const QString& p) override { m_log->append(QStringLiteral("xml:") + p); }
    void passGrid(const std::vector<QStringList>& rows) override {
        for (const QStringList& r : rows) m_log->append(QStringLiteral("grid:") + r.join(QLatin1Char('|')));
    }
    void launch(const QString& p) override { m_log->append(QStringLiteral("launch:") + p); }

private:
    QStringList* m_log;
};

// The export dialog's field list in memory; a heading is a marked row.
class MemoryFieldGrid : public ExportObject::FieldGrid {
public:
    int Rows() const override { return static_cast<int>(rows.size()); }
    QString TextMatrix(int row, int col) const override { return rows[static_cast<size_t>(row)].value(col); }
    // Writes into an existing cell only; the row must already have that column.
    void TextMatrix(int row, int col, const QString& text) override { rows[static_cast<size_t>(row)][col] = text; }
    void AddItem(const QString& tabSeparated) override { rows.push_back(tabSeparated.split(QLatin1Char('\t'))); }
    // Headings are kept by row number, which stays valid because AddItem only appends. The two
    // numbers passed along are ignored.
    void markHeading(int row, qint32, qint32) override { headings.append(row); }
    bool isHeading(int row) const override { return headings.contains(row); }
    // The rows as "True:name", "False:name" and "[heading]".
    QStringList listing() const {
        QStringList out;
        // Starts at 1 to leave out the caption row. Each row needs at least two cells, the tick in
        // column 0 and the name in column 1.
        for (int r = 1; r < Rows(); ++r)
            out.append(isHeading(r) ? QLatin1Char('[') + rows[static_cast<size_t>(r)][1] + QLatin1Char(']')
                                    : rows[static_cast<size_t>(r)][0] + QLatin1Char(':') + rows[static_cast<size_t>(r)][1]);
        return out;
    }
    std::vector<QStringList> rows{{QStringLiteral("Include"), QStringLiteral("Field Name")}};
    QList<int> headings;
};

// A workspace, the common object that asks before overwriting, and an export over a grid.
class ExportTest : public ::testing::Test {
protected:
    ExportTest() {
        common.Title(QStringLiteral("Kavrix 4"));
    }
    // The export of `grid` with exactly the named fields ticked, in the field list's order.
    std::unique_ptr<cExport> exportOf(std::shared_ptr<MemoryExportGrid> grid, const QStringList& ticked,
                                      qint32 folderMode = -99, qint32 nameColumn = 0) {
        auto e = std::make_unique<cExport>(std::make_unique<RecordingExportHost>(&log));
        e->exportFilePath(folderMode);
        e->fileName(nameColumn);
        e->dataGrid(grid);
        e->typeOfExport(QStringLiteral("Files"));
        // Starts from the caption row alone, so rows of an earlier export don't mix with the new
        // ones.
        fields = MemoryFieldGrid();
        e->fieldGrid(fields);
        for (auto& row : fields.rows)
            if (row[0] == QLatin1String("True") || row[0] == QLatin1String("False"))
                row[0] = ticked.contains(row[1]) ? QStringLiteral("True") : QStringLiteral("False");
        // Rows whose first cell is neither "True" nor "False", such as the captions, were left
        // untouched. A ticked name that the list does not offer is passed over without a failure.
        e->selectedCols(fields);
        return e;
    }
    QByteArray read(const QString& relative) const { return ws.read(relative); }
    void write(const QString& relative, const QByteArray& bytes) const {
        QFile f(ws.path() + QLatin1Char('/') + relative);
        // Ends only this helper when the file can't be opened; the calling test is marked failed
        // but runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Files of a workspace folder (temporary files left behind show here).
    QStringList filesIn(const QString& folder) const {
        return QDir(ws.path() + QLatin1Char('/') + folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The history belongs to the shared dialog service, so it holds every box since it was last
    // cleared, whichever export raised it.
    QStringList boxes() const { return DialogService::instance().history(); }

    TestEnv::Workspace ws;
    cCommon common;
    // Declared after the object it points to, so it is destroyed first and the published pointer
    // does not outlive that object.
    ScopedPublish<cCommon> publishCommon{&common};
    QStringList log;
    MemoryFieldGrid fields;
};
