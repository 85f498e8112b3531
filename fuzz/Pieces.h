// The fixed pieces of every text the builders' fuzz target judges, in the order each text
// writes them, written from the texts' definitions (not from the code that writes them). A
// text must consist of these pieces and the typed values, nothing else. Where a text was
// mended so that it runs, the piece stands as mended, with the mend named.
#pragma once

#include <string_view>

namespace pieces {

// ---- values of the INSERT, UPDATE and DELETE builders ---------------------------------------
// "值为字符串": the value between quotes (mended: a quote in it doubled); "值为主变量": the
// page's variable spliced into the script's string; both: the variable spliced between the
// quotes (mended: no blanks inside the quotes).
inline constexpr std::string_view kQuote = "'";
inline constexpr std::string_view kHostOpen = "\" & ";
inline constexpr std::string_view kHostClose = " & \"";
inline constexpr std::string_view kQuotedHostOpen = "'\" & ";
inline constexpr std::string_view kQuotedHostClose = " & \"'";

// Condition operators and connectors, as the combo boxes list them.
inline constexpr std::string_view kIsNull = "IS NULL";
inline constexpr std::string_view kIsNotNull = "IS NOT NULL";
inline constexpr std::string_view kIn = "IN";
inline constexpr std::string_view kNotIn = "NOT IN";
inline constexpr std::string_view kValueOperators[] = {"=", ">", "<", ">=", "<=", kIsNull, kIsNotNull, kIn, kNotIn};
inline constexpr std::size_t kUpdateOperatorCount = 7;  // UPDATE offers the first seven
inline constexpr std::string_view kNoConnector = "无（第一个条件）";
inline constexpr std::string_view kAnd = "AND";
inline constexpr std::string_view kConnectors[] = {kNoConnector, kAnd, "OR"};
inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kOpen = "(";
inline constexpr std::string_view kClose = ")";
inline constexpr std::string_view kComma = ",";
inline constexpr std::string_view kEquals = "=";
inline constexpr std::string_view kYes = "是";  // a ticked option in a row list

// ---- SELECT -----------------------------------------------------------------------------------
namespace select {
inline constexpr std::string_view kHead = "SELECT \r\n";
inline constexpr std::string_view kFrom = "\r\n FROM ";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kWhere = " where ";
inline constexpr std::string_view kDistinct = "DISTINCT ";
inline constexpr std::string_view kAs = " AS ";
inline constexpr std::string_view kOr = " or ";
inline constexpr std::string_view kAndWith = " and ";
inline constexpr std::string_view kOperators[] = {"=", "<>", ">", ">=", "<", "<="};
// The condition kinds' right-hand parts: plain, then the host-variable form.
// Mended: a blank after the "&" of the comparison and IN forms; BETWEEN's splice reopened
// after the upper bound.
inline constexpr std::string_view kCompareHostOpen = "\" & ";
inline constexpr std::string_view kCompareHostClose = " & \"";
inline constexpr std::string_view kIsNotNull = "IS NOT NULL";
inline constexpr std::string_view kIsNull = "IS NULL";
inline constexpr std::string_view kBetween = "BETWEEN ";
inline constexpr std::string_view kNotBetween = "NOT BETWEEN ";
inline constexpr std::string_view kBetweenAnd = " AND ";
inline constexpr std::string_view kBetweenHost = "BETWEEN \" & ";
inline constexpr std::string_view kNotBetweenHost = "NOT BETWEEN \" & ";
inline constexpr std::string_view kBetweenHostAnd = " & \" AND  \" & ";
inline constexpr std::string_view kBetweenHostClose = " & \"";
inline constexpr std::string_view kLike = "LIKE ";
inline constexpr std::string_view kIn = "IN (";
inline constexpr std::string_view kNotIn = "NOT IN (";
inline constexpr std::string_view kExists = "EXISTS (";
inline constexpr std::string_view kNotExists = "NOT EXISTS (";
inline constexpr std::string_view kExistsHost = "EXISTS (\" +";
inline constexpr std::string_view kNotExistsHost = "NOT EXISTS (\" +";
inline constexpr std::string_view kExistsHostClose = "+ \")";
inline constexpr std::string_view kInValueHostOpen = "'\" & ";
inline constexpr std::string_view kInValueHostClose = " & \"'";
}  // namespace select

// ---- INSERT, UPDATE, DELETE -------------------------------------------------------------------
namespace insert {
inline constexpr std::string_view kHead = "Insert into ";
inline constexpr std::string_view kValues = ") values(";
}  // namespace insert
namespace update {
inline constexpr std::string_view kHead = "Update ";
inline constexpr std::string_view kSet = " Set ";
inline constexpr std::string_view kWhere = " where ";
inline constexpr std::string_view kAndWith = " and ";
}  // namespace update
namespace del {
inline constexpr std::string_view kHead = "DELETE FROM ";
inline constexpr std::string_view kWhere = " WHERE ";
inline constexpr std::string_view kLineEnd = "\r\n";
// Mended: a later condition with no connector chosen is joined with "AND".
inline constexpr std::string_view kNoneWrites = kAnd;
}  // namespace del

// ---- CREATE TABLE, CREATE VIEW ----------------------------------------------------------------
namespace table {
inline constexpr std::string_view kHead = "CREATE TABLE ";
inline constexpr std::string_view kNotNull = " NOT NULL";
inline constexpr std::string_view kDefault = " DEFAULT ";
inline constexpr std::string_view kCheck = " CHECK(";
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kColumnsEnd = "\t\n";
inline constexpr std::string_view kPrimaryKey = ",PRIMARY KEY(";
inline constexpr std::string_view kForeignKey = "FOREIGN KEY(";
inline constexpr std::string_view kReferences = ") REFERENCES ";
inline constexpr std::string_view kOnDelete = " ON DELETE ";
inline constexpr std::string_view kForeignKeysApart = "\r\n,";
inline constexpr std::string_view kUnique = ",UNIQUE(";
inline constexpr std::string_view kEnd = ");";
inline constexpr std::string_view kRestrict = "RESTRICT";
inline constexpr std::string_view kOnDeleteItems[] = {"", "CASCADE", kRestrict, "SET NULL"};
}  // namespace table
namespace view {
inline constexpr std::string_view kHead = "CREATE VIEW ";
inline constexpr std::string_view kAs = " AS ";
inline constexpr std::string_view kCheckOption = " WITH CHECK OPTION";
}  // namespace view

// ---- ASP execute, record sets -----------------------------------------------------------------
namespace execute {
inline constexpr std::string_view kOpen = ".execute(\"";
inline constexpr std::string_view kClose = "\")";
}  // namespace execute
namespace open_table {
inline constexpr std::string_view kAspOpen = ".open \"";
inline constexpr std::string_view kAspConn = "\",";
inline constexpr std::string_view kReadMode = ",1,1";
inline constexpr std::string_view kWriteMode = ",1,3";
inline constexpr std::string_view kJspStatement = "Statement ";
inline constexpr std::string_view kJspCreate =
    ".createStatement(ResultSet.TYPE_SCROLL_SENSITIVE\r\n,ResultSet.CONCUR_UPDATABLE);\r\n";
inline constexpr std::string_view kJspSql = "String sql=\"";
inline constexpr std::string_view kJspSqlEnd = "\";\r\n";
// The line that runs the query, through the statement the first line declares.
inline constexpr std::string_view kJspQuery = "ResultSet rs=";
inline constexpr std::string_view kJspQueryEnd = ".executeQuery(sql);\r\n";
}  // namespace open_table

// ---- connections ------------------------------------------------------------------------------
// A connection text: pieces and holes in order. Holes: 'c' the connection variable and 'k' the
// connection-string variable as typed; 'd' the database, 's' the server, 'u' the user, 'p' the
// password as string literals of the text's language (mended: escaped as the language needs).
// The Access dialog's seeds of the two variable names.
inline constexpr std::string_view kAccessConnSeed = "conn";
inline constexpr std::string_view kAccessConnStrSeed = "connstr";

struct Part {
    std::string_view piece;
    char hole = 0;
};
constexpr Part H(char hole) { return {{}, hole}; }

// ACCESS(ASP); mended: the connection string on one line.
inline constexpr Part kAccessAsp[] = {
    {"Set "}, H('c'), {"=Server.CreateObject(\"ADODB.Connection\")\r\n"},
    H('k'), {"=\"DBQ="}, H('d'), {"\""}, {"+\";"},
    {"DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\""},
    {"\r\n"}, H('c'), {".Open "}, H('k')};
// ACCESS(ASP) with "相对路经" ticked.
inline constexpr Part kAccessAspRelative[] = {
    {"Set "}, H('c'), {"=Server.CreateObject(\"ADODB.Connection\")\r\n"},
    H('k'), {"=\"DBQ=\"+server.mappath(\""}, H('d'), {"\")+\";"},
    {"DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)}\""},
    {"\r\n"}, H('c'), {".Open "}, H('k')};
inline constexpr Part kAccessVb[] = {
    {"dim "}, H('c'), {" As ADODB.Connection\r\n"},
    {"Set "}, H('c'), {"= New ADODB.Connection\r\n"},
    H('c'), {"."}, {"Open \"provider=Microsoft.Jet.OLEDB.4.0;\"&\"Data Source = "}, H('d'), {";\""}};
inline constexpr Part kSqlServer[] = {
    {"set cnn = server.createobject(\"ADODB.Connection\")\r\n"},
    {"cnn.open \"PROVIDER=SQLOLEDB;DATA SOURCE="}, H('s'), {";UID="}, H('u'), {";PWD="}, H('p'),
    {";DATABASE="}, H('d'), {"\""}};
inline constexpr Part kOracle[] = {
    {"set adocon=Server.Createobject(\"adodb.connection\")\r\n"},
    {"adocon.open\"Driver={microsoft odbc for oracle};server="}, H('s'), {"."}, H('d'), {";uid="}, H('u'),
    {";pwd="}, H('p'), {";\""}};
inline constexpr Part kPhpMySql[] = {
    {"$"}, H('c'), {"="}, {"mysql_connect (\""}, H('s'),
    {"\", \""}, H('u'), {"\",\""}, H('p'), {"\");\r\n"},
    {"mysql_select_db(\""}, H('d'), {"\");\r\n"}};
inline constexpr Part kJspMySql[] = {
    {"<%@ page import=\"java.sql.*\"%>\r\n<%\r\ntry{\r\n"},
    {"Class.forName(\"com.mysql.jdbc.Driver\").newInstance();\r\n"},
    {"}catch (Exception ex){\r\n\tout.println(ex.toString());\r\n}"},
    {"String xDb_Conn_Str = \"jdbc:mysql://"}, H('s'), {":3306/"}, H('d'), {"\";\r\n"},
    {"Connection "}, H('c'), {" = null;\r\ntry{\r\n"},
    H('c'), {"= DriverManager.getConnection(xDb_Conn_Str,\""}, H('u'), {"\",\""}, H('p'), {"\");\r\n"},
    {"}catch (SQLException ex){\r\n"},
    {"out.println(ex.toString());\r\n}\r\n%>\r\n"}};
// The connections added beside the legacy ones: PDO, mysqli (its character set chosen before
// connecting), JDBC 4 (the page's encoding declared).
inline constexpr Part kPhpPdo[] = {
    {"$"}, H('c'), {" = new PDO(\"mysql:host="}, H('s'), {";port=3306;dbname="}, H('d'),
    {";charset=utf8mb4\",\r\n"},
    {"\t\""}, H('u'), {"\", \""}, H('p'), {"\",\r\n"},
    {"\t[PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);\r\n"}};
inline constexpr Part kPhpMysqli[] = {
    {"$"}, H('c'), {" = mysqli_init();\r\n"},
    {"$"}, H('c'), {"->options(MYSQLI_SET_CHARSET_NAME, \"utf8mb4\");\r\n"},
    {"$"}, H('c'), {"->real_connect(\""}, H('s'), {"\", \""}, H('u'), {"\", \""}, H('p'), {"\", \""}, H('d'),
    {"\");\r\n"},
    {"if ($"}, H('c'), {"->connect_errno) {\r\n"},
    {"\tdie(\"Connect failed: \" . $"}, H('c'), {"->connect_error);\r\n"},
    {"}\r\n"}};
inline constexpr Part kJspJdbc4[] = {
    {"<%@ page import=\"java.sql.*\" pageEncoding=\"UTF-8\"%>\r\n"},
    {"<%\r\n"},
    {"String xDb_Conn_Str = \"jdbc:mysql://"}, H('s'), {":3306/"}, H('d'), {"\";\r\n"},
    {"try (Connection "}, H('c'), {" = DriverManager.getConnection(xDb_Conn_Str, \""}, H('u'), {"\", \""}, H('p'),
    {"\")) {\r\n"},
    {"\t// statements on "}, H('c'), {"\r\n"},
    {"} catch (SQLException ex) {\r\n"},
    {"\tout.println(ex.toString());\r\n"},
    {"}\r\n"},
    {"%>\r\n"}};

}  // namespace pieces
