/*
 * Tests the tree pointer first and then the path on disk, so a null tree is a silent no-op.
 */
#include "ui/controls/expandSelectedNode.h"
#include "core/Proc.h"
#include "platform/widgets/FolderTreeView.h"
#include "platform/Toolbox.h"

void expandSelectedNode(FolderTreeView* tree, const QString& path) {
    Proc p(QStringLiteral("INITIALIZATION=>expandSelectedNode:") + path);
    p.step(1, [&] {
        if (tree && stamFileExists(path)) tree->expandFolder(path);
    });
}
