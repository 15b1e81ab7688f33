#include "ui/criteria/FolderNamePageBuilder.h"
#include "core/Proc.h"
#include "core/StringTable.h"
#include "ui/criteria/CriteriaBuild.h"
#include "ui/criteria/SelectOpsControls.h"
#include "ui/controls/Twips.h"

QString FolderNamePageBuilder::introduction() { return StringTable::text(678); }

QString FolderNamePageBuilder::exampleNote() { return StringTable::text(679) + QStringLiteral("\r\n\r\n"); }

void FolderNamePageBuilder::buildExactBox(CriteriaBuild& b) {
    b.proc.step([&] {
        QCheckBox* exact = b.c.chkFolderNameExact;
        exact->setText(QStringLiteral("Search for only Exact Matches on Folder Names"));
        CriteriaBuild::fontSize(exact, 12);
        moveTw(exact, 2870, 2345, 6000, 175);
        exact->setParent(b.c.picTextSearch);
        exact->setVisible(b.operation == 32);
    });
}
