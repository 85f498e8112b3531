// The number of "?" each driver takes for parameters, asked of the drivers themselves on the
// tests' MariaDB server: PDO with its emulated prepares and with the server's, mysqli, and
// MariaDB Connector/J on the address the JSP connection text writes (its client-side
// prepares). Each statement is prepared and run with 0 to 3 values; the numbers of values that
// meet no error about their number are what the driver takes, and that must be the number
// CountPlaceholders gives for the reader behind it (besides none, under PDO's emulation).
#include "app/ShellIds.h"
#include "serverpages/ServerPageIds.h"
#include "sql/BoundVariables.h"
#include "tests/engines/Pages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cmd = shell_ids::cmd;
namespace login = server_page_ids::login;

// Quoted names holding "?", # and -- comments with and without the blank, /* */ and the
// /*! */ and /*M! */ the server runs, quotes with backslash escapes and doubled quotes; the
// last ends in "--" with nothing after it. The table q has the backquoted columns.
const char* const kStatements[] = {
    "SELECT `x?` FROM q WHERE id = ?",
    "SELECT `x``?` FROM q WHERE id = ?",
    "SELECT id FROM q WHERE id = ? # why?\n",
    "SELECT id FROM q WHERE id = ? -- why?\n",
    "SELECT id FROM q WHERE id = 1 --?\n",
    "SELECT id FROM q WHERE id = ? /* ? */",
    "SELECT id FROM q WHERE id = ? /*! AND id = ? */",
    "SELECT id FROM q WHERE id = ? /*M! AND id = ? */",
    "SELECT id FROM q WHERE 'a\\'?' <> ?",
    "SELECT id FROM q WHERE \"a\\\"?\" <> ?",
    "SELECT id FROM q WHERE 'it''s ?' <> ?",
    "SELECT id FROM q WHERE id = ? --",
};

constexpr int kMostValues = 3;

// PHP: for each statement one line, the numbers of values each driver takes, as "0,1" lists:
// PDO emulating, PDO on the server's prepares, mysqli. A wrong number is PDO's HY093 or
// mysqlnd's 2031 (no data for a parameter), or bind_param's ArgumentCountError; any other
// error (a column that is not there once PDO has put its quoted value in the name, a "?" left
// in the text) comes after the driver took the values. PDO's emulation reads the statement
// only when it is given values: with none (execute() as the texts write it) it sends the text
// as it stands, and the server reads its "?", so that takes no values besides its count.
constexpr const char* kPhpProbe = R"php(function taken($probe) {
	$taken = [];
	for ($n = 0; $n <= MOST_VALUES; $n++) {
		try {
			$probe($n, array_fill(0, $n, '1'));
			$taken[] = $n;
		} catch (ArgumentCountError $e) {
		} catch (PDOException $e) {
			if ($e->getCode() !== 'HY093' && ($e->errorInfo[1] ?? 0) !== 2031)
				$taken[] = $n;
		} catch (mysqli_sql_exception $e) {
			if ($e->getCode() !== 2031)
				$taken[] = $n;
		}
	}
	return implode(',', $taken);
}
function pdo_taken($pdo, $sql, $emulated) {
	$pdo->setAttribute(PDO::ATTR_EMULATE_PREPARES, $emulated);
	return taken(function ($n, $values) use ($pdo, $sql) {
		$stmt = $pdo->prepare($sql);
		if ($n > 0)
			$stmt->execute($values);
		else
			$stmt->execute();
	});
}
function mysqli_taken($my, $sql) {
	return taken(function ($n, $values) use ($my, $sql) {
		$stmt = $my->prepare($sql);
		try {
			if ($n > 0)
				$stmt->bind_param(str_repeat('s', $n), ...$values);
			$stmt->execute();
		} finally {
			$stmt->close();
		}
	});
}
foreach ($statements as $sql)
	echo pdo_taken($pdo, $sql, true), ' ', pdo_taken($pdo, $sql, false), ' ', mysqli_taken($my, $sql), "\n";
)php";

