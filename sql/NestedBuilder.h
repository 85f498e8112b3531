// A builder run from another dialog's button: its statement goes into one of that dialog's
// fields, as the field needs it.
#pragma once

#include "framework/CString.h"
#include "framework/Dialog.h"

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
// and shows `owner`'s fields again. Cancelling changes no field.
template <class Builder>
void RunBuilderInto(CDialog& owner, CString& field, StatementShape shape)
{
    owner.UpdateData(TRUE);
    Builder dlg;
    if (dlg.DoModal() != IDOK)
        return;
    PutStatement(field, dlg.Composed(), shape);
    owner.UpdateData(FALSE);
}
