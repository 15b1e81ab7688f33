#include "core/Proc.h"
#include "shell/frmMain.h"

// The search start and the reload of a saved duplicate search.
void frmMain::beginSearch() { traceLine(Name() + QStringLiteral("beginSearch")); }

void frmMain::reloadSavedDupSearch() { traceLine(Name() + QStringLiteral("reloadSavedDupSearch")); }
