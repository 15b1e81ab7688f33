#pragma once
#include <QPointer>
#include "ui/viewers/RowViewer.h"

#include "ui/generic/frmGeneric.h"

// The font file of the caller's current row in a generic window of mode "Font Display": its name
// fields and samples. One selected row shows the font (a held window is designed again for the
// new one); more rows are answered with a message. Destroying the viewer closes its window.
class cFontViewer : public RowViewer {
public:
    cFontViewer();
    ~cFontViewer() override;

    void processFontItemClick() override;

    frmGeneric* window() const { return genericWindow(); }

private:
    void clearAllObjects(const QString& callerTrace);
};
