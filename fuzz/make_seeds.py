#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

Seeds for fuzz_builders follow the input format described in fuzz/BuilderFuzz.cpp.
Run it again after changing that format; libFuzzer grows its own corpus from these.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def text(b):
    if isinstance(b, str):
        b = b.encode("utf-8")
    if len(b) < 255:
        return bytes([len(b)]) + b
    return bytes([255]) + struct.pack("<H", len(b)) + b


# ---- delay field ----------------------------------------------------------------------------
for name, data in {
    "plain": b"5",
    "blanks": b" \t 30 \t",
    "plus": b"+7",
    "plus-zero": b"+0",
    "zero": b"000",
    "minus": b"-1",
    "empty": b"",
    "max": b"4294967295",
    "overflow": b"99999999999999999999",
    "trailing": b"12ab",
    "wide": "１２".encode(),
    "long-blanks": b" " * 30 + b"5",
    "cut-at-31": "中" * 31 + "5",
    "invalid-utf8": b"\xff\xfe12",
    "nul": b"1\x002",
}.items():
    write("fuzz_number_field", name, data if isinstance(data, bytes) else data.encode())

# ---- value rendering ------------------------------------------------------------------------
for name, data in {
    "plain": b"\x00idabc",
    "quotes": b"\x01nameO'Brien\"",
    "is-null": b"\x05name",
    "in": b"\x07id1,2,3",
    "nul-bytes": b"\x08a\x00b\x00c\x00",
    "invalid": b"\x02\xff\xfe\xc3(",
    "chinese": b"\x03" + "字段值".encode(),
}.items():
    write("fuzz_render_value", name, data)

# ---- builders -------------------------------------------------------------------------------
# SELECT actions: 0 type (field byte, text), 1 long typing (field, text, repeat), 2 DISTINCT,
# 3 add column, 4 add table, 5 kind (byte), 6 operator (byte), 7 or, 8 host variable,
# 9 add IN value, 10 add condition, 11 subquery, 12 OK, 13 Cancel.
# SELECT fields: 0 column, 1 alias, 2 table, 3 table alias, 4 condition column, 5 compare
# value, 6 low, 7 high, 8 LIKE pattern, 9 subquery text, 10 IN value.
SEL = 0
def t(field, s):
    return bytes([0, field]) + text(s)

write("fuzz_builders", "select-basic",
      bytes([SEL]) + t(0, "id") + bytes([3]) + t(2, "emp") + t(3, "e") + bytes([4])
      + bytes([5, 0, 6, 3]) + t(4, "age") + t(5, "5") + bytes([10, 12]))
write("fuzz_builders", "select-distinct-alias",
      bytes([SEL]) + t(0, "name") + t(1, "n") + bytes([2, 3]) + t(0, "b") + bytes([3]) + t(2, "t2") + bytes([4, 12]))
write("fuzz_builders", "select-in-host",
      bytes([SEL, 8]) + t(10, "v1") + bytes([9]) + t(10, "v2") + bytes([9, 5, 6]) + t(4, "id") + bytes([10, 5, 9, 7, 10, 12]))
write("fuzz_builders", "select-between-like",
      bytes([SEL, 5, 3]) + t(6, "1") + t(7, "9") + t(4, "x") + bytes([10, 5, 5]) + t(8, "'a%'") + t(4, "y") + bytes([10, 8, 10, 12]))
write("fuzz_builders", "select-exists-nested",
      bytes([SEL, 5, 7, 11]) + t(0, "*") + bytes([3]) + t(2, "dept") + bytes([4, 12, 10])
      + bytes([5, 0, 6, 0, 11]) + t(0, "max(id)") + bytes([3, 12]) + t(4, "id") + bytes([10, 12]))
write("fuzz_builders", "select-cancelled-nested",
      bytes([SEL, 5, 0]) + t(5, "typed") + bytes([11]) + t(0, "zzz") + bytes([3, 13]) + bytes([10, 12]))
write("fuzz_builders", "select-cancel", bytes([SEL]) + t(0, "c") + bytes([3, 13]))
write("fuzz_builders", "select-odd-text",
      bytes([SEL]) + t(0, b"a\x00b") + bytes([3]) + t(5, b"\xff\xfe\xc3") + t(4, "\ufeffc") + bytes([5, 0, 10])
      + t(2, "表名\r\n") + bytes([4, 10, 12]))
