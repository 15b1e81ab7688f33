#include "ui/controls/GridItemDelegate.h"
#include "platform/PathText.h"
#include "ui/controls/GridFormat.h"
#include "ui/controls/GridRowsModel.h"
#include "ui/controls/GridView.h"
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QVariant>

namespace GridItemDelegateDetail {
bool ticked(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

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

void GridItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const GridView::ColumnSettings* c = m_grid->settingsOf(index.column());
    if (const int code = m_grid->ColAlignment(index.column())) option->displayAlignment = alignmentOf(code);
    // A cell's own alignment (the rows model's look) goes over its column's.
    if (const QVariant cell = index.data(Qt::UserRole + 1); cell.isValid()) option->displayAlignment = alignmentOf(cell.toInt());
    if (!c) return;
    if (c->lines && index.data(Qt::DisplayRole).typeId() == QMetaType::QString)
        option->text = GridView::linesShown(index.data(Qt::DisplayRole).toString());
    if (c->dataType == GridView::TypeBoolean) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = ticked(option->text) ? Qt::Checked : Qt::Unchecked;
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
    QStyleOptionViewItem opt = option;
    if (index.column() < m_grid->FixedCols()) painter->fillRect(opt.rect, opt.palette.button());
    if (m_grid->OutlineBar() != 0 && index.column() == m_grid->OutlineCol()) {
        const int indent = m_grid->outlineIndentPx(index.row());
        const QRect box = m_grid->outlineBoxRect(index);
        if (box.isValid()) {
            painter->save();
            painter->setPen(opt.palette.color(QPalette::Text));
            painter->setBrush(opt.palette.base());
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            const int my = box.center().y(), mx = box.center().x();
            painter->drawLine(box.left() + 2, my, box.right() - 2, my);
            if (m_grid->IsCollapsed(index.row() + m_grid->offset()) == GridView::Collapsed)
                painter->drawLine(mx, box.top() + 2, mx, box.bottom() - 2);
            painter->restore();
        }
        opt.rect.setLeft(std::min(opt.rect.left() + indent, opt.rect.right()));
    }
    QStyledItemDelegate::paint(painter, opt, index);
}
