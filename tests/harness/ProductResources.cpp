// The test programs of the product run on the program's own templates, menu and strings.
#include "app/Resources.h"
#include "tests/harness/TestMain.h"

void harness::RegisterResources() { resources::Register(); }
