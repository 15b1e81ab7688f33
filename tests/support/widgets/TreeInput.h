#pragma once
// The user's hand on a tree: a click on the check box painted in a node's row.
#include <QApplication>
#include <QIcon>
#include <QModelIndex>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

namespace TreeInput {

inline void clickCheckBox(QTreeView& tree, const QModelIndex& index) {
    tree.scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = tree.visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = index.data().toString();
    option.icon = index.data(Qt::DecorationRole).value<QIcon>();
    option.decorationSize = tree.iconSize();
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    QApplication::processEvents();
}

}  // namespace TreeInput
