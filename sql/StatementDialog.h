// The SQL builders: their text is a statement.
#pragma once

#include "framework/ComposingDialog.h"

class CStatementDialog : public CComposingDialog {
    const CString& ComposedText() const override { return m_strStatement; }

protected:
    using CComposingDialog::CComposingDialog;

    CString m_strStatement;  // written by OnOK
};
