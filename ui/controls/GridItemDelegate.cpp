#include "ui/controls/GridItemDelegate.h"
#include "platform/PathText.h"
#include "ui/controls/GridFormat.h"
#include "ui/controls/GridRowsModel.h"
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace GridItemDelegateDetail {
// Any number other than zero counts as ticked: "-1", "0.5" and " true " are, while "0", an empty
// text and "yes" are not.
bool ticked(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

// A name's text with its stand-ins boxed: each stand-in a filled box as wide as its "%XX" text,
// holding its hex digits in the paper's colour. No name can hold a box, so a name holding "%0A"
// never looks like one holding a line feed. Cut with an ellipsis where the room ends.
void drawPieces(QPainter* painter, const QRect& rect, const QFont& font, const QColor& ink, const QColor& paper,
                Qt::Alignment alignment, const std::vector<PathText::ShownPiece>& pieces) {
    const QFontMetricsF metrics(font);
    qreal total = 0;
    for (const PathText::ShownPiece& piece : pieces) total += metrics.horizontalAdvance(piece.text);
    const QString ellipsis(QChar(0x2026));
    // A text too wide for the cell starts at the left edge whatever its alignment, so its
    // beginning stays readable.
    const bool cut = total > rect.width();
    qreal x = rect.left();
    if (!cut && (alignment & Qt::AlignRight)) x = rect.right() + 1 - total;
    else if (!cut && (alignment & Qt::AlignHCenter)) x = rect.left() + (rect.width() - total) / 2;
    // QRect::right() is the last pixel inside, so the real edge is one further: a rectangle from
    // 10, 100 wide, has right() 109 and edge 110. When the text is cut, the ellipsis' width is
    // kept free: at 12 wide, the pieces must end by 98.
    const qreal limit = cut ? rect.right() + 1 - metrics.horizontalAdvance(ellipsis) : rect.right() + 1;
    const qreal top = rect.top() + (rect.height() - metrics.height()) / 2;
    const QPointF baseline(0, top + metrics.ascent());
    QFont digitsFont(font);
    // A font is sized in points or in pixels, and the unit not in use reads as -1, so both are
    // tried. The digits get three quarters of the size: 13 pixels give 9.
    if (font.pointSizeF() > 0) digitsFont.setPointSizeF(font.pointSizeF() * 0.75);
    else if (font.pixelSize() > 0) digitsFont.setPixelSize(std::max(1, font.pixelSize() * 3 / 4));
    painter->save();
    painter->setClipRect(rect);
    for (const PathText::ShownPiece& piece : pieces) {
        const qreal width = metrics.horizontalAdvance(piece.text);
        if (piece.standIn) {
            if (x + width > limit) break;
            const QRectF box(x + 0.5, top + 1, width - 1, metrics.height() - 2);
            painter->setPen(Qt::NoPen);
            painter->setBrush(ink);
            painter->drawRoundedRect(box, 2, 2);
            painter->setFont(digitsFont);
            painter->setPen(paper);
            painter->drawText(box, Qt::AlignCenter, QString(piece.text).remove(QLatin1Char('%')));
        } else {
            QString text = piece.text;
            const bool last = x + width > limit;
            if (last)
                while (!text.isEmpty() && x + metrics.horizontalAdvance(text) > limit) text.chop(1);
            painter->setFont(font);
            painter->setPen(ink);
            painter->drawText(QPointF(x, baseline.y()), text);
            // Moves x by the shortened text's width, so the ellipsis follows right after the last
            // character drawn.
            if (last) {
                x += metrics.horizontalAdvance(text);
                break;
            }
        }
        x += width;
    }
    if (cut) {
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(QPointF(x, baseline.y()), ellipsis);
    }
    painter->restore();
}

// Code 0 and any code not listed give left, centred vertically.
Qt::Alignment alignmentOf(int code) {
    switch (code) {
    case GridView::AlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridView::AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case GridView::AlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}
using namespace GridItemDelegateDetail;

GridItemDelegate::GridItemDelegate(GridView* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The order matters: Qt fills the option from the model first, then the column's alignment goes
// over it, then the cell's own. A Boolean column shows its tick box even if it also has a format.
void GridItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const GridView::ColumnSettings* c = m_grid->settingsOf(index.column());
    // Code 0 means the column sets no alignment, and what Qt chose stays.
    if (const int code = m_grid->ColAlignment(index.column())) option->displayAlignment = alignmentOf(code);
    // A cell's own alignment (the rows model's look) goes over its column's.
    if (const QVariant cell = index.data(Qt::UserRole + 1); cell.isValid()) option->displayAlignment = alignmentOf(cell.toInt());
    // A column without settings is finished here, after the alignment, which a single cell may
    // still have set for itself.
    if (!c) return;
    if (c->lines && index.data(Qt::DisplayRole).typeId() == QMetaType::QString)
        option->text = GridView::linesShown(index.data(Qt::DisplayRole).toString());
    if (c->dataType == GridView::TypeBoolean) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = ticked(option->text) ? Qt::Checked : Qt::Unchecked;
        // Cleared once its value is read, or the word or number would be drawn beside the box.
        option->text.clear();
        // The style fills the box with the base colour; a picture under the rows has none (it
        // reads as black).
        if (option->palette.base().style() == Qt::TexturePattern)
            option->palette.setBrush(QPalette::Base, QApplication::palette(m_grid).base());
    } else if (!c->format.isEmpty()) {
        option->text = GridFormat::apply(option->text, c->format);
    }
}

// Qt's own text turns a line feed into a line separator, which the cell then draws as a second,
// cut line: the stand-ins are made from the model's text itself.
QString GridItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    if (value.typeId() == QMetaType::QString) return PathText::shown(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

QSize GridItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_grid->OutlineBar() != 0 && index.column() == m_grid->OutlineCol()) size.rwidth() += m_grid->outlineIndentPx(index.row());
    return size;
}

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Works on a copy, as the outline column's rectangle is narrowed below.
    QStyleOptionViewItem opt = option;
    if (index.column() < m_grid->FixedCols()) painter->fillRect(opt.rect, opt.palette.button());
    if (m_grid->OutlineBar() != 0 && index.column() == m_grid->OutlineCol()) {
        const int indent = m_grid->outlineIndentPx(index.row());
        const QRect box = m_grid->outlineBoxRect(index);
        if (box.isValid()) {
            painter->save();
            painter->setPen(opt.palette.color(QPalette::Text));
            painter->setBrush(opt.palette.base());
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so it
            // is drawn one smaller to stay inside the box.
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            const int my = box.center().y(), mx = box.center().x();
            painter->drawLine(box.left() + 2, my, box.right() - 2, my);
            // IsCollapsed counts rows as the grid does, so offset() is added to the model row. The
            // upright stroke turns the minus into a plus for a collapsed row.
            if (m_grid->IsCollapsed(index.row() + m_grid->offset()) == GridView::Collapsed)
                painter->drawLine(mx, box.top() + 2, mx, box.bottom() - 2);
            painter->restore();
        }
        // Holds the left edge at the right one in a narrow column: left 10, right 29 and an indent
        // of 40 give 29, not an inverted rectangle.
        opt.rect.setLeft(std::min(opt.rect.left() + indent, opt.rect.right()));
    }
    // Gets the shifted option, so boxed text is indented like any other.
    if (paintStandIns(painter, opt, index)) return;
    QStyledItemDelegate::paint(painter, opt, index);
}

