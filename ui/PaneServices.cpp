#include "ui/PaneServices.h"

PaneServices::~PaneServices() = default;
