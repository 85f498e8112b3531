// Texts written out with named holes, {{name}}, and filled in one pass: the fixed text is
// copied and each hole gets its value, which is never read again, so a value holding "{{name}}"
// or any other text stays exactly as given. A hole the values do not name, a value for a hole
// the pattern does not have, a name given twice or a hole left open is a fault of the calling
// code: the fill says which on the standard error and aborts.
#pragma once

#include "framework/CString.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace fw {

// One hole's name and value; the value is read, not copied, until the fill returns.
struct Hole {
    Hole(std::string_view holeName, std::string_view text) : name(holeName), value(text) {}
    Hole(std::string_view holeName, const char* text) : name(holeName), value(text) {}
    Hole(std::string_view holeName, const CString& text) : name(holeName), value(text.str()) {}

    std::string_view name;
    std::string_view value;
};

// The pattern with every hole replaced by its value. Names are letters, digits and "_".
CString Fill(std::string_view pattern, std::span<const Hole> holes);

inline CString Fill(std::string_view pattern, std::initializer_list<Hole> holes)
{
    return Fill(pattern, std::span<const Hole>(holes.begin(), holes.size()));
}

}  // namespace fw
