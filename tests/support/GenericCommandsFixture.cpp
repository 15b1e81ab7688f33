#include "GenericCommandsFixture.h"
