// Clipboard formats, named in one place.
#pragma once

namespace fw::qt {

// The same copy goes on the clipboard twice: as ordinary UTF-8 text, which every Linux
// program pastes, and in GBK, the code page the generated texts were written for.
inline constexpr char kMimeTextPlain[] = "text/plain";
inline constexpr char kMimeTextGbk[] = "text/plain;charset=GBK";

}  // namespace fw::qt
