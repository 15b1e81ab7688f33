/*
 * Answers each tree call with a fixed result: the setters drop their arguments, and selecting,
 * expanding or checking a folder returns false without recording it. Whatever a caller set before,
 * it reads check boxes as on, files as hidden, the root as "/" and the checked folders as an empty
 * list.
 */
#include "FolderTreeView.h"

// Placeholder until the tree is built: a view with no model.
FolderTreeView::FolderTreeView(QWidget* parent) : QTreeView(parent) {}
FolderTreeView::~FolderTreeView() = default;
void FolderTreeView::setCheckBoxes(bool) {}
bool FolderTreeView::checkBoxes() const { return true; }
void FolderTreeView::setShowFiles(bool) {}
bool FolderTreeView::showFiles() const { return false; }
void FolderTreeView::setRootFolder(const QString&) {}
QString FolderTreeView::rootFolder() const { return QStringLiteral("/"); }
bool FolderTreeView::selectFolder(const QString&) { return false; }
bool FolderTreeView::expandFolder(const QString&) { return false; }
bool FolderTreeView::makeVisible(const QString&) { return false; }
QString FolderTreeView::selectedFolder() const { return {}; }
bool FolderTreeView::isChecked(const QString&) const { return false; }
bool FolderTreeView::setChecked(const QString&, bool) { return false; }
void FolderTreeView::uncheckAll() {}
QStringList FolderTreeView::checkedFolders() const { return {}; }
