#pragma once
#include <QString>
#include <memory>
#include "ui/controls/HexDumpView.h"
#include "ui/viewers/ViewerBase.h"

class FileBlockReader;

// The hex dump viewer: one file, 16 bytes a row, in a generic window in the mode "Hex Dump".
// The rows are those of a record array sized from the file's size (its sixteenths, rounded half
// to even, and two more), so one or two rows past the data show zero bytes, as "00" and ".". Rows
// are read on demand from the file in blocks and turned into text only when shown; the file is
// never read whole. One window at a time: a "NEW" request while a window is captioned
// exactly "Hex Dump" opens none. The viewer lets go of its window when it ends; the window's
// close tells the owner, which drops the viewer.
class cHexdump : public ViewerBase, public HexDumpView::Source {
public:
    // Rows beyond this are not shown (32 GiB of a file).
    static constexpr qint64 kMaxRows = 2147483647;

    cHexdump();
    ~cHexdump() override;

    // Shows the file; false (and nothing changed) when it cannot be read.
    bool fileName(const QString& file, const QString& request, const QString& folder, qint64 size) override;
    void clearClass() override;

    // ---- the rows, as a data source ----
    qint64 GetRecordCount() override;
    static int GetFieldCount() { return 2; }
    QString GetFieldName(int field) const override;
    QString GetData(int field, qint64 record) override;
    void SetData(int, qint64, const QString&) {}
    void beforePaint() override;
    QString sourceFile() const override { return m_fullFileName; }

    // "0001:2340   48 65 ... - ...   Hello..." for the 16 bytes of one row.
    static QString rowText(qint64 record, const unsigned char* bytes);
    const QString& fullFileName() const { return m_fullFileName; }
    const QString& displayFileName() const { return m_displayFileName; }
    HexDumpView* view() const;

private:
    bool loadHex(const QString& file, qint64 size, std::unique_ptr<FileBlockReader>& opened);
    void doGrid(const QString& request, const QString& folder);
    void setUpView();
    void widenForWholeRows();
    QString statusText(const QString& folder) const;

    QString m_fullFileName;
    QString m_displayFileName;
    qint64 m_dumpFileSize = 0;
    qint64 m_records = 0;
    std::unique_ptr<FileBlockReader> m_reader;
};
