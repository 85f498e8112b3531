/*
 * The composed text is given out only after a run that ended with IDOK.
 */
#include "framework/ComposingDialog.h"

int CComposingDialog::DoModal()
{
    // Cleared first, so an earlier run's text is not given out during this one.
    m_endedWithOk = false;
    const int result = CDialog::DoModal();
    m_endedWithOk = result == IDOK;
    return result;
}

const CString& CComposingDialog::Composed() const
{
    static const CString none;
    return m_endedWithOk ? ComposedText() : none;
}
