// Basic types and constants shared by the dialog framework and the dialog classes.
#pragma once

#include <cstdint>

using BOOL = int;
using UINT = std::uint32_t;
using LPARAM = std::intptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Dialog results and the standard button ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Message-box styles (only what the program uses).
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;

// System commands.
inline constexpr UINT SC_CLOSE = 0xF060;

// The framework's own entries of the program's string table.
inline constexpr unsigned AFX_IDS_SCCLOSE = 0xEF06;     // the system menu's Close item
inline constexpr unsigned AFX_IDP_PARSE_UINT = 0xF117;  // a number field's refusal
inline constexpr unsigned AFX_IDS_APP_TITLE = 0xE000;   // the program's title
