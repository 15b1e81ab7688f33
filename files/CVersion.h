#pragma once
#include "core/cObject.h"

// The version-resource reader: one process-wide object from start-up to shutdown. Its class
// name is "cVersion".
class CVersion : public cObject {
public:
    CVersion();
    ~CVersion() override;
};
