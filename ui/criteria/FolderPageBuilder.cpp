#include "ui/criteria/FolderPageBuilder.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "core/cString.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"
#include "ui/controls/expandSelectedNode.h"

namespace FolderPageBuilderParts {

// The page's comments: texts joined by two line breaks; the synchronisation text ends without.
QString comments(int operation) {
    QList<int> texts;
    if (operation == 25) texts = {427, 428, 429};
    else if (operation == 21) texts = {430, 431};
    else texts = {432, 433, 434};
    cString built;
    for (int i = 0; i < texts.size(); ++i) {
        built.append(StringTable::text(texts[i]));
        if (operation != 25 || i + 1 < texts.size()) built.append(kNoteBreaks);
    }
    return built.finalString();
}

void syncOptions(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {c.chkSyncSubFolders, "Include Sub-Folders"},
        {c.chkSyncCompareContent, "Compare File Content Between Files"},
        {c.chkSyncOnlyDifferent, "Show Only Different or Missing Files"},
        {c.chkSyncOnlyMissing, "Show Only Missing Files"},
        {c.chkSyncOnlyIdentical, "Show Only Identical Files (Content Based)"},
    };
    int number = 19;
    for (const auto& [box, caption] : boxes) {
        if (box == c.chkSyncOnlyMissing) number = 20;
        b.proc.step(number, [&] {
            box->setText(QString::fromLatin1(caption));
            CriteriaBuild::fontSize(box, 12);
            box->setParent(c.picFolderSelection);
            box->show();
        });
    }
    b.proc.step([&] {
        c.cmdSyncHelp->setText(QStringLiteral("      Help with Synchronization"));
        c.cmdSyncHelp->setIcon(b.icon(24, QStringLiteral("bluehelp")));
        c.cmdSyncHelp->setParent(c.picFolderSelection);
    });
}
}
using namespace FolderPageBuilderParts;

void FolderPageBuilder::build(CriteriaBuild& b) {
    SelectOpsControls& c = b.c;
    QString text;
    b.proc.step(18, [&] { text = comments(b.operation); });
    FolderTreeView* tree1 = c.folderTree1;
    b.proc.step([&] {
        tree1->setCheckBoxes(true);
        tree1->selectFolder(b.defaultFolderPath);
        tree1->setParent(c.picFolderSelection);
    });
    if (b.folderExpanded) b.proc.step([&] { expandSelectedNode(tree1, b.defaultFolderPath); });
    if (b.operation == 25) {
        FolderTreeView* tree2 = c.folderTree2;
        b.proc.step([&] {
            tree1->setCheckBoxes(false);
            tree1->selectFolder(b.defaultFolderPath);
            tree1->setParent(c.picFolderSelection);
        });
        b.proc.step(19, [&] {
            tree2->setCheckBoxes(false);
            tree2->selectFolder(b.defaultFolderPath);
            tree2->setParent(c.picFolderSelection);
        });
        if (b.folderExpanded) {
            b.proc.step([&] {
                expandSelectedNode(tree1, b.defaultFolderPath);
                expandSelectedNode(tree2, b.defaultFolderPath);
            });
        }
    }
    b.proc.step([&] {
        if (b.showTopNode) b.showTopNode();
    });
    b.proc.step([&] {
        AutoLabel* label = c.lblFolderComments;
        label->setPointSize(12);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrapOn(true);
        label->setAutoSize(true);
        label->setCaption(text);
        label->setParent(c.picFolderSelection);
    });
    if (b.operation == 25) {
        syncOptions(b);
        return;
    }
    b.proc.step([&] {
        c.cmdDeselectFolders->setText(QStringLiteral("Deselect All"));
        moveTw(c.cmdDeselectFolders, 6800, 3570, 1400);
        c.cmdDeselectFolders->setParent(c.picFolderSelection);
    });
}
