/*
 * Presents a QTableView as a grid whose row 0 is the header and whose data rows start at 1, while
 * the model's rows start at 0; columns count from 0 in both. Scrolling, selection, sorting, mouse
 * and keys go out as signals in these row numbers, in twips and in small integer codes. The header
 * receives its own mouse events, so an event filter on its viewport feeds them into the same
 * signals and the same record of the pressed cell.
 */
#include "ui/GridView.h"
#include "ui/Twips.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace GridViewDetail {
int buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The bits add up: Shift with Alt gives 1 + 4 = 5.
int shiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
}
using namespace GridViewDetail;

GridView::GridView(QWidget* parent) : QTableView(parent) {
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::scrolled);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &GridView::headerClicked);
    // Widths set by code raise sectionResized too, so only a change made while the button is down
    // on the header counts as the user's. The column is just noted here; the release reports it
    // once, however many steps the drag had.
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int) {
        if (m_headerPressed) m_resizedCol = col;
    });
    header->viewport()->installEventFilter(this);
}

// Qt installs a new selection model through this virtual whenever a model is set. Connecting here
// and not in the constructor keeps the selection signals working after each change of model.
void GridView::setSelectionModel(QItemSelectionModel* selectionModel) {
    QTableView::setSelectionModel(selectionModel);
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::currentChanged, this, &GridView::currentCellChanged);
}

// The header counts as a row, so a grid without a model still has 1.
int GridView::Rows() const { return model() ? model()->rowCount() + 1 : 1; }
int GridView::Cols() const { return model() ? model()->columnCount() : 0; }

// Without a current cell this is -1, since 0 would mean the header.
int GridView::Row() const { return currentIndex().isValid() ? currentIndex().row() + 1 : -1; }
int GridView::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

QString GridView::TextMatrix(int row, int col) const {
    if (!model()) return QString();
    if (row == 0) return model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    // Grid row 5 is row 4 of the model.
    return model()->data(model()->index(row - 1, col), Qt::DisplayRole).toString();
}

int GridView::ColWidth(int col) const { return pixelsToTwips(columnWidth(col)); }

int GridView::TopRow() const {
    // rowAt() gives -1 where no row lies, as in an empty grid; that reads as row 1, the first data
    // row.
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

int GridView::LeftCol() const {
    const int c = columnAt(0);
    return c < 0 ? 0 : c;
}

void GridView::Redraw(int mode) {
    m_redraw = mode;
    // Only the viewport stops painting; the header and scroll bars go on. Each Redraw(0) needs a
    // later call with another mode, or the cells stay stale.
    viewport()->setUpdatesEnabled(mode != 0);
    if (mode != 0) viewport()->update();
}

void GridView::RowKeep(int row, bool on) {
    if (on) m_keepRows.insert(row);
    else m_keepRows.remove(row);
}

void GridView::RowIsHeader(int row, bool on) {
    if (on) m_headerRows.insert(row);
    else m_headerRows.remove(row);
}

// 1 is ascending, 2 descending. A column not yet sorted starts at 1, and from then on the stored
// order flips: 1 gives 2, 2 gives 1.
int GridView::sortOrderFor(int col) const { return m_sortOrders.value(col, 0) == 1 ? 2 : 1; }

int GridView::keyCodeOf(int qtKey) {
    // Qt numbers letters and digits by their upper-case ASCII codes, so these pass unchanged.
    // Function keys count up from 112: F5 gives 112 + 4 = 116.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return qtKey & 0xFFFF;
    }
}

void GridView::currentCellChanged(const QModelIndex& current, const QModelIndex& previous) {
    // An invalid index, as the previous one is when a first cell becomes current, goes out as -1
    // for both row and column.
    const int oldRow = previous.isValid() ? previous.row() + 1 : -1;
    const int oldCol = previous.isValid() ? previous.column() : -1;
    const int newRow = current.isValid() ? current.row() + 1 : -1;
    const int newCol = current.isValid() ? current.column() : -1;
    bool cancel = false;
    Q_EMIT BeforeSelChange(oldRow, oldCol, newRow, newCol, &cancel);
    Q_EMIT AfterSelChange(oldRow, oldCol, newRow, newCol);
}

