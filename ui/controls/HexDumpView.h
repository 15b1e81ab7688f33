#pragma once
#include <QAbstractScrollArea>
#include <QList>
#include <QPair>
#include <QString>

class QPainter;
class QPagedPaintDevice;

// The hex dump's list: a scroll area that paints only the rows in sight, two columns ("Row #"
// and the row text) under a header, with the selection kept as ranges of rows. Any number of
// rows up to 2,147,483,647 costs the same; a table view of that many rows does not.
class HexDumpView : public QAbstractScrollArea {
public:
    // Where the rows come from.
    class Source {
    public:
        virtual ~Source() = default;
        virtual qint64 GetRecordCount() = 0;
        virtual QString GetFieldName(int field) const = 0;
        virtual QString GetData(int field, qint64 record) = 0;
        // Called once before each paint: the source may look at its file again.
        virtual void beforePaint() {}
        // The file whose bytes the rows show (row r holds its bytes 16 r to 16 r + 15).
        virtual QString sourceFile() const { return QString(); }
    };

    explicit HexDumpView(QWidget* parent = nullptr);

    void setSource(Source* source);
    Source* source() const { return m_source; }
    qint64 rowCount() const;
    // First data row in sight, and how many fit.
    qint64 topRow() const;
    int visibleRows() const;
    void scrollToRow(qint64 row);
    qint64 currentRow() const { return m_current; }
    void selectRow(qint64 row, bool extend = false, bool add = false);
    bool isSelected(qint64 row) const;
    int rowHeight() const;
    int firstColumnWidth() const;
    // The view's width that shows a row of `chars` characters whole, beside the "Row #" column.
    int wholeRowWidth(int chars) const;
    // The "Row #" column's width in twips; 0 sizes it to the largest row number.
    void firstColumnTwips(int twips) { m_firstColumnTwips = twips; viewport()->update(); }
    // Prints the rows (only the selected ones on request) onto pages; the row count printed, -1
    // when the device could not be printed on.
    qint64 print(QPagedPaintDevice& device, bool selectedOnly);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateScroll();
    Source* m_source = nullptr;
    qint64 m_current = -1;
    qint64 m_anchor = -1;
    QList<QPair<qint64, qint64>> m_ranges;
    int m_firstColumnTwips = 0;
};
