// The test programs of the product run on the program's own templates, menu and strings.
#include "res/Resources.h"
#include "tests/harness/TestMain.h"

void harness::RegisterResources() { res::Register(); }
