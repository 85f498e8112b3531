// Dialogs whose OK composes one text, read by whoever ran them.
#pragma once

#include "framework/Dialog.h"

class CComposingDialog : public CDialog {
public:
    using CDialog::CDialog;

    int DoModal() override;
    // The text the last run composed when it ended with OK; empty otherwise.
    const CString& Composed() const;
    bool EndedWithOk() const { return m_endedWithOk; }

protected:
    // Where OnOK has put the text.
    virtual const CString& ComposedText() const = 0;

private:
    bool m_endedWithOk = false;
};

// A composing dialog that keeps its text as code (m_strCode).
class CCodeDialog : public CComposingDialog {
protected:
    using CComposingDialog::CComposingDialog;

    CString m_strCode;  // written by OnOK

private:
    const CString& ComposedText() const override { return m_strCode; }
};
