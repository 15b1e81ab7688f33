#pragma once
#include <QPointer>
#include "ui/viewers/RowViewer.h"

#include "ui/generic/frmGeneric.h"

// The group icons of the program file in the caller's current row, in a generic window of mode
// "Icon Viewer". One selected row shows the file (a held window follows the row: labels, paths
// and its icon list); more rows are answered with a message. Destroying the viewer closes its window.
class cIconViewer : public RowViewer {
public:
    cIconViewer();
    ~cIconViewer() override;

    void processEmbeddedIcons() override;
    void clearClass() override;

    frmGeneric* window() const { return genericWindow(); }

private:
    void clearAllObjects(const QString& callerTrace);
};
