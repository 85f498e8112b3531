#!/usr/bin/python3
# Drives the program with keys while Orca runs and judges what Orca speaks, read from its
# debug log ("SPEECH OUTPUT: '...'" lines). Each case starts from the main window; each step
# sends keys, waits for the texts that must be spoken, lets the speech settle and then looks
# for the texts that must not be. Texts match the utterances as the log quotes them, so
# "'S'" is an utterance of S alone. A case that fails is run once more (run_all). Run by
# orca_under_xvfb.sh.
# QUENLAR_ORCA_CASES, a regular expression, runs only the cases whose names it finds.
#   orca_speech.py <orca log> <program log> <program> [arguments...]
import os
import re
import subprocess
import sys
import time

import names_fixture

# Steps: (keys, must be spoken, must not be spoken). Keys "start" (re)starts the program;
# keys "walk" Tabs once round the dialog and fails if two of its text fields, combo boxes
# or lists are announced alike.
DIALOGS = {
    "SELECT": ("F10 Right Down Down Down Return", "查询语句"),
    "UPDATE": ("F10 Right Down Down Right Down Return", "SQL数据更新"),
    "DELETE": ("F10 Right Down Down Right Down Down Return", "删除纪录"),
    "REFRESH": ("F10 Right Right Down Down Down Down Down Return", "自动刷新"),
    "PHP_MYSQL": ("F10 Right Right Right Right Down Return", "连接MySQL Server数据库"),
    "PHP_PDO": ("F10 Right Right Right Right Down Down Down Down Return", "连接MySQL Server数据库"),
    "TABLE": ("F10 Right Down Right Down Return", "创建表"),
    "ADO_COMMAND": ("F10 Right Right Right Down Down Right Return", "创建对象"),
    "JDBC_EXECUTE": ("F10 Right Right Right Right Down Up Return", "JSP执行SQL语句 (PreparedStatement)"),
}
SECRET = ["Secret9", "'S'", "'e'", "'c'", "'r'", "'t'", "'9'"]


def typed(text):
    """The keys that type text."""
    names = {"/": "slash", ".": "period", "-": "minus", "_": "underscore", " ": "space"}
    return " ".join(names.get(c, c) for c in text)


def sqlite_file():
    """A SQLite file with one table, in the run's home folder."""
    import sqlite3
    path = os.path.join(os.environ.get("HOME", "/tmp"), "shop.db")
    if not os.path.exists(path):
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE shop (id INTEGER, name TEXT)")
        db.commit()
        db.close()
    return path


# The names cases' SQLite file, in the run's home folder.
NAMES_FILE = os.path.join(os.environ.get("HOME", "/tmp"), "names.db")


def once(text):
    """A text that must be spoken in exactly one utterance of its step."""
    return "\x01" + text


def dialog(name, *also):
    """The step that opens a dialog from the menu and waits for it and for also."""
    route, caption = DIALOGS[name]
    return (route, [caption + " dialog", *also], [])


