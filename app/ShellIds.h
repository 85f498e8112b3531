// The ids of the shell: the About box, the main window with its controls, menu and icon,
// the string table and every command of the menu. Named once for the templates and the menu,
// the application and the tests.
#pragma once

namespace shell_ids {

inline constexpr int kAboutBox = 100;
inline constexpr int kIcon = 128;
inline constexpr int kMenu = 130;

// The main window.
namespace main_window {
inline constexpr int kTemplate = 102;
enum : int {
    kOutput = 1001,
    kCopy = 1118,
};
// The About entry of the system menu.
inline constexpr unsigned kAboutCommand = 0x0010;
}  // namespace main_window

// The dialog that opens a database to read its schema.
namespace connect_dialog {
inline constexpr int kTemplate = 190;
enum : int {
    kRecent = 1001,
    kKind = 1002,
    kFile = 1003,
    kBrowse = 1004,
    kHost = 1005,
    kPort = 1006,
    kUser = 1007,
    kPassword = 1008,
    kDatabase = 1009,
};
}  // namespace connect_dialog

// The shell's entries of the string table.
namespace strings {
enum : unsigned {
    kAboutMenu = 101,
    kCopied = 107,     // told to screen readers after a copy
    kNotCopied = 108,  // shown when the clipboard did not take the copy
    kNoFont = 109,     // shown at start when no font can draw the interface's texts
    kBadPort = 110,    // the connect dialog's port is not a number
};
}  // namespace strings

// The menu's commands.
namespace cmd {
enum : int {
    kSqlInsert = 32771,
    kSqlDelete = 32772,
    kSqlUpdate = 32773,
    kAccessAsp = 32776,
    kAccessVb = 32777,
    kCreateDatabase = 32778,
    kAddFavorite = 32780,
    kAdoCommand = 32781,
    kAdoRecordset = 32782,
    kSetHomePage = 32783,
    kNoLinkUnderline = 32784,
    kAutoRefresh = 32785,
    kRefreshLink = 32786,
    kCreateTable = 32787,
    kBrowserType = 32788,
    kAdRotator = 32789,
    kFileAccess = 32790,
    kNextLink = 32791,
    kPermissionChecker = 32792,
    kBackLink = 32793,
    kSqlSelect = 32794,
    kProtectPage = 32795,
    kFixedFontSize = 32796,
    kCreateView = 32797,
    kAspOpenTable = 32799,
    kDigitalClock = 32800,
    kSixStyleTime = 32801,
    kStayTime = 32802,
    kChineseDate = 32803,
    kAspInsert = 32804,
    kFullScreen = 32805,
    kSqlServerAsp = 32806,
    kAspDelete = 32807,
    kAspUpdate = 32808,
    kPhpMySql = 32810,
    kJspMySql = 32811,
    kJspOpenTable = 32813,
    kOracleAsp = 32814,
    kPhpPdo = 32815,
    kPhpMysqli = 32816,
    kJspJdbc4 = 32817,
    kPdoExecute = 32818,
    kMysqliExecute = 32819,
    kJdbcExecute = 32820,
    kAdoExecute = 32821,
    kOpenSchema = 32830,
    kRefreshSchema = 32831,
    kCloseSchema = 32832,
};
}  // namespace cmd

}  // namespace shell_ids
