#pragma once
#include <QStyledItemDelegate>

class GridView;

// Draws a grid's cells with the grid's column settings: the display format, the alignment, tick
// boxes for Boolean columns, the outline tree in the outline column and the fixed column's face.
// Owned by its grid.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridItemDelegate(GridView* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An outline cell needs its indent and box besides its text, so a column fitted to its
    // contents shows every level's text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell is one line: a text cell shows its control characters as the stand-ins of every grid
    // (drawn boxed by paint).
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // A text cell holding characters shown by stand-ins: drawn with the stand-ins boxed, so no
    // name that holds the stand-ins' text looks the same. False for any other cell.
    bool paintStandIns(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    GridView* m_grid;
};