CASES = [
    ("the main window at start", [
        ("start", ["Quenlar frame", "生成的代码 text"], [])]),
    ("menu names in the menu bar", [
        ("F10 Right", ["文件", "SQL代码"], [])]),
    ("a round button and its state", [
        dialog("SELECT", "算术运算", "not selected radio button"),
        ("Down", ["非空", "'selected radio button'"], [])]),
    ("a check box and its state", [
        dialog("SELECT"),
        ("Tab Tab", ["结果唯一 check box not checked"], []),
        ("space", ["'checked'"], [])]),
    ("Esc closes a dialog", [
        dialog("SELECT"),
        ("Escape", ["Quenlar frame", "生成的代码 text"], [])]),
    # The field after the 选择列 grid is known by its role (" text."), whatever its name.
    ("Tab leaves the 选择列 grid", [
        dialog("SELECT"),
        ("Tab i d Tab Tab Tab space Tab", ["table with 1 row"], []),
        ("Tab", [" text."], ["id", "column header"]),
        ("shift+Tab", ["table with 1 row"], []),
        ("shift+Tab", ["添加 push button"], ["id", "column header"])]),
    ("Tab leaves the DELETE grid", [
        dialog("DELETE"),
        ("i d Tab Tab Tab Tab Tab Tab Tab space Tab", ["table with 1 row"], []),
        ("Tab", ["表名 text"], ["id", "column header"]),
        ("shift+Tab", ["table with 1 row"], []),
        ("shift+Tab", ["添加 push button"], ["id", "column header"])]),
    ("a password is not spoken", [
        dialog("PHP_MYSQL"),
        ("Tab Tab Tab", ["密码 password text"], []),
        ("S e c r e t 9", [], SECRET),
        ("ctrl+a BackSpace", [], SECRET)]),
    ("the value of a combo box", [
        dialog("DELETE"),
        ("Tab", ["'='"], []),
        ("Down", ["'>'"], [])]),
    ("Up in the delay field", [
        dialog("REFRESH"),
        ("Tab", ["刷新的延迟时间（秒）"], []),
        ("ctrl+a 3 0 Up", ["31"], []),
        ("ctrl+a 3 0 2 Up", ["303"], [])]),
    ("a filled field read whole", [
        dialog("DELETE"),
        ("o r d e r s Tab", ["combo box"], []),
        ("shift+Tab", ["字段名 text", "orders"], [])]),
    ("the items of the 选择表 list", [
        dialog("SELECT"),
        ("Tab Tab Tab Tab Tab", ["table with 0 rows"], []),
        ("Tab", [" text."], []),
        ("u s e r s Tab Tab space shift+Tab shift+Tab o r d e r s Tab Tab space Tab", ["List with 2 items"], []),
        ("Down", ["users"], []),
        ("Up", ["orders"], [])]),
    ("distinct names in SELECT", [dialog("SELECT"), ("walk", [], [])]),
    ("distinct names in UPDATE", [dialog("UPDATE"), ("walk", [], [])]),
    ("distinct names in DELETE", [dialog("DELETE"), ("walk", [], [])]),
    ("distinct names in a statement with bound variables", [dialog("JDBC_EXECUTE"), ("walk", [], [])]),
    # A variable added by hand: the focus goes back to its field, and the list holds it.
    ("a bound variable added", [
        dialog("JDBC_EXECUTE", "数据库连接名称 text"),
        ("Tab Tab Tab Tab Tab Tab Tab", ["table with 0 rows"], []),
        ("Tab i d Tab Tab space", ["变量名 text"], []),
        ("shift+Tab", ["table with 1 row"], [])]),
    # Added by the button, a variable's field has the focus again and says so; the arrows in
    # the table tell each row.
    ("the rows of the bound variables", [
        dialog("JDBC_EXECUTE", "数据库连接名称 text"),
        ("Tab Tab Tab Tab Tab Tab Tab", ["table with 0 rows"], []),
        ("Tab i d", ["变量名 text"], []),
        ("Tab Tab", ["添加 push button"], []),
        ("space", ["变量名 text"], []),
        ("n o Tab Tab", ["添加 push button"], []),
        ("space", ["变量名 text"], []),
        ("shift+Tab", ["table with 2 rows"], []),
        ("Down", ["no"], ["id"]),
        ("Up", ["id"], ["no"])]),
    # Orca asks for the word at the caret on each caret move; at the start of "$conn" or of
    # a masked field's bullets the toolkit's own answer never came.
    ("Home in a password field and after a $", [
        dialog("PHP_MYSQL", "连接名称 text"),
        ("dollar c o n n space percent greater Home End ctrl+Left ctrl+Left ctrl+Left Home ctrl+Right", [], []),
        ("Tab", ["服务器地址 text"], []),
        ("Tab Tab", ["密码 password text"], []),
        ("a b c Home End ctrl+Left Home ctrl+Right Left Left", [], ["abc"]),
        ("Tab", ["数据库名 text"], [])]),
    ("the caret through the delay field", [
        dialog("REFRESH"),
        ("Tab ctrl+a 3 0 Home End Left Home ctrl+Right", [], []),
        ("shift+Tab", ["网页名称 text"], [])]),
    # A list or grid taking the focus tells its current row, a grid's cells with their
    # headings; Up and Down on the only row tell it again; each 添加 says what it added.
    ("a one-item list", [
        dialog("SELECT"),
        ("Tab Tab Tab Tab Tab Tab", ["表名 text"], []),
        ("u s e r s Tab Tab space", ["已添加表 users"], []),
        ("Tab", ["List with 1 item", "users"], []),
        ("Down", ["users"], []),
        ("Up", ["users"], [])]),
    ("a one-row grid", [
        dialog("SELECT"),
        ("Tab i d Tab Tab Tab space", ["已添加列 id"], []),
        ("Tab", ["table with 1 row", "列名 id"], []),
        ("Down", ["列名 id"], []),
        ("Up", ["列名 id"], []),
        ("KP_Enter", ["列名 id"], [])]),
    ("a condition added", [
        dialog("SELECT"),
        ("space Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab", ["条件列名 text"], []),
        ("i d Tab Tab Tab Tab", ["比较值 text"], []),
        ("5 Tab Tab Tab Tab", ["添加 push button"], []),
        # Orca leaves out the "=" of "id =5".
        ("space", ["已添加条件 id", "5"], [])]),
    ("a field added to a new table", [
        dialog("TABLE"),
        ("Tab", ["字段名 text"], []),
        ("i d Tab", ["数据类型"], []),
        ("i n t Tab Tab Tab", ["主键 check box"], []),
        ("space", ["checked"], []),
        ("Tab", ["外键 check box"], ["参照 check box"]),
        ("Tab Tab Tab", ["添加 push button"], []),
        ("space", ["已添加字段 id int"], []),
        ("Tab Tab Tab", ["字段列表", "主键 是"], [])]),
    ("a nested builder says its level", [
        dialog("SELECT"),
        ("Tab " * 19, ["生成子查询"], []),
        ("space", ["查询语句 dialog", "子查询，第 2 层"], [])]),
    ("a subquery in a one-line field", [
        dialog("SELECT"),
        ("Down Down Down Down Down Down", ["In"], []),
        ("Tab " * 19 + "space", ["子查询，第 2 层"], []),
        ("Tab i d Tab Tab Tab space", ["已添加列 id"], []),
        ("Tab Tab t Tab Tab space", ["已添加表 t"], []),
        ("Tab Tab Tab Return", ["生成子查询"], []),
        ("Tab", ["In 值 text", "FROM t"], [])]),
    ("dialogs that share a caption", [
        dialog("PHP_PDO", "PHP PDO"),
        ("Escape", ["生成的代码 text"], []),
        dialog("ADO_COMMAND", "ADODB.Command")]),
    ("a message box is titled Quenlar", [
        dialog("JDBC_EXECUTE"),
        ("Return", ["Quenlar", "SQL语句是空的"], ["quenlar"])]),
    ("Left back from a sub-menu", [
        ("F10 Right Down Right", ["创建数据库"], []),
        ("Left", ["数据定义语言"], [])]),
    ("Right to the next menu", [
        ("F10 Right Down Down Down", ["Select语句"], []),
        ("Right", ["JavaScript代码"], [])]),
    # 文件 opens on 读取数据库结构…; the kind has the focus, the file is the next field.
    ("the connected database is told", [
        ("F10 Down Return", ["读取数据库结构 dialog", "类型"], []),
        ("Tab " + typed(sqlite_file()) + " Return", ["已连接数据库：SQLite 文件"], []),
        ("F10 Down Down Down Return", [], ["已连接数据库"])]),
    # The caret moved through each field of the connect dialog, the kind changed on the way.
    ("the caret through the connect dialog's fields", [
        ("F10 Down Return", ["读取数据库结构 dialog", "类型"], []),
        ("Tab " + typed("/tmp/a b.db") + " Home End ctrl+Left ctrl+Left Home ctrl+Right", [], []),
        ("shift+Tab Down", ["MariaDB/MySQL"], []),
        ("Tab", ["服务器地址 text"], []),
        ("l o c a l h o s t Home End ctrl+Left Tab", ["端口 text"], []),
        ("3 3 0 6 Home End Left Tab", ["用户名 text"], []),
        ("r o o t Home ctrl+Right Tab", ["密码 password text"], []),
        ("a b c Home End ctrl+Left Tab", ["数据库名 text"], ["abc"]),
        ("Escape", ["生成的代码 text"], [])]),
    ("the About box", [
        ("F1", ["Quenlar 1.0 版", "网页与数据库代码生成工具"], [])]),
    ("a command's new text is read once", [
        ("F10 Right Right Down Down Down Down Down Down Down Return",
         ["生成的代码 text", once("javascript:history.back(-1)")], [])]),
    ("a copy is told", [
        ("Tab", ["拷贝到剪贴版 push button"], []),
        ("space", ["已拷贝到剪贴版"], [])]),
]


