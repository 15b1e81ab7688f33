#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>
#include "core/OrderedDict.h"
#include "files/ExportObject.h"

class ExportGrid;
class QObject;
class ExportHost;
class ExportOutput;
class ChunkBuffer;

// The export object: one per export dialog. It knows the field catalogue, reads the grid it is
// given through ExportGrid, turns the chosen fields of the exported rows into one of the formats
// and opens the result through its ExportHost. It owns its catalogue, dictionary and field list;
// the grid and the windows belong to others. A run happens inside createExport, on the GUI
// thread, yielding on a short time slice.
class cExport : public ExportObject {
public:
    // The format's texts are collected in memory and written in pieces of this many characters.
    static constexpr qint64 kPieceLimit = 20000000;
    static constexpr int kExcelRowLimit = 65536;

    explicit cExport(std::unique_ptr<ExportHost> host);
    ~cExport() override;

    // ---- the opener's setup ----
    void doingDupSave(bool on) override { m_doingDupSave = on; }
    void exportFilePath(qint32 mode) override { m_exportFilePath = mode; }
    void fileName(qint32 col) override { m_fileName = col; }
    void dataGrid(std::shared_ptr<ExportGrid> grid) override;
    void explorerFolderPath(const QString& folder) override;
    // The window that owns the XML outline this object opens; no caller gives one.
    void classOwnedByForm(QObject* window);

    // ---- the dialog's calls ----
    void typeOfExport(const QString& selectionSet) override { m_typeOfExport = selectionSet; }
    void fieldGrid(FieldGrid& grid) override;
    void selectedCols(const FieldGrid& grid) override;
    void createExport(const QString& formatKey) override;
    // Drops the grid and windows; during a run the release waits for its end.
    void clearClass() override;

    // ---- the catalogue ----
    static int catalogueSize();
    static QString catalogueName(int index);
    static QString catalogueType(int index);
    // The first catalogue index of the name (exact, case-sensitive); -1 and the message
    // "Field: [name] - ..." for a name that is neither a field nor an internal column.
    qint16 resolveName(const QString& name);

    // ---- what a run leaves to read ----
    const QStringList& exportFieldNames() const { return m_fieldNames; }
    const QStringList& exportFieldTypes() const { return m_fieldTypes; }
    const QString& formatKey() const { return m_formatKey; }
    // The field dictionary (name to marker "NO", "YESGRID" or "YESFOLDERPATH").
    const OrderedDict<QString, QString>& fieldDictionary() const { return m_dictionary; }
    // Lowered in tests, to see the piece writing without 20 MB of rows.
    void pieceLimit(qint64 chars) { m_pieceLimit = chars; }
    // The value of one field of a row, filled as the writers fill it (for tests of the sources).
    QVariant rowValue(int row, int field);

private:
    // One exported row in the three target forms.
    enum class Form { Csv, Delimited, Grid, DupSave };

    void addOtherFields();
    void addFieldsToGrid(FieldGrid& grid);
    void locateGridColumn(const QString& name, int position);

    std::vector<int> exportedRows() const;
    // Folder mode 0 reads the folder from "Folder Path" when the grid has that column, else column 2.
    int folderColumn() const;
    void setCurrentFile(int row);
    void buildDataType(int row);
    QString renderValue(int field, Form form, int row);
    QString formatRow(int row, Form form, QChar delimiter);
    // The comma- or character-delimited row of grid fields straight into `out`, for the common
    // cells; a cell it does not know takes the whole row through formatRow.
    void appendFastRow(ChunkBuffer& out, int row, Form form, char delimiter);
    bool fastPath();
    QStringList rowTexts(int row, Form form);
    bool gridGone() const;
    // After a yield: the exported grid went, or the work the export serves is closing (its
    // dialog, the export object, the program); nothing is written then.
    bool runStopped() const;
    // Asks before an existing file at `path` is replaced: false on Cancel, or when the export was
    // stopped while the question was open.
    bool mayReplace(const QString& path);
    void yieldSlice();

    void outputASCII(QChar delimiter);
    void outputCSV();
    bool writeDelimited(const QString& path, Form form, QChar delimiter, const QString& firstLine);
    void outputGrid(const QString& key);
    bool writeXml(const QString& path, const std::vector<QStringList>& data);
    // The spreadsheet and the document table: 0 written; else an error already reported.
    bool XLDump(const std::vector<QStringList>& data, const QString& path);
    bool WordDump(const std::vector<QStringList>& data, const QString& path);
    void exportDatabase(const std::vector<QStringList>& data);
    void aborted(const QString& path);
    // "Exported N Rows" and a yield when the row counter is a multiple of 400: the counter is the
    // grid row of an export of all rows, the place in the selection (from 0) of an export of
    // selected rows, so a selection shows "Exported 0 Rows" at its first row. Nothing at the end.
    void progress(size_t place, bool selection);
    // The status "Exported N Rows".
    void showExported(size_t rows);
    // The field names as the grids show them, which the exports write.
    QStringList shownFieldNames() const;

    std::unique_ptr<ExportHost> m_host;
    std::shared_ptr<ExportGrid> m_grid;
    OrderedDict<QString, QString> m_dictionary;
    QString m_typeOfExport;
    QString m_explorerFolderPath;
    qint32 m_exportFilePath = 0;
    qint32 m_fileName = 1;
    bool m_doingDupSave = false;
    QString m_formatKey;
    // The file the user agreed to replace in this run.
    QString m_replaceAgreed;
    qint64 m_pieceLimit = kPieceLimit;

    // The export field list: entries 0..count-1 (no spare entry here).
    QStringList m_fieldNames;
    QStringList m_fieldTypes;
    std::vector<int> m_fieldIndexes;
    std::vector<int> m_fieldGridColumns;  // -1 computed per file

    // The field types as the fast comma-delimited rows read them, set at the start of such a run.
    enum class Kind : quint8 { String, Date, Long, Currency, Other };
    std::vector<Kind> m_fieldKinds;
    // True when the locale reads "1,234" as 1234, so such sizes take the fast path.
    bool m_groupedNumbers = false;

    std::vector<QVariant> m_rowValues;
    // The bytes of the cell the fast rows read now, kept for the next cell's room.
    QByteArray m_cellBytes;
    QString m_currentFile;
    QString m_currentExtension;
    bool m_running = false;
    bool m_releaseAfterRun = false;
};
