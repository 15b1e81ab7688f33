#pragma once
// The error numbers live with the platform, whose process and file layers report them; core's
// callers keep this header.
#include "platform/ErrorNumbers.h"
