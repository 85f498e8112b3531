// Small templates of the framework tests' own: plain windows with just the controls a test
// of the framework acts on, registered instead of the program's resources.
#pragma once

namespace probe {

// Registers every template below, and the framework's own texts, with the framework; called
// by the tests' entry.
void RegisterTemplates();

// An edit and the two buttons.
namespace obj {
inline constexpr int kTemplate = 901;
enum : int { kObject = 1001 };
}  // namespace obj

// Two edits and a button that runs a nested window.
namespace view {
inline constexpr int kTemplate = 902;
enum : int { kViewName = 1001, kViewSql = 1002, kGenerateSql = 1003 };
}  // namespace view

namespace execute {
inline constexpr int kInsertTemplate = 903;
enum : int { kConn = 1001, kSql = 1002, kGenerate = 1003 };
}  // namespace execute

// Its edit is the first tab stop.
namespace login {
inline constexpr int kSqlServerTemplate = 904;
enum : int { kServer = 1001 };
}  // namespace login

// Two radio buttons, the second with the id 3.
namespace open_table {
inline constexpr int kAspTemplate = 905;
enum : int { kReadMode = 1001, kWriteMode = 3, kGenerate = 1002 };
}  // namespace open_table

// Ten radio buttons in one group, a label starting the next; a combo box with nothing chosen;
// a sorted list box; group boxes that overlap.
namespace sel {
inline constexpr int kTemplate = 906;
enum : int {
    kCompare = 1001,
    kIsNotNull,
    kIsNull,
    kBetween,
    kNotBetween,
    kLike,
    kIn,
    kNotIn,
    kExists,
    kNotExists,
    kColumn = 1020,
    kTableList = 1021,
    kOperator = 1022,
    kAddCondition = 1023,
    kTable = 1024,
};
}  // namespace sel

// Unsorted combo boxes.
namespace del {
inline constexpr int kTemplate = 907;
enum : int { kOperator = 1001, kConnector = 1002, kAdd = 1003 };
}  // namespace del

// Sorted combo boxes.
namespace upd {
inline constexpr int kTemplate = 908;
enum : int { kOperator = 1001, kConnector = 1002 };
}  // namespace upd

// A report list view.
namespace ins {
inline constexpr int kTemplate = 909;
enum : int { kList = 1001 };
}  // namespace ins

// A check box and an edit it enables.
namespace tbl {
inline constexpr int kTemplate = 910;
enum : int { kForeignKey = 1001, kRefTable = 1002 };
}  // namespace tbl

// An edit and one label (id -1).
namespace home {
inline constexpr int kTemplate = 911;
enum : int { kSiteUrl = 1001 };
}  // namespace home

// A number field with an up-down control.
namespace refresh {
inline constexpr int kTemplate = 912;
enum : int { kPage = 1001, kDelay = 1002, kDelaySpin = 1003 };
}  // namespace refresh

}  // namespace probe
