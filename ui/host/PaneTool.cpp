#include "ui/host/PaneTool.h"

PaneTool::~PaneTool() = default;