// Every false is returned before anything is drawn, which lets paint fall back to Qt's drawing
// without painting a cell twice.
bool GridItemDelegate::paintStandIns(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::DisplayRole);
    if (value.typeId() != QMetaType::QString) return false;
    const QString text = value.toString();
    if (!PathText::hasStandIns(text)) return false;
    // Cells of several lines, tick boxes and formatted values keep their stand-ins as text.
    if (const GridView::ColumnSettings* c = m_grid->settingsOf(index.column());
        c && (c->lines || c->dataType == GridView::TypeBoolean || !c->format.isEmpty()))
        return false;
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QWidget* widget = o.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the cell as for any other (its text, the stand-ins' text form, unseen); the
    // text goes over it.
    QStyleOptionViewItem bare = o;
    // Both text colours are made transparent, so selected and unselected cells alike get their
    // background, picture and focus frame but no text from the style.
    bare.palette.setColor(QPalette::Text, Qt::transparent);
    bare.palette.setColor(QPalette::HighlightedText, Qt::transparent);
    style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);
    // The same inset Qt's common style gives item text, so boxed cells line up with their
    // neighbours.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &o, widget).adjusted(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (o.state & QStyle::State_Active) ? QPalette::Active
                                                                          : QPalette::Inactive;
    const bool selected = o.state & QStyle::State_Selected;
    const QColor ink = o.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor paper = o.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    // The digits take the colour behind the cell, so they look cut out of the box. A cell's own
    // solid background replaces the base colour, but not the highlight of a selected cell.
    if (!selected && o.backgroundBrush.style() == Qt::SolidPattern) paper = o.backgroundBrush.color();
    drawPieces(painter, rect, o.font, ink, paper, o.displayAlignment, PathText::shownPieces(text));
    return true;
}