void GridView::scrolled() {
    const int top = TopRow(), left = LeftCol();
    // Scrolling by pixels within the same top row and left column stays silent. The new position
    // is stored before the signal, so a handler that scrolls again compares against the right
    // values.
    if (top == m_lastTop && left == m_lastLeft) return;
    const int oldTop = m_lastTop, oldLeft = m_lastLeft;
    m_lastTop = top;
    m_lastLeft = left;
    Q_EMIT AfterScroll(oldTop, oldLeft, top, left);
}

void GridView::headerClicked(int col) {
    int order = sortOrderFor(col);
    // A handler may change the order. With 0 the model is not sorted and the stored order stays,
    // so the next click offers the same direction again; AfterSort still goes out, carrying the 0.
    Q_EMIT BeforeSort(col, &order);
    if (order != 0) {
        m_sortOrders[col] = order;
        if (model()) model()->sort(col, order == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    Q_EMIT AfterSort(col, order);
}

// Positions are relative to the widget that got the event: the header's viewport for presses
// there, the grid's viewport for the cells.
void GridView::mouseEventOut(QMouseEvent* e, bool press) {
    const double x = pixelsToTwips(static_cast<int>(e->position().x()));
    const double y = pixelsToTwips(static_cast<int>(e->position().y()));
    if (press) Q_EMIT MouseDown(buttonOf(e->button()), shiftOf(e->modifiers()), x, y);
    else Q_EMIT MouseUp(buttonOf(e->button()), shiftOf(e->modifiers()), x, y);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    Q_EMIT DblClick();
}

void GridView::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const int r = rowAt(p.y()), c = columnAt(p.x());
    // Noted before the base class handles the press, because that can move the current cell, and
    // handlers of the selection signals then already find the pressed cell here.
    m_mouseRow = r < 0 ? -1 : r + 1;
    m_mouseCol = c;
    QTableView::mousePressEvent(e);
    mouseEventOut(e, true);
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    mouseEventOut(e, false);
}

void GridView::keyPressEvent(QKeyEvent* e) {
    Q_EMIT KeyDown(keyCodeOf(e->key()), shiftOf(e->modifiers()));
    int ascii = 0;
    // Escape and Enter are matched by key, so their codes do not depend on the event's text. Keys
    // without text, such as the arrows, leave 0 and send no KeyPress.
    if (e->key() == Qt::Key_Escape) ascii = 27;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) ascii = 13;
    else if (!e->text().isEmpty()) ascii = e->text().at(0).unicode();
    if (ascii) Q_EMIT KeyPress(ascii);
    QTableView::keyPressEvent(e);
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
    Q_EMIT KeyUp(keyCodeOf(e->key()), shiftOf(e->modifiers()));
    QTableView::keyReleaseEvent(e);
}

// The header row: presses there are row 0, and a drag of a section border is a user resize.
bool GridView::eventFilter(QObject* watched, QEvent* e) {
    if (watched == horizontalHeader()->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            m_headerPressed = true;
            // Forgets any earlier resize, so a plain click on the header does not report one at
            // its release.
            m_resizedCol = -1;
            m_mouseRow = 0;
            m_mouseCol = horizontalHeader()->logicalIndexAt(m->position().toPoint());
            mouseEventOut(m, true);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            // The drag's state is cleared before any signal goes out, so a column width set by a
            // MouseUp handler is not taken for the user's.
            m_headerPressed = false;
            const int col = m_resizedCol;
            m_resizedCol = -1;
            mouseEventOut(m, false);
            if (col >= 0) Q_EMIT AfterUserResize(-1, col);
        }
    }
    // The events are only watched, not consumed: the header still needs them for its clicks and
    // drags.
    return QTableView::eventFilter(watched, e);
}