write("fuzz_builders", "select-leading-bom",
      bytes([SEL, 5, 0, 6, 0]) + t(5, "\ufeff5") + t(4, "a") + bytes([10]) + t(4, "b") + bytes([10]) + t(2, "\ufefft") + bytes([4, 12]))
write("fuzz_builders", "select-long",
      bytes([SEL, 1, 0]) + text("column") + bytes([200, 3, 1, 2]) + text("字") + bytes([255, 4, 12]))

# INSERT actions: 0 type (field byte, text), 2 long typing, 3 is string, 4 host variable,
# 5 add, 6 query (a nested SELECT follows), 7 OK, 8 Cancel. Fields: 0 field, 1 value, 2 table.
INS = 1
write("fuzz_builders", "insert-basic",
      bytes([INS]) + t(2, "t") + t(0, "a") + t(1, "x") + bytes([3, 5]) + t(0, "b") + t(1, "5") + bytes([5, 7]))
write("fuzz_builders", "insert-host-both",
      bytes([INS]) + t(0, "id") + t(1, "n") + bytes([4, 5]) + t(0, "s") + t(1, "v") + bytes([3, 4, 5]) + t(2, "t") + bytes([7]))
write("fuzz_builders", "insert-query",
      bytes([INS]) + t(0, "f") + bytes([6]) + t(0, "c") + bytes([3]) + t(2, "u") + bytes([4, 12, 5]) + t(2, "t") + bytes([7]))
write("fuzz_builders", "insert-empty-adds", bytes([INS, 5, 5]) + t(2, "t") + bytes([7]))
write("fuzz_builders", "insert-cancel", bytes([INS]) + t(0, "a") + bytes([5, 8]))
write("fuzz_builders", "insert-long",
      bytes([INS, 2, 1]) + text(b"\x00v\xff") + bytes([230, 5]) + t(2, "t") + bytes([7]))

# The nested SELECT builder confirming SELECT a FROM t.
SELECT_A_FROM_T = t(0, "a") + bytes([3]) + t(2, "t") + bytes([4, 12])

# UPDATE actions: 0 type (field, text), 1 long typing, 2 condition is string, 3 condition
# host variable, 4 assignment is string, 5 assignment host variable, 6 operator (byte),
# 7 connector (byte), 8 add condition, 9 add assignment, 10 query for the condition, 11 query
# for the assignment, 12 OK, 13 Cancel. Fields: 0 condition field, 1 condition value,
# 2 assignment field, 3 assignment value, 4 table. Operators: = > < >= <= IS NULL IS NOT NULL.
UPD = 2
write("fuzz_builders", "update-basic",
      bytes([UPD]) + t(4, "t") + t(2, "a") + t(3, "x") + bytes([4, 9]) + t(2, "b") + t(3, "5") + bytes([4, 9])
      + t(0, "id") + t(1, "3") + bytes([8, 6, 5]) + t(0, "name") + t(1, "") + bytes([8, 12]))
write("fuzz_builders", "update-host-forms",
      bytes([UPD]) + t(4, "t") + t(2, "c") + t(3, "n") + bytes([5, 9, 4]) + t(2, "d") + t(3, "s") + bytes([9])
      + bytes([6, 2, 3]) + t(0, "e") + t(1, "m") + bytes([8, 2, 6, 4]) + t(0, "f") + t(1, "k") + bytes([8, 12]))
write("fuzz_builders", "update-queries",
      bytes([UPD]) + t(4, "t2") + t(0, "id") + bytes([6, 3]) + t(2, "a") + t(3, "typed set")
      + bytes([10]) + SELECT_A_FROM_T + bytes([8, 11]) + SELECT_A_FROM_T + bytes([9])
      + bytes([10]) + t(0, "zzz") + bytes([3, 13]) + bytes([7, 2, 12]))
write("fuzz_builders", "update-quotes", bytes([UPD]) + t(2, "姓名") + t(3, "O'Brien \"张\"\r\n") + bytes([4, 9, 13]))

