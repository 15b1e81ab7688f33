#pragma once
#include <QHash>
#include <QPoint>
#include <QSet>
#include <QTableView>

// The result-list grid as the main window's forwarders see it: rows count from 0 with the
// header as row 0 (model row r is grid row r + 1), columns are the model's columns, widths are in
// twips, and the user's actions arrive as the grid events the panes expect (double click, keys,
// mouse, selection change, scroll, sort request, column resize). A redraw switch keeps painting
// out of bulk changes.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    // Shape and content in grid rows.
    int Rows() const;
    int Cols() const;
    int FixedRows() const { return 1; }
    // The current row; -1 when there is none.
    int Row() const;
    int Col() const;
    QString TextMatrix(int row, int col) const;
    int ColWidth(int col) const;  // twips
    int TopRow() const;
    int LeftCol() const;
    // The cell under the mouse at the last press: row 0 is the header.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // 0 off (no painting), 1 direct, 2 buffered.
    int Redraw() const { return m_redraw; }
    void Redraw(int mode);

    // The per-row flags printing asks: keep the row with the next one, and the row repeated as
    // the header of a printed page.
    bool RowKeep(int row) const { return m_keepRows.contains(row); }
    void RowKeep(int row, bool on);
    bool RowIsHeader(int row) const { return m_headerRows.contains(row); }
    void RowIsHeader(int row, bool on);

    // The sort order the grid applies on a header click: 1 ascending, 2 descending, 0 none.
    int sortOrderFor(int col) const;

    // The key code the forms give a key (letters, digits, Enter 13, Escape 27, arrows 37 to 40...).
    static int keyCodeOf(int qtKey);

Q_SIGNALS:
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void BeforeSelChange(int oldRow, int oldCol, int newRow, int newCol, bool* cancel);
    void AfterSelChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void BeforeSort(int col, int* order);
    void AfterSort(int col, int order);
    void AfterUserResize(int row, int col);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void scrolled();
    void headerClicked(int col);
    void mouseEventOut(QMouseEvent* e, bool press);

    int m_redraw = 2;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_lastTop = 0;
    int m_lastLeft = 0;
    int m_resizedCol = -1;
    bool m_headerPressed = false;
    QHash<int, int> m_sortOrders;
    QSet<int> m_keepRows;
    QSet<int> m_headerRows;
};
