#pragma once
#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <memory>
#include <vector>
#include "search/ResultGrid.h"

class GridDataSource;
class GridDataSourceModel;
class GridRowsModel;
class QPrinter;

// The one grid of the program, on QTableView. It either holds its own rows (filled from
// tab-separated lines or cell by cell) or is bound to a virtual data source that it asks only
// for the cells it paints. Rows count from 0 with the fixed row (the header) as row 0 when one
// is set; columns count from 0; sizes are twips. Column settings (width, alignment, data type,
// format, hidden) belong to the grid, so they hold for stored and bound rows alike. The user's
// actions arrive as the grid events the panes expect, and a redraw switch keeps painting out of
// bulk changes.
// It is the result grid a result set reads its current row from and adds rows to.
class GridView : public QTableView, public ResultGrid {
    Q_OBJECT
public:
    // Column alignments: centred vertically, but AlignLeftTop (the forms' code 0, which here
    // means "never set").
    enum Alignment { AlignLeft = 1, AlignCenter = 4, AlignRight = 7, AlignLeftTop = 10 };
    // Column data types (VARIANT numbers) the program gives.
    enum DataType { TypeLong = 3, TypeDate = 7, TypeText = 8, TypeBoolean = 11, TypeDecimal = 14, TypeInt64 = 20 };
    // Collapsed state of an outline node.
    enum Collapse { Expanded = 0, Collapsed = 2 };

    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    // ---- shape and content, in grid rows ----
    int Rows() const override;
    // Stored rows: grows with empty rows or cuts; 0 empties the grid, 1 keeps the header row.
    // On a bound grid it drops the binding first.
    void Rows(int rows) override;
    int Cols() const;
    void Cols(int cols) override;
    int FixedRows() const;
    void FixedRows(int rows) override;  // 0 or 1
    int FixedCols() const { return m_fixedCols; }
    void FixedCols(int cols) override;  // the leading columns drawn as fixed ones
    // The current row; -1 when there is none.
    int Row() const override;
    void Row(int row) override;
    int Col() const;
    void Col(int col);
    QString TextMatrix(int row, int col) const override;
    void TextMatrix(int row, int col, const QString& text);
    // Adds a row from TAB-separated cell texts, at the end or before `row`.
    void AddItem(const QString& tabSeparated, int row = -1) override;
    void AddCells(const QStringList& cells, int row = -1) override;
    void RemoveItem(int row) { RemoveItems(row, 1); }
    // Removes `count` rows from `row` on at once: with rows hidden, each removal costs the view
    // a pass over all of them.
    void RemoveItems(int row, int count);
    // Empties every cell and drops cell pictures, bold and colours; the shape stays.
    void Clear() override;
    // The grid's contents in our own versioned file; errors as AppError (75 write, 53 missing, 321 format).
    void SaveGrid(const QString& fileName) const;
    void LoadGrid(const QString& fileName);
    // Moves column `col` to position `position`, with its settings.
    void ColPosition(int col, int position);
    // The first data row shown whole at the top.
    int TopRow() const;
    int LeftCol() const;
    // The cell under the mouse at the last press: row 0 is the header.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // 0 off (no painting), 1 direct, 2 buffered.
    int Redraw() const { return m_redraw; }
    void Redraw(int mode) override;

