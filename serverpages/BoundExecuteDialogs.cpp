/*
 * Runs the dialog that collects a connection name, a result name, a statement and its variables,
 * and turns them into page code. The variables live in m_variables, and the list control mirrors
 * them row for row, so a change to one must reach the other. They come from a statement builder,
 * which replaces them all, or are added by hand one at a time. OnOK hands everything to
 * ComposeBoundExecute and closes the dialog once the code is made and the statement confirmed.
 */
#include "serverpages/BoundExecuteDialogs.h"

#include "framework/Composition.h"
#include "sql/DeleteDlg.h"
#include "sql/InsertDlg.h"
#include "sql/NestedBuilder.h"
#include "sql/RowLists.h"
#include "sql/SelectDlg.h"
#include "sql/StatementCheck.h"
#include "sql/UpdateDlg.h"

namespace ids = server_page_ids::bound_execute;

using D = CBoundExecuteDlg;

namespace {

const char* KindText(ValueKind kind)
{
    return kind == ValueKind::Text ? "文本" : kind == ValueKind::Decimal ? "小数" : "整数";
}

// The kind "改类型" turns `kind` into: integer, decimal, text, and round again.
ValueKind NextKind(ValueKind kind)
{
    return kind == ValueKind::Integer ? ValueKind::Decimal : kind == ValueKind::Decimal ? ValueKind::Text : ValueKind::Integer;
}

}  // namespace

// ---- the dialog ------------------------------------------------------------------------------

void CBoundExecuteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The variable field is bound twice: here as a control, so that OnAddVariable can put the
    // focus back, and below as text.
    DDX_Control(pDX, ids::kVariable, m_editVariable);
    DDX_Control(pDX, ids::kVariables, m_listVariables);
    DDX_Text(pDX, ids::kConn, m_strConn);
    DDX_Text(pDX, ids::kResult, m_strResult);
    DDX_Text(pDX, ids::kSql, m_strSql);
    DDX_Text(pDX, ids::kVariable, m_strVariable);
    DDX_Check(pDX, ids::kVariableIsString, m_bVariableIsString);
}

const fw::MessageMap& CBoundExecuteDlg::GetMessageMap() const
{
    // Built once and shared by every instance of the dialog, so it may hold member pointers but
    // nothing of one instance.
    static const fw::MessageMap map = {
        fw::On(ids::kSelect, &D::OnSelect),
        fw::On(ids::kInsert, &D::OnInsert),
        fw::On(ids::kUpdate, &D::OnUpdate),
        fw::On(ids::kDelete, &D::OnDelete),
        fw::On(ids::kAddVariable, &D::OnAddVariable),
        fw::On(ids::kClearVariables, &D::OnClearVariables),
        fw::On(ids::kToggleKind, &D::OnToggleKind),
    };
    return map;
}

BOOL CBoundExecuteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The column order matters: ShowVariables and OnAddVariable write name then kind, and
    // OnToggleKind rewrites column 1, the kind.
    SetUpRowList(m_listVariables, {"变量名", "类型"});
    OfferNames(ids::kSql, fw::NameKind::Table);
    return TRUE;
}

void CBoundExecuteDlg::ShowVariables()
{
    m_listVariables.DeleteAllItems();
    for (const BoundVariable& v : m_variables)
        AppendRow(m_listVariables, {v.name, KindText(v.kind)});
}

// The statement on one line, as a string literal holds it; its variables replace the list.
template <class Builder>
void CBoundExecuteDlg::RunBuilder()
{
    FieldFill fill;
    // When this returns false, m_variables and the list stay as they were. When true, variables
    // added by hand are replaced as well, because fill starts empty.
    if (RunBuilderInto<Builder>(*this, m_strSql, StatementShape::OnOneLine, HostForm::Placeholders, &fill)) {
        m_variables = fill.variables;
        ShowVariables();
    }
}

void CBoundExecuteDlg::OnSelect() { RunBuilder<CSelectDlg>(); }
void CBoundExecuteDlg::OnInsert() { RunBuilder<CSqlInsertDlg>(); }
void CBoundExecuteDlg::OnUpdate() { RunBuilder<CSqlUpdateDlg>(); }
void CBoundExecuteDlg::OnDelete() { RunBuilder<CSqlDeleteDlg>(); }

void CBoundExecuteDlg::OnAddVariable()
{
    // Brings the typed name and the check box into the members before they are read. A refusal
    // returns before they are cleared, so the entry stays to be corrected.
    UpdateData(TRUE);
    const fw::Composition<BoundVariable> added = ComposeBoundVariable(m_language, m_strVariable, m_bVariableIsString);
    if (const fw::Refusal* refusal = std::get_if<fw::Refusal>(&added)) {
        fw::ShowRefusal(*this, *refusal);
        return;
    }
    const BoundVariable& v = std::get<BoundVariable>(added);
    // The name is kept as typed; a missing "$" is added in ComposeBoundExecute. Duplicates are
    // accepted, since one variable may fill two "?".
    m_variables.push_back(v);
    AppendRow(m_listVariables, {v.name, KindText(v.kind)});
    AnnounceStatus(ids::kVariableAdded, v.name + " " + KindText(v.kind));
    m_strVariable.Empty();
    m_bVariableIsString = FALSE;
    UpdateData(FALSE);
    m_editVariable.SetFocus();
}

void CBoundExecuteDlg::OnClearVariables()
{
    m_variables.clear();
    ShowVariables();
    AnnounceStatus(ids::kCleared, CString());
}

// SELECT has no "值为字符串": a compared value it hands over is an integer until changed here.
void CBoundExecuteDlg::OnToggleKind()
{
    const int row = m_listVariables.GetSelectionMark();
    // No selection gives a negative mark. The upper bound matters too, since the row is used
    // directly as an index into m_variables.
    if (row < 0 || row >= static_cast<int>(m_variables.size()))
        return;
    ValueKind& kind = m_variables[static_cast<std::size_t>(row)].kind;
    kind = NextKind(kind);
    const char* kindText = KindText(kind);
    m_listVariables.SetItemText(row, 1, kindText);
    AnnounceStatus(ids::kKindChanged, m_variables[static_cast<std::size_t>(row)].name + " " + kindText);
}

// The composer checks the names, the statement and its "?"; a refusal keeps every entry. Where
// the driver counts the "?" otherwise than the server, the text is written and the note says
// what to set.
void CBoundExecuteDlg::OnOK()
{
    UpdateData(TRUE);
    // Composing comes first, so a statement whose "?" do not match the variables is refused before
    // ConfirmStatement sees it: two "?" with one variable stops here and the dialog stays open.
    if (!fw::TakeComposition(*this, m_strCode, ComposeBoundExecute(m_language, {m_strConn, m_strResult, m_strSql, m_variables})))
        return;
    if (!ConfirmStatement(*this, m_strSql, CountPlaceholders(m_strSql)))
        return;
    // The note does not block: after the message box the dialog still closes with the composed
    // code.
    if (const std::optional<fw::Refusal> note = BoundExecuteNote(m_language, m_strSql))
        AfxMessageBox(fw::RefusalText(*note), MB_OK);
    CDialog::OnOK();
}
