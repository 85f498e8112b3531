// The PHP and JSP pages run as their servers run them: PHP from the command line, with or
// without its MySQL drivers; a JSP page made into a Java class as a container makes it,
// compiled and run against a stand-in driver or a real one. And a fixture on a MariaDB server
// of the suite's own, with databases and a user for the connection texts to log in to.
#pragma once

#include "tests/engines/Programs.h"
#include "tests/engines/ServerSuite.h"
#include "tests/harness/Driver.h"

#include <QString>
#include <QStringList>

#include <string>

namespace pages {

// A password holding every character that could end or change a string literal.
inline constexpr const char* kAwkwardPassword = "pa$word\"q\\'t";

// Fills a MySQL connection dialog (PHP or JSP) with the connection name `conn`, `server`,
// the user web, `password` and `database`, and presses OK.
harness::Script FillConnection(const std::string& conn, const std::string& password = "s3cret",
                               const std::string& server = "db.example.cn", const std::string& database = "shop");

// ---- PHP ------------------------------------------------------------------------------------

// Runs php with no ini file, every diagnostic on standard error.
engines::Run Php(const QStringList& args);

// Runs `page` with PHP's MySQL drivers (mysqlnd, mysqli, PDO), which `php -n` leaves out.
engines::Run PhpWithMySql(const std::string& page);

// `text` as PHP's single-quoted literal: only the quote and the backslash are escaped.
std::string PhpString(const std::string& text);

// ---- JSP ------------------------------------------------------------------------------------

// `text` as a Java string literal.
std::string JavaString(const std::string& text);

// The encodings a container takes from a page's directives. It reads the page in
// pageEncoding, else in the charset of contentType, else in ISO-8859-1; it writes the
// response in the charset of contentType, else in pageEncoding, else in ISO-8859-1.
struct PageEncodings {
    std::string page;
    std::string response;
};
PageEncodings Encodings(const std::string& jsp);

// What a JSP container makes of a page: the imports of its page directives, then one method
// holding the scriptlets in order, with the template text between them written to `out`, a
// writer in the response's encoding. The method throws what a container's service method
// throws (the servlet exception aside, as no servlet library is here): checked SQL
// exceptions must be caught in the page.
std::string PageClass(const std::string& jsp);

struct Compiled {
    engines::Run javac;
    engines::Run java;  // run only when it compiled
};

// Compiles the class of page `jsp`, its bytes read in the page's encoding as a container reads
// them, and runs it against the stand-in driver, or with `driverJar` on the class path instead.
Compiled CompileAndRun(const std::string& jsp, const QString& driverJar = {});

// The JDBC 4 text on `db` with `statements` where it marks their place, inside the block.
std::string WithStatements(std::string page, const std::string& statements);

// MariaDB Connector/J from Debian's libmariadb-java (empty where it is not installed); it
// takes jdbc:mysql: addresses.
QString ConnectorJ();

// ---- against a MariaDB server --------------------------------------------------------------

// The databases "shop" and "商店" and their user "web", who logs in from anywhere with the
// awkward password: made again before each test.
class OnMariaDb : public engines::WithMariaDbServer<> {
protected:
    void SetUp() override;

    // The connection dialog of `command` filled with the server's address, the user web, the
    // awkward password (or `password`) and the database shop (or `database`).
    std::string Connection(int command, int templateId, const std::string& conn,
                           const std::string& password = kAwkwardPassword, const std::string& database = "shop") const;
};

}  // namespace pages
