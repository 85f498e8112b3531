#!/usr/bin/python3
# Prints every name, description and text the program's accessible tree holds, one a line,
# as a screen reader could read them all, for a search through them.
#   accessible_text.py
import sys

import pyatspi


def texts(node, depth=0):
    if node is None or depth > 40:
        return
    yield node.name or ""
    yield node.description or ""
    try:
        text = node.queryText()
        yield text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    except Exception:
        pass
    for i in range(node.childCount):
        yield from texts(node.getChildAtIndex(i), depth + 1)


desktop = pyatspi.Registry.getDesktop(0)
found = False
for i in range(desktop.childCount):
    app = desktop.getChildAtIndex(i)
    if app is not None and (app.name or "").startswith("quenlar"):
        found = True
        for t in texts(app):
            if t:
                print(t)
sys.exit(0 if found else 1)
