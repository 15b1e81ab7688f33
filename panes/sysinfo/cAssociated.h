#pragma once
#include "panes/sysinfo/cSysInfoPanel.h"

// "Display File Associations": every extension the MIME database knows by a simple glob, with
// the name of the type it gives that extension, sorted by extension.
class cAssociated : public cSysInfoPanel {
public:
    cAssociated();

protected:
    const Description& description() const override;
    QString messageText() const override;
    QString headerRow() const override;
    void loadData() override;
    void afterLoad() override;
};
