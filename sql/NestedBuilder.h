// A builder run from another dialog's button: its statement goes into one of that dialog's
// fields, as the field needs it.
#pragma once

#include "framework/CString.h"
#include "framework/Dialog.h"
#include "sql/BoundVariables.h"
#include "sql/ValueBuilderDlg.h"

#include <utility>

// How a statement stands in the field it is put into.
enum class StatementShape {
    AsIs,
    InParentheses,
    OnOneLine,  // every CR LF removed, not replaced by a blank
};

// Puts `statement`, shaped, into `field`.
void PutStatement(CString& field, CString statement, StatementShape shape);

// Runs `Builder` over `owner`, whose fields are read first so that what is typed survives
// the write-back; when the builder ends with OK, puts its statement, shaped, into `field`
// and shows `owner`'s fields again. Cancelling changes no field. The builder writes its host
// variables in `form`; `fill`, where given, notes the text put into the field and the
// variables of its "?". True when the builder ended with OK.
template <class Builder>
bool RunBuilderInto(CDialog& owner, CString& field, StatementShape shape, HostForm form = HostForm::Splice,
                    FieldFill* fill = nullptr)
{
    owner.UpdateData(TRUE);
    Builder dlg;
    if (form == HostForm::Placeholders)
        dlg.UsePlaceholders();
    if (const auto* outer = dynamic_cast<const CValueBuilderDlg*>(&owner))
        dlg.NestUnder(*outer);
    if (dlg.DoModal() != IDOK)
        return false;
    PutStatement(field, dlg.Composed(), shape);
    if (fill)
        *fill = {field, dlg.Variables()};
    owner.UpdateData(FALSE);
    return true;
}
