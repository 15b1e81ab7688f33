#include "ui/PaneTool.h"

PaneTool::~PaneTool() = default;
