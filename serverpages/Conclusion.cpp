#include "serverpages/Conclusion.h"

#include <utility>

bool TakeComposition(CDialog& dialog, CString& code, fw::Composition<> composition)
{
    if (const fw::Refusal* refusal = std::get_if<fw::Refusal>(&composition)) {
        fw::ShowRefusal(dialog, *refusal);
        return false;
    }
    code = std::move(std::get<CString>(composition));
    return true;
}
