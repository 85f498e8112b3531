#!/usr/bin/python3
# Reads the program's windows as a screen reader does, through AT-SPI, and checks the role,
# name and description of their controls against the tables below.
#   accessible_tree.py main|select|table|refresh|bound
import sys
import time

import pyatspi

# Roles of the controls the tables list; labels, group boxes and plain buttons are left out
# (their own text is their name).
CHECKED_ROLES = {"text", "radio button", "list", "combo box", "spin button", "table"}

# (role, name, description) of each checked control, in the window's order; push buttons
# are listed where they carry a description.
EXPECTED = {
    "select": ("查询语句", [
        ("radio button", "算术运算", ""), ("radio button", "非空", ""), ("radio button", "空", ""),
        ("radio button", "在", ""), ("radio button", "不在", ""), ("radio button", "Link", ""),
        ("radio button", "In", ""), ("radio button", "Not In", ""), ("radio button", "存在", ""),
        ("radio button", "不存在", ""),
        ("text", "列名", ""), ("text", "列别名", ""), ("push button", "添加", "选择列"), ("table", "选择列", ""),
        ("text", "表名", ""), ("text", "表别名", ""), ("push button", "添加", "选择表"), ("list", "选择表", ""),
        ("text", "条件列名", ""), ("combo box", "算术运算符", ""), ("text", "比较值", ""), ("text", "之间 起始值", ""),
        ("text", "之间 结束值", ""), ("text", "Link 匹配模式", ""), ("push button", "添加", "添加条件"),
        ("text", "In 值", ""), ("list", "In 值列表", ""), ("push button", "添加", "添加条件：In 值"),
        ("text", "存在 子查询", ""), ("table", "以添加条件", ""),
    ]),
    "table": ("创建表", [
        ("text", "表名称", ""), ("text", "字段名", ""), ("text", "数据类型(字符同时输入（长度）)", ""),
        ("text", "参照表", ""), ("text", "参照字段", ""), ("text", "默认值", ""), ("text", "检查约束", ""),
        ("table", "字段列表", ""), ("combo box", "ON DELETE", ""),
    ]),
    "refresh": ("自动刷新", [
        ("text", "网页名称", ""), ("spin button", "刷新的延迟时间（秒）", ""),
    ]),
    "bound": ("JSP执行SQL语句 (PreparedStatement)", [
        ("text", "数据库连接名称", ""), ("text", "结果变量名", ""), ("text", "SQL语句", ""),
        ("table", "绑定变量", ""), ("text", "变量名", ""),
    ]),
    "main": ("Quenlar", [
        ("text", "生成的代码", ""),
    ]),
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def find_window(caption, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or not (app.name or "").startswith("quenlar"):
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == caption:
                    return window
        time.sleep(0.2)
    return None


def controls(window):
    rows = []
    for i in range(window.childCount):
        c = window.getChildAtIndex(i)
        role = c.getRoleName()
        if role in CHECKED_ROLES or (role == "push button" and c.description):
            rows.append((c, (role, c.name, c.description)))
    return rows


def child(window, role, name, description=None):
    for c, row in controls(window):
        if row[0] == role and row[1] == name and (description is None or row[2] == description):
            return c
    return None


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    action.doAction(0)


def check_table(which, window):
    got = [row for _, row in controls(window)]
    want = EXPECTED[which][1]
    if got != want:
        fail(which + ": controls differ")
        for i in range(max(len(got), len(want))):
            g = got[i] if i < len(got) else None
            w = want[i] if i < len(want) else None
            print("  %s %s | want %s" % ("  " if g == w else "!=", g, w))


def check_select(window):
    # No condition kind is checked at first; one picked through its action is, alone.
    radios = [c for c, row in controls(window) if row[0] == "radio button"]

    def checked():
        return [r.name for r in radios if r.getState().contains(pyatspi.STATE_CHECKED)]

    if checked():
        fail("select: checked at first: %s" % checked())
    for pick in ("Link", "存在"):
        press(child(window, "radio button", pick))
        time.sleep(0.3)
        if checked() != [pick]:
            fail("select: %s picked, checked: %s" % (pick, checked()))
    # A table added through the dialog is an item of the list box.
    edit = child(window, "text", "表名")
    button = child(window, "push button", "添加", "选择表")
    tables = child(window, "list", "选择表")
    if not (edit and button and tables):
        fail("select: table name, its add button or the list missing")
        return
    for name in ("users", "orders"):
        edit.queryEditableText().setTextContents(name)
        press(button)
        time.sleep(0.3)
    items = [tables.getChildAtIndex(i) for i in range(tables.childCount)]
    got = [(i.getRoleName(), i.name) for i in items if i is not None]
    if got != [("list item", "orders"), ("list item", "users")]:
        fail("select: list box items %s" % got)


def check_refresh(window):
    # The delay field is the spin button: it has the focus, the text and the value.
    spin = child(window, "spin button", "刷新的延迟时间（秒）")
    if not spin:
        fail("refresh: the delay field missing")
        return
    value = spin.queryValue()
    text = spin.queryText().getText(0, -1)
    if str(int(value.currentValue)) != text:
        fail("refresh: the spin button's value is %s, its text %r" % (value.currentValue, text))
    value.currentValue = 7
    time.sleep(0.3)
    text = spin.queryText().getText(0, -1)
    if text != "7":
        fail("refresh: set to 7 through the spin button, the field reads %r" % text)


def check_bound(window):
    # Variables added through the dialog are rows of the table, their cells under their
    # headings, each cell the table's child at the index the table gives it.
    edit = child(window, "text", "变量名")
    table = child(window, "table", "绑定变量")
    buttons = [c for c in (window.getChildAtIndex(i) for i in range(window.childCount))
               if c is not None and c.getRoleName() == "push button" and c.name == "添加"]
    if not (edit and table and buttons):
        fail("bound: the variable's field, its add button or the table missing")
        return
    for name in ("id", "name"):
        edit.queryEditableText().setTextContents(name)
        press(buttons[0])
        time.sleep(0.3)
    t = table.queryTable()
    headings = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    cells = [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]
    if (t.nRows, t.nColumns, headings) != (2, 2, ["变量名", "类型"]):
        fail("bound: %d rows, %d columns under %s" % (t.nRows, t.nColumns, headings))
    # A reader reads a row's cells without their headings: each cell names its own.
    if cells != [["变量名 id", "类型 整数"], ["变量名 name", "类型 整数"]]:
        fail("bound: cells %s" % cells)
    # The focus is back in the variable's field: no cell of the table claims it.
    focused = [(r, c) for r in range(t.nRows) for c in range(t.nColumns)
               if t.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_FOCUSED)]
    if focused:
        fail("bound: cells %s claim the focus beside the field" % focused)
    cell = t.getAccessibleAt(1, 1)
    index = t.getIndexAt(1, 1)
    if (cell.getRoleName(), t.getRowAtIndex(index), t.getColumnAtIndex(index)) != ("table cell", 1, 1):
        fail("bound: cell (1, 1) is a %s at index %d, row %d, column %d"
             % (cell.getRoleName(), index, t.getRowAtIndex(index), t.getColumnAtIndex(index)))
    if table.getChildAtIndex(index).name != cell.name:
        fail("bound: child %d of %d is not cell (1, 1)" % (index, table.childCount))
    header = t.getColumnHeader(0)
    if (header.getRoleName(), header.name) != ("table column header", "变量名"):
        fail("bound: the first column's heading is %s %s" % (header.getRoleName(), header.name))


def main():
    which = sys.argv[1]
    caption = EXPECTED[which][0]
    window = find_window(caption)
    if window is None:
        print("FAIL: no window %r in the accessible tree" % caption)
        return 1
    role = window.getRoleName()
    if role != ("frame" if which == "main" else "dialog"):
        fail("%s: the window's role is %s" % (which, role))
    check_table(which, window)
    if which == "select":
        check_select(window)
    elif which == "refresh":
        check_refresh(window)
    elif which == "bound":
        check_bound(window)
    print("%s: %s" % (which, "ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


sys.exit(main())
