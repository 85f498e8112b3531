#include "sql/Dialect.h"

namespace {
Dialect g_active = Dialect::Legacy;
}

Dialect ActiveDialect() { return g_active; }
void SetActiveDialect(Dialect dialect) { g_active = dialect; }

namespace {
KnownNames g_known;
}

void SetKnownNames(KnownNames known) { g_known = std::move(known); }

CString QuoteName(const CString& typed, Dialect) { return typed; }
