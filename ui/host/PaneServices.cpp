#include "ui/host/PaneServices.h"

PaneServices::~PaneServices() = default;