// Java: the numbers of values Connector/J takes, one line a statement. A wrong number is a
// value set past the "?" it reads or one left unset (07004).
constexpr const char* kJavaProbe = R"java(for (String sql : statements) {
	StringBuilder taken = new StringBuilder();
	for (int n = 0; n <= MOST_VALUES; n++) {
		boolean counted = true;
		try (PreparedStatement stmt = db.prepareStatement(sql)) {
			for (int i = 1; i <= n; i++) {
				try {
					stmt.setString(i, "1");
				} catch (SQLException ex) {
					counted = false;
					throw ex;
				}
			}
			stmt.execute();
		} catch (SQLException ex) {
			counted = counted && !"07004".equals(ex.getSQLState());
		}
		if (counted)
			taken.append(taken.length() > 0 ? "," : "").append(n);
	}
	out.println(taken);
}
)java";

std::string WithMostValues(std::string code)
{
    const std::string mark = "MOST_VALUES";
    for (std::size_t at; (at = code.find(mark)) != std::string::npos;)
        code.replace(at, mark.size(), std::to_string(kMostValues));
    return code;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Count(const char* statement, PlaceholderReader reader)
{
    return std::to_string(CountPlaceholders(statement, reader));
}

class BoundCountsOnMariaDb : public pages::OnMariaDb {
protected:
    void SetUp() override
    {
        pages::OnMariaDb::SetUp();
        if (HasFatalFailure())
            return;
        const engines::Outcome o = engines::MariaDb(Server()).Script(
            "CREATE TABLE shop.q(id int, `x?` int, `x``?` int); INSERT INTO shop.q VALUES (1, 2, 3);");
        ASSERT_TRUE(o.ok) << o.error;
    }
};

TEST_F(BoundCountsOnMariaDb, EachDriverTakesTheValuesItsReaderCounts)
{
    ASSERT_FALSE(pages::ConnectorJ().isEmpty()) << "no MariaDB Connector/J (Debian package libmariadb-java)";
    std::string php = "$statements = [\r\n";
    std::string java = "String[] statements = {\r\n";
    for (const char* s : kStatements) {
        php += "\t" + pages::PhpString(s) + ",\r\n";
        java += "\t" + pages::JavaString(s) + ",\r\n";
    }
    php += "];\r\n" + WithMostValues(kPhpProbe);
    java += "};\r\n" + WithMostValues(kJavaProbe);

    const std::string phpPage = "<?php\r\n" + Connection(cmd::kPhpPdo, login::kPhpMySqlTemplate, "pdo") +
                                Connection(cmd::kPhpMysqli, login::kPhpMySqlTemplate, "my") + php + "?>\r\n";
    const engines::Run phpRun = pages::PhpWithMySql(phpPage);
    EXPECT_EQ(phpRun.err, "") << phpPage;
    const std::string jsp = pages::WithStatements(Connection(cmd::kJspJdbc4, login::kJspMySqlTemplate, "db"), java);
    const pages::Compiled javaRun = pages::CompileAndRun(jsp, pages::ConnectorJ());
    EXPECT_EQ(javaRun.javac.exitCode, 0) << javaRun.javac.err << jsp;
    EXPECT_EQ(javaRun.java.err, "") << jsp;

    const std::vector<std::string> phpTaken = Lines(phpRun.out);
    const std::vector<std::string> javaTaken = Lines(javaRun.java.out);
    constexpr std::size_t kCount = std::size(kStatements);
    ASSERT_EQ(phpTaken.size(), kCount) << phpRun.out;
    ASSERT_EQ(javaTaken.size(), kCount) << javaRun.java.out;
    for (std::size_t i = 0; i < kCount; ++i) {
        const char* s = kStatements[i];
        const std::string server = Count(s, PlaceholderReader::Server);
        const std::string emulated = Count(s, PlaceholderReader::PdoEmulated);
        EXPECT_EQ(phpTaken[i], (emulated == "0" ? "0" : "0," + emulated) + " " + server + " " + server)
            << "PDO emulating, PDO on the server, mysqli: " << s;
        EXPECT_EQ(javaTaken[i], Count(s, PlaceholderReader::ConnectorJ)) << "Connector/J: " << s;
    }
}

}  // namespace
