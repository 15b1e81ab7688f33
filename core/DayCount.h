#pragma once
// The day-count conversions live with the platform's file facts; core's callers keep this header.
#include "platform/DayCount.h"
