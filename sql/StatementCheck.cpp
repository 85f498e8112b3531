#include "sql/StatementCheck.h"

#include "framework/Dialog.h"
#include "framework/Prompts.h"
#include "framework/Template.h"

namespace {
StatementChecker* g_checker = nullptr;

enum Choice { kBackToDialog, kUseAnyway };

// A builder run from another dialog's button gives that dialog a piece, which is checked
// whole when that dialog ends; one run from the main window (or alone) gives the statement.
bool IsOutermost(const CDialog& owner)
{
    const CDialog* from = owner.OpenedFrom();
    if (!from)
        return true;
    const fw::DialogTemplate* tmpl = fw::FindDialogTemplate(from->TemplateId());
    return tmpl && tmpl->appWindow;
}
}  // namespace

StatementChecker* ActiveStatementChecker() { return g_checker; }
void SetStatementChecker(StatementChecker* checker) { g_checker = checker; }

BOOL ConfirmStatement(CDialog& owner, const CString& statement, int parameters)
{
    if (!g_checker || !IsOutermost(owner))
        return TRUE;
    const StatementVerdict verdict = g_checker->Check(owner, statement, parameters);
    if (!verdict.checked) {
        AfxMessageBox("数据库没有检查这条语句：" + verdict.message + "\n语句照原样使用。");
        return TRUE;
    }
    if (verdict.accepted)
        return TRUE;
    const int choice = fw::AskChoice("数据库不接受这条语句：\n\n" + verdict.message, {"返回修改", "仍然使用"},
                                     MB_ICONEXCLAMATION);
    return choice == kUseAnyway;
}