def connected():
    """The steps that start the program and read the schema of NAMES_FILE through
    文件 > 读取数据库结构…: the kind has the focus, the file is the next field."""
    return [
        ("start", ["Quenlar frame"], []),
        ("F10 Down Return", ["读取数据库结构 dialog"], []),
        ("Tab " + typed(NAMES_FILE) + " Return", ["已连接数据库：SQLite 文件"], [])]


# Run instead of CASES when QUENLAR_ORCA_NAMES is set, each in a program that has read the
# schema of NAMES_FILE (tables archive_orders, customers, order_lines, orders, recent_orders).
NAMES_CASES = [
    # The field keeps the focus: the list and its row under the cursor are told as notices.
    ("names offered in the SELECT builder", connected() + [
        dialog("SELECT"),
        ("Tab Tab Tab Tab Tab Tab", ["表名 text"], []),
        ("Down", ["名称列表，5 项", "archive_orders，第 1 项，共 5 项"], []),
        ("Down", ["customers，第 2 项，共 5 项"], []),
        ("Escape", [], ["Quenlar frame"]),
        ("o r d", ["名称列表，5 项"], []),
        ("Down", ["order_lines，第 1 项，共 4 项"], []),
        ("Down", ["orders，第 2 项，共 4 项"], []),
        ("Return", [], ["Quenlar frame"]),
        ("Tab", ["表别名 text"], []),
        ("shift+Tab", ["表名 text", "orders"], [])]),
    # The caret moves in the field while its list is open; the list closes with Esc.
    ("the caret in a name field with its list open", connected() + [
        dialog("SELECT"),
        ("Tab Tab Tab Tab Tab Tab", ["表名 text"], []),
        ("o r d", ["名称列表，5 项"], []),
        ("Home End ctrl+Left ctrl+Right Left Home", [], []),
        ("Escape", [], ["Quenlar frame"]),
        ("Tab", ["表别名 text"], [])]),
    ("a name the schema lacks", connected() + [
        dialog("SELECT"),
        ("Tab Tab Tab Tab Tab Tab", ["表名 text"], []),
        ("z z Tab", ["数据库中没有表 zz"], [])]),
]

