#pragma once
#include <QPointer>
#include "ui/RowViewer.h"

#include "ui/frmGeneric.h"

// The font file of the caller's current row in a generic window of mode "Font Display": its name
// fields and samples. One selected row shows the font (a held window is designed again for the
// new one); more rows are answered with a message. Destroying the viewer closes its window.
class cFontViewer : public RowViewer {
public:
    cFontViewer();
    ~cFontViewer() override;

    bool windowOpen() const override { return !m_window.isNull(); }
    void processFontItemClick() override;

    frmGeneric* window() const { return m_window.data(); }

private:
    void clearAllObjects(const QString& callerTrace);
    QPointer<frmGeneric> m_window;
};
