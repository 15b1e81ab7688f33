// The fixture's windows and owners carry Qt's meta-object, made from their header.
#include "GenericShellFixture.h"
