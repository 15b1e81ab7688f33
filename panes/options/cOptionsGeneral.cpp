#include "panes/options/cOptions.h"
#include "core/AppState.h"
#include "core/Proc.h"
#include "platform/DialogService.h"
#include "platform/widgets/FolderTreeView.h"
#include "ui/controls/AutoLabel.h"
#include "ui/host/FormHost.h"
#include "ui/controls/PictureBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/expandSelectedNode.h"
#include "ui/tools/frmTools.h"
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

// The warnings and sounds, the folder tree that picks the default folder and the saved searches.
void cOptions::buildGeneral() {
    FormHost* h = host();
    PictureBox* page = container(General);
    for (int s = SwWarnEXE; s <= SwFolderExpanded; ++s) addSwitch(static_cast<Switch>(s));
    addLabel(FolderCaption, General, QStringLiteral("Default Folder: ") + m_defaultFolderPath);
    m_tree = h->ex.load(1);
    m_tree->setParent(page);
    m_tree->setCheckBoxes(false);
    m_tree->show();
    addButton(SavedSearchesButton, General, QStringLiteral("Show Saved Searches"));
    m_savedSearches = h->ListCtl.load(1);
    m_savedSearches->setParent(page);
    m_savedSearches->hide();
    // The tree opens at the default folder, picked; that pick comes while the panel is still
    // being built, so it is no edit.
    expandSelectedNode(m_tree, m_defaultFolderPath);
    m_tree->selectFolder(m_defaultFolderPath);
}

void cOptions::layoutGeneral() {
    int top = 200;
    for (int s = SwWarnEXE; s <= SwFolderExpanded; ++s) {
        moveTw(box(static_cast<Switch>(s)), 200, top, 6000, 300);
        top += 330;
    }
    top += 150;
    // The folder tree takes the page's width beside the saved searches.
    const int width = widthTw(container(General)) - 400;
    moveTw(m_labels.at(FolderCaption), 200, top, width, 300);
    top += 330;
    const int treeWidth = width - 3200;
    moveTw(m_tree, 200, top, treeWidth, std::max(2000, heightTw(container(General)) - top - 200));
    moveTw(m_buttons.at(SavedSearchesButton), 400 + treeWidth, top, 3000, 400);
    moveTw(m_savedSearches, 400 + treeWidth, top + 500, 3000, std::max(1000, heightTw(container(General)) - top - 700));
}

// The saved searches, shown for reading only: the list appears only when there is one.
bool cOptions::getSavedSearches() {
    Proc p(trace(QStringLiteral("getSavedSearches")));
    if (!m_savedSearches) return false;
    const QStringList names = frmTools::savedSearchNames();
    m_savedSearches->clear();
    if (names.isEmpty()) {
        m_savedSearches->hide();
        DialogService::instance().msgBox(QStringLiteral("No Saved Searches Can Be Found."), Vb::vbOKOnly | Vb::vbInformation,
                                         QString::fromLatin1(AppState::appTitle));
        return false;
    }
    m_savedSearches->addItems(names);
    m_savedSearches->setSelectionMode(QAbstractItemView::NoSelection);
    m_savedSearches->show();
    return true;
}
