#include "sql/Dialect.h"

namespace {
Dialect g_active = Dialect::Legacy;
}

Dialect ActiveDialect() { return g_active; }
void SetActiveDialect(Dialect dialect) { g_active = dialect; }