# DELETE actions: 0 type, 1 long typing, 2 is string, 3 host variable, 4 operator (byte),
# 5 connector (byte), 6 add, 7 query, 8 OK, 9 Cancel. Fields: 0 field, 1 value, 2 table.
# Operators: = > < >= <= IS NULL IS NOT NULL IN NOT IN; connectors: none, AND, OR.
DEL = 3
write("fuzz_builders", "delete-connectors",
      bytes([DEL]) + t(2, "t") + bytes([5, 2]) + t(0, "id") + t(1, "5") + bytes([6]) + t(0, "name") + t(1, "x")
      + bytes([2, 5, 1, 6, 2, 3, 5, 2, 4, 4]) + t(0, "age") + t(1, "n") + bytes([6, 5, 0, 6, 8]))
write("fuzz_builders", "delete-in-null",
      bytes([DEL, 4, 7]) + t(0, "id") + t(1, "1,2,3") + bytes([6, 2, 4, 8, 6, 4, 5]) + t(1, "v") + bytes([6, 4, 6, 6])
      + t(2, "t") + bytes([8]))
write("fuzz_builders", "delete-query",
      bytes([DEL]) + t(2, "t2") + t(0, "id") + bytes([4, 8, 2, 7]) + SELECT_A_FROM_T + bytes([6, 4, 0, 6, 7])
      + t(0, "zzz") + bytes([3, 13, 6, 8]))
write("fuzz_builders", "delete-cancel", bytes([DEL]) + t(0, "a") + bytes([6, 9]))

# CREATE TABLE actions: 0 type, 1 long typing, 2 NOT NULL, 3 UNIQUE, 4 PRIMARY KEY,
# 5 FOREIGN KEY, 6 ON DELETE (byte: "", CASCADE, RESTRICT, SET NULL), 7 add, 8 OK, 9 Cancel.
# Fields: 0 table, 1 field, 2 type, 3 referenced table, 4 referenced field, 5 default, 6 check.
TBL = 4
write("fuzz_builders", "table-keys",
      bytes([TBL]) + t(0, "emp") + t(1, "id") + t(2, "int") + bytes([2, 4, 7]) + t(1, "dept") + t(2, "int")
      + bytes([5]) + t(3, "dept") + t(4, "id") + bytes([6, 1, 7]) + t(1, "boss") + t(2, "int") + bytes([5])
      + t(3, "emp") + t(4, "id") + t(5, "0") + bytes([7]) + t(1, "code") + t(2, "char(4)") + t(6, "code<>''")
      + bytes([3, 7, 8]))
write("fuzz_builders", "table-reference-after-add",
      bytes([TBL]) + t(0, "t") + t(1, "a") + t(2, "int") + bytes([5]) + t(3, "r") + t(4, "id") + bytes([7])
      + t(1, "b") + t(2, "int") + t(3, "s") + t(4, "id") + bytes([6, 3, 7, 5, 5, 8]))
write("fuzz_builders", "table-empty", bytes([TBL, 7, 7, 8]))
write("fuzz_builders", "table-cancel", bytes([TBL]) + t(1, "x") + bytes([7, 9]))

# CREATE VIEW actions: 0 type, 1 long typing, 2 generate (a nested SELECT follows), 3 OK,
# 4 Cancel, 5 Enter (field byte), 6 Escape (field byte), 8 WITH CHECK OPTION. Fields: 0 name,
# 1 SQL.
VIEW = 5
write("fuzz_builders", "view-typed", bytes([VIEW]) + t(0, "v") + t(1, "SELECT * FROM t") + bytes([8, 3]))
write("fuzz_builders", "view-generated",
      bytes([VIEW]) + t(0, "v") + bytes([8, 2]) + SELECT_A_FROM_T + bytes([2]) + t(0, "b") + bytes([3])
      + t(2, "u") + bytes([4, 12, 2, 13, 5, 0]))
write("fuzz_builders", "view-escape", bytes([VIEW]) + t(1, "x") + bytes([6, 1]))