    // ---- columns ----
    int ColWidth(int col) const;  // twips
    void ColWidth(int col, int twips);
    int ColAlignment(int col) const;  // 0 when never set
    // Column -1 sets every column at once, those the grid gets later too; a column's own setting
    // goes over it.
    void ColAlignment(int col, int alignment);
    int ColDataType(int col) const;  // 0 when never set
    void ColDataType(int col, int type) override;
    // A column whose cells are several lines of our own text (a dump): CR LF shows as a line
    // break there; any other control character still shows as its stand-in.
    void ColLines(int col, bool on);
    QString ColFormat(int col) const;
    void ColFormat(int col, const QString& format);
    bool ColHidden(int col) const;
    void ColHidden(int col, bool hidden);
    // Fits the widths of columns first..last to their contents, plus `extraTwips`.
    void AutoSize(int first, int last, int extraTwips = 0) override;
    // The column keeps the width it has as its least and widens to its whole heading (toHeading)
    // and to its widest cell (toCells), now and after every change of its rows, of the grid's
    // font or of its width, until its width is set another way (ColWidth, AutoSize, a drag of its
    // border). With `intoRoom` it widens to its cells into the room the grid has beside its
    // columns, which such columns share by what each lacks, and beyond that to half the grid's
    // width at most: a long text is cut at its column's edge rather than push the other columns
    // out of sight.
    void fitColumn(int col, bool toHeading, bool toCells, bool intoRoom = false);
    // Such columns widen into the room alone, never past it: for a narrow grid whose last columns
    // (counts at their right edge) would otherwise be pushed out of sight.
    void fitsIntoRoomOnly(bool on) { m_fitsIntoRoomOnly = on; }
    // The pixels column `col` needs to show its whole heading.
    int headingWidth(int col) const;
    // The column follows its cells and is wider than its least width and its heading for them.
    bool widenedToCells(int col) const;
    // The pixels column `col` needs to show its widest cell whole, as the cells show their text,
    // hidden rows included (0 without rows). A grid of its own rows measures them all; a bound
    // grid its first and last rows, as row numbers and sizes grow down a list.
    int widestCell(int col) const;
    // The text as the cell shows it: control characters as their stand-ins, the column's format applied.
    QString displayText(int row, int col) const;
    // A lines column's cell as drawn: each line's controls as stand-ins, the lines apart.
    static QString linesShown(const QString& text);

    // ---- selection ----
    int SelectedRows() const override;
    // The i-th selected row (from 0), in ascending order; -1 outside.
    int SelectedRow(int i) const;
    void Select(int row, int col, int rowSel, int colSel) override;
    // Selects the whole rows given (grid rows, any order) with `current` as the current row, as
    // one selection change: another view of the same rows hands its selection over this way.
    void SelectRowList(const std::vector<int>& rows, int current);
    bool RowHidden(int row) const;
    void RowHidden(int row, bool hidden);
    // Editing by the user: 0 none, else cells may be edited (a tick box toggles).
    int Editable() const { return m_editable; }
    void Editable(int mode);
    // The user's toggle of a tick-box cell: asked first (BeforeEdit), then -1 or 0 is written.
    // False when the cell is no tick box or the edit was cancelled.
    bool toggleTick(int row, int col);

    // ---- virtual data ----
    // Binds the grid to a data source (not owned; unbind with null before releasing it).
    void FlexDataSource(GridDataSource* source);
    GridDataSource* FlexDataSource() const;
    // The source's counts changed: the grid asks again.
    void DataRefresh();

    // ---- outline, cell looks, sorting ----
    bool IsSubtotal(int row) const;
    void IsSubtotal(int row, bool node) override;
    int RowOutlineLevel(int row) const;
    void RowOutlineLevel(int row, int level) override;
    int IsCollapsed(int row) const;  // Collapsed or Expanded
    void IsCollapsed(int row, int state) override;
    // Collapses every node of `level` and deeper and expands the others; -1 expands all.
    void Outline(int level);
    int OutlineBar() const { return m_outlineBar; }  // 1 draws the tree, 0 none
    void OutlineBar(int style);
    int OutlineCol() const { return m_outlineCol; }
    void OutlineCol(int col);
    QPixmap CellPicture(int row, int col) const;
    void CellPicture(int row, int col, const QPixmap& picture);
    // The style's drive or folder picture.
    void rowPicture(int row, int col, RowPicture picture) override;
    bool CellFontBold(int row, int col) const;
    void CellFontBold(int row, int col, bool bold);
    // One cell's alignment code (AlignLeft...), over its column's; 0 when never set.
    int CellAlignment(int row, int col) const;
    void CellAlignment(int row, int col, int alignment);
    QColor CellBackColor(int row, int col) const;
    void CellBackColor(int row, int col, const QColor& colour);
    QColor CellForeColor(int row, int col) const;
    void CellForeColor(int row, int col, const QColor& colour);
    // One cell's setting by its code, as the panes give it (picture 3, back colour 6, text
    // colour 7 as 0x00BBGGRR, bold 13); other codes are ignored.
    enum CellSetting { CellPictureSetting = 3, CellBackColorSetting = 6, CellForeColorSetting = 7, CellFontBoldSetting = 13 };
    void Cell(int setting, int row, int col, const QVariant& value);
    // Texts too wide for their cell: 0 cut off, 1 end in an ellipsis.
    int Ellipsis() const { return textElideMode() == Qt::ElideNone ? 0 : 1; }
    void Ellipsis(int mode) { setTextElideMode(mode == 0 ? Qt::ElideNone : Qt::ElideRight); }
    // Header-click sorting: 7 on, 0 off.
    int ExplorerBar() const { return m_explorerBar; }
    void ExplorerBar(int mode) { m_explorerBar = mode; }
    // Sorts the rows below the fixed row by a column: 1 ascending, 2 descending.
    void Sort(int col, int order);
    // The sort order the grid applies on the next header click: 1 ascending, 2 descending.
    int sortOrderFor(int col) const;

