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
