#!/usr/bin/python3
# The SQLite file whose names the names cases offer (names_under_xvfb.sh, the Orca names
# cases): tables archive_orders, customers, order_lines, orders and a view recent_orders.
#   names_fixture.py <path>
import os
import sqlite3
import sys


def make(path):
    """Makes path anew that file."""
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript("""
        CREATE TABLE archive_orders (id integer);
        CREATE TABLE customers (id integer NOT NULL, name text);
        CREATE TABLE order_lines (order_id integer, amount numeric);
        CREATE TABLE orders (id integer NOT NULL, customer_id integer, placed date);
        CREATE VIEW recent_orders AS SELECT id, placed FROM orders;
    """)
    db.close()


if __name__ == "__main__":
    make(sys.argv[1])
