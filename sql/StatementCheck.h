// Statements checked by the connected engine before they are used. The application installs
// a checker while connected; with none installed every statement is taken as it is.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

class CDialog;

struct StatementVerdict {
    bool checked = false;  // false: the engine could not check it (no connection, lost, cancelled)
    bool accepted = false;
    CString message;       // the engine's own message when it refused, or why it was not checked
};

class StatementChecker {
public:
    virtual ~StatementChecker() = default;
    // Prepares `statement` in the engine without running it; `parameters` is the count of "?"
    // the statement is used with. The window keeps answering while the engine is asked.
    virtual StatementVerdict Check(CDialog& owner, const CString& statement, int parameters) = 0;
};

StatementChecker* ActiveStatementChecker();
void SetStatementChecker(StatementChecker* checker);

// On OK of a builder: TRUE to use the text (no checker, accepted, or the user chose to use it
// anyway after the engine refused it), FALSE to go back to the dialog with its entries kept.
BOOL ConfirmStatement(CDialog& owner, const CString& statement, int parameters);
