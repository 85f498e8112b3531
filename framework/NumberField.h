// Reading an unsigned decimal number from the text of a field.
#pragma once

#include "framework/CString.h"
#include "framework/Types.h"

#include <optional>

namespace fw {

// The field's first 31 characters are read; blanks (spaces, tabs) around the number are
// skipped; an optional leading '+' is allowed, a '-' is not; a zero result counts only when
// the number starts with the digit 0; nothing may follow the number but blanks; a number
// too large for 32 bits reads as 4294967295. Returns nothing when the text is refused.
std::optional<UINT> ParseUnsignedField(const CString& text);

// Digits only, no leading zeros and no separators.
CString FormatUnsigned(UINT value);

}  // namespace fw
