#pragma once
#include <QPointer>
#include "ui/viewers/RowViewer.h"

#include "ui/generic/frmGeneric.h"

// The members of the cabinet in the caller's current row, in a generic window of mode "Cabinet
// File Viewer" (the window lists them). The selection count is not looked at; a held window lists
// the new row's cabinet. Destroying the viewer closes a window it still holds.
class cCabViewer : public RowViewer {
public:
    cCabViewer();
    ~cCabViewer() override;

    void processCabFileViewer() override;
    void clearClass() override;

    frmGeneric* window() const { return genericWindow(); }
};
