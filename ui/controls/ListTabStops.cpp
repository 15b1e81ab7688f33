/*
 * Lines up tab-separated list entries in columns by giving a QListWidget its own item delegate.
 * The delegate has the style draw the row without its text, then draws the text itself. Painting,
 * the size hint and distance() share stopFor, so the three agree on where the columns fall.
 */
#include "ui/controls/ListTabStops.h"
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace ListTabStopsDetail {
// With an average character width of 6 pixels the stops are 48 pixels apart.
int stopFor(const QFont& font) { return 8 * QFontMetrics(font).averageCharWidth(); }

// Draws an entry's text with the list box's tab stops; the style draws the rest of the row.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        // Blanked so that the style draws the row without text; put back before the text rectangle
        // is asked for, as that is worked out from the filled option.
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        o.text = text;
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(margin(o), 0, -margin(o), 0);
        const QPalette::ColorGroup group = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        layout.setTabStopDistance(stopFor(o.font));
        // The view paints other entries with the same painter, so font and pen must be restored.
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(group, (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(r), text, layout);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // Tabs are expanded as in paint, so the width covers the text as drawn; the height stays
        // the base class's.
        const int text = QFontMetrics(o.font).size(Qt::TextSingleLine | Qt::TextExpandTabs, o.text, stopFor(o.font)).width();
        size.setWidth(text + 2 * margin(o));
        return size;
    }

private:
    // The style's room on either side of an item's text.
    static int margin(const QStyleOptionViewItem& o) {
        const QWidget* w = o.widget;
        return (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    }
};
}

namespace ListTabStops {
void use(QListWidget* list) {
    // A list that already has this delegate is left alone, so repeated calls are harmless.
    // setItemDelegate does not take ownership; the list as parent deletes the delegate.
    if (!list || dynamic_cast<ListTabStopsDetail::TabStopDelegate*>(list->itemDelegate())) return;
    list->setItemDelegate(new ListTabStopsDetail::TabStopDelegate(list));
}

int distance(const QListWidget& list) { return ListTabStopsDetail::stopFor(list.font()); }
}