    // ---- printing ----
    // Prints the whole grid as one document: the fixed row heads every page, and a grid wider
    // than the page goes on over further pages across (printColumnBands), each of a page of rows
    // printed before the next rows. Margins in twips (a negative margin counts as 0).
    // Errors as AppError: 482 when the printer cannot be opened, 57 when it failed while printing.
    void PrintGrid(QPrinter& printer, const QString& docName, int marginLeftRight, int marginTopBottom);
    // The grid rows each printed page shows, in order: the fixed rows, the page's header row when
    // GetHeaderRow names one, then its own rows. Page breaks are asked through BeforePageBreak.
    std::vector<std::vector<int>> printPages(int pageHeightTwips, int marginTopBottom);
    // The columns each page across shows, left to right: the fixed columns on every one (unless
    // they alone fill the page), then as many of the other shown columns as fit between the left
    // and right margins; a column wider than that stands alone and is cut at the page's edge.
    std::vector<std::vector<int>> printColumnBands(int pageWidthTwips, int marginLeftRight) const;
    // The height of a printed row, in twips (the row height on screen).
    int printRowHeight() const;

    // The per-row flags printing asks: keep the row with the next one, and the row repeated as
    // the header of a printed page.
    bool RowKeep(int row) const { return m_keepRows.contains(row); }
    void RowKeep(int row, bool on);
    bool RowIsHeader(int row) const { return m_headerRows.contains(row); }
    void RowIsHeader(int row, bool on);

    // The key code the forms give a key (letters, digits, Enter 13, Escape 27, arrows 37 to 40...).
    static int keyCodeOf(int qtKey);

Q_SIGNALS:
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    // Once per key, when it is let go: a held key's repeats raise KeyDown alone.
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void BeforeSelChange(int oldRow, int oldCol, int newRow, int newCol, bool* cancel);
    void AfterSelChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void BeforeSort(int col, int* order);
    void AfterSort(int col, int order);
    void AfterUserResize(int row, int col);
    void BeforeEdit(int row, int col, bool* cancel);
    void AfterEdit(int row, int col);
    void BeforePageBreak(int row, bool* breakAllowed);
    void GetHeaderRow(int row, int* headerRow);
    void CellChanged(int row, int col);

public:
    // A typed letter or digit moves nothing: the grid has no type-to-find, so a key the user
    // did not mean as a command never takes the selection to another file before a Delete.
    void keyboardSearch(const QString&) override {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event = nullptr) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void commitData(QWidget* editor) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class GridItemDelegate;
    friend class GridFile;
    struct ColumnSettings {
        int alignment = 0;
        int dataType = 0;
        QString format;
        int widthTw = -1;        // the twips last given, while the pixels still match them
        int hiddenWidthPx = -1;  // the width a hidden column comes back with
        // What fitColumn gave: the least width in pixels (-1: the column does not follow its
        // rows), and whether the heading and the cells widen it.
        int fitBasePx = -1;
        bool fitHeading = false;
        bool fitCells = false;
        bool fitIntoRoom = false;
        bool lines = false;
    };

