// The template and control ids of the server-page code dialogs, named once for the templates
// (serverpages/ServerPageTemplates.cpp), the dialog classes and the tests.
#pragma once

namespace server_page_ids {

// The Access connection (ASP and VB).
namespace access {
inline constexpr int kTemplate = 131;
enum : int {
    kDatabase = 1002,
    kConn = 1003,
    kConnStr = 1004,
    kRelativePath = 1007,
};
}  // namespace access

// The name of a server object to create.
namespace create_object {
inline constexpr int kTemplate = 138;
enum : int {
    kObject = 1031,
};
}  // namespace create_object

// The server logins: SQL Server and Oracle (ASP), MySQL (PHP and JSP). The MySQL dialogs
// add the connection name.
namespace login {
inline constexpr int kSqlServerTemplate = 152;
inline constexpr int kOracleTemplate = 162;
inline constexpr int kPhpMySqlTemplate = 156;
inline constexpr int kJspMySqlTemplate = 157;
enum : int {
    kConnName = 1105,
    kServer = 1115,
    kUser = 1116,
    kPassword = 1117,
    kDatabase = 1118,
};
}  // namespace login

// The record sets: ASP (with the open mode) and JSP.
namespace open_table {
inline constexpr int kAspTemplate = 149;
inline constexpr int kJspTemplate = 160;
enum : int {
    kRecordset = 1104,
    kConn = 1105,
    kSql = 1106,
    kGenerate = 1107,
    kReadMode = 1108,  // starts the open-mode group
    kWriteMode = 3,
};
}  // namespace open_table

// The statements executed from ASP: INSERT, DELETE and UPDATE.
namespace execute {
inline constexpr int kInsertTemplate = 151;
inline constexpr int kDeleteTemplate = 154;
inline constexpr int kUpdateTemplate = 155;
enum : int {
    kConn = 1112,
    kSql = 1113,
    kGenerate = 1114,
};
}  // namespace execute

// The statements with bound parameters: PHP's PDO and mysqli, JSP's PreparedStatement, ADO's
// Command.
namespace bound_execute {
inline constexpr int kPdoTemplate = 170;
inline constexpr int kMysqliTemplate = 171;
inline constexpr int kJdbcTemplate = 172;
inline constexpr int kAdoTemplate = 173;
enum : int {
    kConn = 1120,
    kResult = 1121,
    kSql = 1122,
    kSelect = 1123,  // the builders, in placeholder form
    kInsert = 1124,
    kUpdate = 1125,
    kDelete = 1126,
    kVariables = 1127,
    kVariable = 1128,
    kVariableIsString = 1129,
    kAddVariable = 1130,
    kClearVariables = 1131,
    kToggleKind = 1132,  // the focused variable's kind: integer, decimal, text in turn
};

// Their messages.
inline constexpr unsigned kPhpName = 320;  // not a variable name of the language
inline constexpr unsigned kJavaName = 321;
inline constexpr unsigned kVbName = 322;
inline constexpr unsigned kNameTaken = 323;     // the name of the statement object
inline constexpr unsigned kNoStatement = 324;   // the statement is empty
inline constexpr unsigned kCountMismatch = 325;  // "?" and variables differ in number
// Shown when OK is pressed and the text is written: the driver reads another number of "?"
// than the server does.
inline constexpr unsigned kPdoEmulation = 326;
inline constexpr unsigned kConnectorJParse = 327;
// What screen readers are told after the list's buttons; {{what}} is the variable and its kind.
inline constexpr unsigned kVariableAdded = 330;
inline constexpr unsigned kKindChanged = 331;
inline constexpr unsigned kCleared = 332;
}  // namespace bound_execute

}  // namespace server_page_ids