# The execute dialogs (6 INSERT, 15 DELETE, 24 UPDATE) actions: 0 type, 1 long typing,
# 2 generate (the builder's actions follow), 3 OK, 4 Cancel, 5 Enter, 6 Escape. Fields:
# 0 connection, 1 SQL.
EXE_INS, EXE_DEL, EXE_UPD = 6, 15, 24
write("fuzz_builders", "execute-insert",
      bytes([EXE_INS]) + t(0, "conn") + bytes([2]) + t(0, "name") + t(1, "n") + bytes([4, 5]) + t(0, "x")
      + bytes([6]) + SELECT_A_FROM_T + bytes([5]) + t(2, "emp") + bytes([7, 3]))
write("fuzz_builders", "execute-delete",
      bytes([EXE_DEL]) + t(1, "typed") + t(0, "conn") + bytes([2]) + t(2, "emp") + t(0, "id") + t(1, "5")
      + bytes([6, 5, 2]) + t(0, "name") + t(1, "x") + bytes([2, 6, 8, 2, 9, 5, 1]))
write("fuzz_builders", "execute-update",
      bytes([EXE_UPD]) + t(0, "cn") + t(1, "select 1") + bytes([2]) + t(4, "emp") + t(2, "a") + t(3, "x")
      + bytes([4, 9]) + t(0, "id") + t(1, "k") + bytes([3, 8, 12, 2, 13, 3]))
write("fuzz_builders", "execute-typed", bytes([EXE_INS]) + t(0, " 连接 ") + t(1, "select 1\r\nfrom \"t\"") + bytes([6, 0]))

# The record sets (7 ASP, 16 JSP) actions: 0 type, 1 long typing, 2 generate (a nested SELECT
# follows), 3 OK, 4 Cancel, 5 Enter, 6 Escape, 8 read mode, 9 update mode (ASP). Fields:
# 0 record set, 1 connection, 2 SQL.
ASP_OPEN, JSP_OPEN = 7, 16
write("fuzz_builders", "open-asp",
      bytes([ASP_OPEN]) + t(0, "rs") + t(1, "conn") + t(2, "select * from news") + bytes([8, 9, 3]))
write("fuzz_builders", "open-asp-generated",
      bytes([ASP_OPEN]) + t(0, "rs") + t(1, "cn") + bytes([8, 2]) + SELECT_A_FROM_T + bytes([2, 13, 5, 2]))
write("fuzz_builders", "open-jsp",
      bytes([JSP_OPEN]) + t(0, " st ") + t(1, "数据库") + t(2, "select * from t where name=\"张 三\" ") + bytes([3]))
write("fuzz_builders", "open-jsp-generated",
      bytes([JSP_OPEN]) + t(0, "stmt") + t(1, "conn") + bytes([2, 5, 7, 11]) + t(0, "b") + bytes([3]) + t(2, "u")
      + bytes([4, 12, 10, 12, 3]))

# The connections (8 + 9·n, n the place in kConnections) actions: 0 type, 1 long typing,
# 2 relative path (Access), 3 OK, 4 Cancel, 5 Enter, 6 Escape. Fields: Access 0 database,
# 1 connection, 2 connection string; MySQL 0 connection name, 1 server, 2 user, 3 password,
# 4 database; SQL Server and Oracle 0 server, 1 user, 2 password, 3 database.
CONNECTIONS = ["access-asp", "access-vb", "sql-server", "oracle", "php", "jsp", "pdo", "mysqli", "jdbc4"]
for n, name in enumerate(CONNECTIONS):
    d = 8 + 9 * n
    if n < 2:
        write("fuzz_builders", "conn-" + name,
              bytes([d]) + t(0, "d:\\网站\\a\"b.mdb") + t(1, "adoConn") + t(2, "strConn") + bytes([3]))
        write("fuzz_builders", "conn-" + name + "-relative", bytes([d]) + t(0, " data/shop.mdb ") + bytes([2, 5, 0]))
        continue
    first = 1 if n >= 4 else 0
    fields = (t(0, "link") if n >= 4 else b"") + t(first, "192.168.0.7") + t(first + 1, "sa") \
        + t(first + 2, "Pa$5 \"w\\0'rd") + t(first + 3, "商城")
    write("fuzz_builders", "conn-" + name, bytes([d]) + fields + bytes([3]))
    write("fuzz_builders", "conn-" + name + "-empty", bytes([d, 5, 0]))