    GridRowsModel* rowsModel() const;  // null unless the grid shows its own rows
    bool bound() const;
    // Grid row of a model row and back.
    int offset() const;
    QModelIndex cellIndex(int row, int col) const;
    ColumnSettings& column(int col);
    const ColumnSettings* settingsOf(int col) const;
    int outlineIndentPx(int modelRow) const;
    QRect outlineBoxRect(const QModelIndex& index) const;
    void rowVisibilityChanged();
    void applyRowVisibility();
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void selectionTouched();
    // Runs `step`, which may move the current cell and change the selection in any order, and
    // raises the selection events once, after both are in place.
    template <class Step> void asOneSelection(Step&& step);
    void raiseSelChange(int oldRow, int oldCol);
    void scrolled();
    void headerClicked(int col);
    void mouseEventOut(QMouseEvent* e, bool press);
    void applyEditTriggers();
    const std::vector<int>& selectedModelRowsCached() const;
    // ---- columns that follow their rows (fitColumn) ----
    // The pixels the cells of grid rows from..to-1 of `col` need, each in its own font.
    int cellsWidth(int col, int from, int to) const;
    // Every following column takes its width from all its rows now.
    void fitColumnsNow();
    // Rows of the grid's own rows came or changed: the following columns among first..last widen
    // to them at once; anything else waits for one fitting of every row.
    void rowsChangedFor(int firstModelRow, int lastModelRow, int firstCol, int lastCol);
    void columnsNeedFitting();
    void watchForFitting(QAbstractItemModel* model);
    // Widths set by the grid itself, which leave the columns following their rows.
    template <class Step> void resizingItself(Step&& step);

    GridRowsModel* m_rows = nullptr;
    GridDataSourceModel* m_bound = nullptr;
    std::vector<ColumnSettings> m_columns;
    int m_fixedCols = 0;
    int m_allColsAlignment = 0;  // ColAlignment(-1, ...)
    int m_redraw = 2;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_lastTop = 0;
    int m_lastLeft = 0;
    int m_resizedCol = -1;
    int m_editable = 0;
    int m_outlineBar = 0;
    int m_outlineCol = 0;
    int m_explorerBar = 7;
    // The drive and folder pictures of outline rows, drawn once per style instead of once a row.
    QPixmap m_rowPictures[2];
    QPointer<QStyle> m_rowPictureStyle;
    // Open user actions or calls whose selection events wait for their end, and the cell that
    // was current when the first change among them came.
    int m_selectionDepth = 0;
    bool m_selectionPending = false;
    int m_pendingOldRow = -1;
    int m_pendingOldCol = -1;
    bool m_pressOutside = false;  // the last press was below the rows or right of the columns
    bool m_headerPressed = false;
    bool m_headerReleasing = false;  // a header release on its way to the header itself
    bool m_visibilityDirty = false;
    struct CellMetrics;
    mutable std::unique_ptr<CellMetrics> m_cellMetrics;
    bool m_fitDirty = false;   // the following columns wait for a fitting to every row
    bool m_fitQueued = false;  // that fitting is on its way through the event loop
    bool m_fitsIntoRoomOnly = false;
    int m_resizingItself = 0;
    bool m_rowFlagsUsed = false;
    QPersistentModelIndex m_editing;
    mutable std::vector<int> m_selectedRows;
    mutable bool m_selectedStale = true;
    std::vector<QMetaObject::Connection> m_modelWatch;
    std::vector<QMetaObject::Connection> m_selectionWatch;
    QHash<int, int> m_sortOrders;
    // The widths of the bound columns by heading, kept while the grid is unbound: a list bound
    // again keeps the widths its columns had.
    QHash<QString, int> m_boundWidths;
    QSet<int> m_keepRows;
    QSet<int> m_headerRows;
};