MAIN = "生成的代码 text"
SETTLE = 0.4        # seconds of silence that end a step's speech
WAIT = 5.0          # seconds for the texts that must be spoken
FIELD = re.compile(r"^(?:(.*?) )?(text|password text|combo box|spin button)\.?$")
LIST = re.compile(r"^(?:list|List with \d+ items?)\.?$")


class Speech:
    """The utterances of Orca's log, read on as the log grows."""

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.rest = ""
        self.said = []

    def poll(self):
        self.rest += self.file.read()
        done, _, self.rest = self.rest.rpartition("\n")
        self.said += re.findall(r"SPEECH OUTPUT: ('.*?') ?[{\[]", done, re.S)
        return len(self.said)

    def wait(self, start, must, timeout=WAIT, settle=SETTLE):
        """Waits for the texts of must (or, with none, for any speech, a shorter while:
        a reader that falls behind speaks over a second after the key), then for a pause;
        returns the utterances since start."""
        deadline = time.time() + (timeout if must else 3.0)
        while time.time() < deadline:
            heard = self.said[start:]
            if all(any(m.lstrip("\x01") in u for u in heard) for m in must) and (must or heard):
                break
            time.sleep(0.05)
            self.poll()
        count, quiet = self.poll(), time.time()
        while time.time() - quiet < settle and time.time() < deadline + 3:
            time.sleep(0.05)
            if self.poll() != count:
                count, quiet = len(self.said), time.time()
        return self.said[start:]


class Program:
    def __init__(self, command, log):
        self.command, self.log, self.proc, self.window = command, log, None, None

    def start(self):
        self.stop()
        self.proc = subprocess.Popen(self.command, stdout=open(self.log, "a"), stderr=subprocess.STDOUT)
        found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^Quenlar$"], capture_output=True, text=True).stdout.split()
        self.window = found[0] if found else None

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def in_front(self):
        active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
        return active.stdout.strip() == self.window

    def end(self):
        """Alt+F4 from the main window; the exit status or why it did not end."""
        keys("alt+F4")
        try:
            status = self.proc.wait(10)
        except subprocess.TimeoutExpired:
            return "Alt+F4 did not end the program"
        with open(self.log, errors="replace") as f:
            lines = f.read().splitlines()
        for i, line in enumerate(lines):
            if re.search(r"AddressSanitizer|runtime error|LeakSanitizer", line, re.I):
                return "a sanitizer report:\n" + "\n".join(lines[max(0, i - 2):i + 60])
        return None if status == 0 else "the program exited with %d" % status


def spoken_as_told(text, heard):
    """Whether text was spoken: in some utterance, or for once(...) in exactly one."""
    if text.startswith("\x01"):
        return sum(text[1:] in u for u in heard) == 1
    return any(text in u for u in heard)