write("fuzz_builders", "conn-php-long", bytes([8 + 9 * 4, 1, 3]) + text("$\\\"") + bytes([200, 3]))
write("fuzz_builders", "conn-access-cancel", bytes([8, 0, 0]) + text("x") + bytes([6, 1]))

# Typed values that name the holes of the texts' patterns, or hold a piece of the hole syntax:
# each must stand in the text as typed.
HOLES = ["{{conn}}", "{{connstr}}", "{{database}}", "{{server}}", "{{user}}", "{{password}}", "{{sql}}",
         "{{recordset}}", "{{statement}}", "{{mode}}", "{{", "}}", "{{conn", "{{{{user}}}}"]
for n, name in enumerate(CONNECTIONS):
    count = 3 if n < 2 else 5 if n >= 4 else 4
    fields = b"".join(t(f, HOLES[(n + f) % len(HOLES)] + HOLES[(n + f + 7) % len(HOLES)]) for f in range(count))
    write("fuzz_builders", "conn-" + name + "-holes", bytes([8 + 9 * n]) + fields + (bytes([2]) if n == 0 else b"")
          + bytes([3]))
write("fuzz_builders", "execute-holes", bytes([EXE_UPD]) + t(0, "{{sql}}") + t(1, "{{conn}}{{") + bytes([3]))
write("fuzz_builders", "open-asp-holes",
      bytes([ASP_OPEN]) + t(0, "{{conn}}") + t(1, "{{sql}}{{mode}}") + t(2, "{{recordset}}") + bytes([9, 3]))
write("fuzz_builders", "open-jsp-holes",
      bytes([JSP_OPEN]) + t(0, "{{conn}}") + t(1, "{{statement}}") + t(2, "{{sql}}}}") + bytes([3]))

# Statements of plain names and numbers, which must run in SQLite: every SELECT condition kind
# (a subquery in EXISTS and IN), a view from the builder, a table with its constraints.
write("fuzz_builders", "select-runs",
      bytes([SEL]) + t(0, "a") + bytes([2, 3]) + t(0, "b") + t(1, "x") + bytes([3]) + t(2, "t") + t(3, "u") + bytes([4])
      + bytes([5, 0, 6, 1]) + t(4, "a") + t(5, "b") + bytes([10, 5, 3]) + t(6, "1") + t(7, "9.5") + t(4, "b")
      + bytes([10, 7, 5, 4]) + t(4, "c") + bytes([10, 5, 5]) + t(8, "c") + t(4, "d") + bytes([10, 5, 2]) + t(4, "e")
      + bytes([10, 5, 6]) + t(10, "1") + bytes([9]) + t(10, "a") + bytes([9]) + t(4, "f") + bytes([10])
      + bytes([5, 7, 11]) + SELECT_A_FROM_T + bytes([10]) + bytes([5, 9, 11]) + t(0, "k") + bytes([3])
      + t(2, "s") + bytes([4, 12, 5, 1]) + t(4, "h") + bytes([10, 12]))
write("fuzz_builders", "view-runs",
      bytes([VIEW]) + t(0, "v") + bytes([2]) + t(0, "a") + bytes([3]) + t(2, "t") + bytes([4, 5, 0, 6, 0]) + t(4, "a")
      + t(5, "5") + bytes([10, 12, 3]))
write("fuzz_builders", "table-runs",
      bytes([TBL]) + t(0, "emp") + t(1, "id") + t(2, "int") + bytes([2, 4, 7]) + t(1, "dept") + t(2, "int")
      + t(5, "0") + bytes([5]) + t(3, "dept") + t(4, "id") + bytes([6, 1, 7]) + t(1, "code") + t(2, "text")
      + t(6, "code") + t(5, "none") + bytes([3, 7, 8]))
write("fuzz_builders", "delete-runs",
      bytes([DEL]) + t(2, "t") + t(0, "id") + t(1, "5") + bytes([6, 5, 2, 4, 7, 7]) + SELECT_A_FROM_T
      + bytes([6, 4, 5]) + t(1, "") + bytes([6, 4, 0, 2]) + t(1, "O'Brien") + bytes([6, 8]))
