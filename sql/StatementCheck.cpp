#include "sql/StatementCheck.h"

namespace {
StatementChecker* g_checker = nullptr;
}

StatementChecker* ActiveStatementChecker() { return g_checker; }
void SetStatementChecker(StatementChecker* checker) { g_checker = checker; }

BOOL ConfirmStatement(CDialog& owner, const CString& statement, int parameters)
{
    if (!g_checker)
        return TRUE;
    const StatementVerdict verdict = g_checker->Check(owner, statement, parameters);
    return !verdict.checked || verdict.accepted;
}