def keys(line):
    subprocess.run(["xdotool", "key", "--delay", "100"] + line.split(), check=False)


def back_to_main(speech, program):
    """Esc until the main window's output box is spoken again, or nothing is left to close
    in it; restarts the program that does not get there."""
    for _ in range(4):
        if not program.running():
            break
        start = speech.poll()
        keys("Escape")
        heard = speech.wait(start, [MAIN], timeout=2.0)
        if any(MAIN in u for u in heard) or (not heard and program.in_front()):
            return
    start = speech.poll()
    program.start()
    speech.wait(start, [MAIN], timeout=20)


def announced(block):
    """(name, role) of the text field, combo box or list that one Tab's speech announces."""
    for i, u in enumerate(block):
        text = u.strip("'").strip()
        field = FIELD.match(text)
        if field:
            return (field.group(1) or "", field.group(2))
        if LIST.match(text):
            return (block[i - 1].strip("'").rstrip(".") if i else "", "list")
    return None


def walk(speech):
    """Tabs round the dialog until five Tabs' announcements come again a round later; the
    announcements met twice in that round. The first round may differ from the next: a
    reader tells some things on a first visit only, and one that falls behind merges two."""
    blocks = []
    for _ in range(80):
        start = speech.poll()
        keys("Tab")
        blocks.append(tuple(speech.wait(start, [], settle=0.3)))
        n = len(blocks)
        for p in range(2, n):
            if n - 5 - p < 1:
                break
            if blocks[n - 5:] == blocks[n - 5 - p:n - p]:
                names = [announced(b) for b in blocks[n - 5 - p:n - 5]]
                names = [a for a in names if a]
                twice = sorted({a for a in names if names.count(a) > 1})
                return ["announced alike: %s" % ", ".join("'%s %s'" % a for a in twice)] if twice else []
    return ["Tab did not come round the dialog"]


def run_case(steps, speech, program):
    problems, heard_all = [], []
    for keys_, must, must_not in steps:
        start = speech.poll()
        if keys_ == "start":
            program.start()
            heard = speech.wait(start, must, timeout=20)
        elif keys_ == "walk":
            problems += walk(speech)
            heard = speech.said[start:]
        else:
            keys(keys_)
            heard = speech.wait(start, must)
        heard_all += heard
        missing = [m for m in must if not spoken_as_told(m, heard)]
        spoken = [m for m in must_not if any(m in u for u in heard)]
        if missing or spoken:
            problems.append("after %s: %s" % (keys_, "; ".join(
                ["not spoken %s" % m.replace("\x01", "once ") for m in missing] + ["spoken %s" % m for m in spoken])))
        if missing:
            if not program.running():
                problems.append("the program ended")
            break
    return problems, heard_all


def report(problems, heard):
    for p in problems:
        print("    " + p)
    print("    spoken: " + " ".join(heard), flush=True)


def ChosenCases():
    return NAMES_CASES if os.environ.get("QUENLAR_ORCA_NAMES") else CASES


def run_all(speech, program):
    """Runs every case; one that fails is run once more from the start, as a reader that
    falls behind drops the focus changes it finds overtaken, and fails only if it fails
    again. The first attempt's problems are printed either way."""
    failed = []
    only = re.compile(os.environ.get("QUENLAR_ORCA_CASES", ""))
    for name, steps in ChosenCases():
        if not only.search(name):
            continue
        for attempt in (1, 2):
            if steps[0][0] != "start" or attempt == 2:
                back_to_main(speech, program)
            t = time.time()
            problems, heard = run_case(steps, speech, program)
            verdict = "ok" if not problems else "FAIL" if attempt == 2 else "once more"
            print("%s: %s (%.1f s)" % (verdict, name, time.time() - t), flush=True)
            if not problems:
                break
            report(problems, heard)
            if attempt == 2:
                failed.append(name)
    back_to_main(speech, program)
    ended = program.end() if program.running() else "the program was not running at the end"
    if ended:
        failed.append(ended)
        print("FAIL: " + ended)
    return failed


def main():
    orca_log, program_log, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    speech, program = Speech(orca_log), Program(command, program_log)
    if os.environ.get("QUENLAR_ORCA_NAMES"):
        names_fixture.make(NAMES_FILE)
    speech.poll()
    began = time.time()
    try:
        failed = run_all(speech, program)
    finally:
        program.stop()
    print("%d of %d cases failed in %.0f s%s" % (len(failed), len(ChosenCases()), time.time() - began,
          "".join("\n    " + f for f in failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
