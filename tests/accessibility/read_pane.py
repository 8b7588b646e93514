#!/usr/bin/python3
# Reads the running Tallimo over the desktop's accessibility bus (AT-SPI), as a screen reader
# does, and prints each object of its tree as "role | name | text", with " | checked" for a
# checked box or radio, indented by depth, once the tree holds the text asked for.
#   read_pane.py <text to wait for> <seconds>
import sys
import time

import pyatspi


def walk(node, depth, lines):
    try:
        role, name = node.getRoleName(), node.name
    except Exception:  # an object that went away while it was read
        return
    try:
        text = node.queryText().getText(0, -1)
    except NotImplementedError:
        text = ""
    checked = " | checked" if node.getState().contains(pyatspi.STATE_CHECKED) else ""
    lines.append(f"{'  ' * depth}{role} | {name} | {text}{checked}")
    for index in range(node.childCount):
        walk(node.getChildAtIndex(index), depth + 1, lines)


def main():
    wanted, seconds = sys.argv[1], float(sys.argv[2])
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is None or app.name != "tallimo":
                continue
            lines = []
            walk(app, 0, lines)
            if any(wanted in line for line in lines):
                print("\n".join(lines))
                return 0
        time.sleep(0.5)
    print(f"no Tallimo on the bus showing {wanted!r}", file=sys.stderr)
    return 1


sys.exit(main())
