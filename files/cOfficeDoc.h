#pragma once
#include "core/cObject.h"

// The Office document properties reader: one process-wide object from start-up to shutdown.
class cOfficeDoc : public cObject {
public:
    cOfficeDoc();
    ~cOfficeDoc() override;
};
