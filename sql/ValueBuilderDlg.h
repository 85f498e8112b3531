// The builders that take values: run for a statement with bound parameters, they write the
// placeholder form and hand over its variables.
#pragma once

#include "framework/Composition.h"
#include "sql/BoundVariables.h"
#include "sql/StatementDialog.h"


class CValueBuilderDlg : public CStatementDialog {
public:
    // Before DoModal; the nested builders it runs take the same form.
    void UsePlaceholders() { m_form = HostForm::Placeholders; }
    HostForm Form() const { return m_form; }
    // Before DoModal: this builder makes a subquery for `outer`, one level below it, and its
    // window says so to screen readers (its caption is the same at every level).
    void NestUnder(const CValueBuilderDlg& outer);
    // The variables of the composed statement's "?", in order; empty unless it ended with OK.
    const BoundVariables& Variables() const
    {
        static const BoundVariables none;
        return EndedWithOk() ? m_variables : none;
    }

protected:
    using CStatementDialog::CStatementDialog;

    bool Placeholders() const { return m_form == HostForm::Placeholders; }
    BoundVariables m_variables;  // written by OnOK with the statement

private:
    HostForm m_form = HostForm::Splice;
    int m_level = 1;  // 1: the statement itself, 2: a subquery of it, and so on
};
