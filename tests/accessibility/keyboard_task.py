#!/usr/bin/python3
# A whole task by keys alone, heard over the accessibility bus as a screen reader hears it: F2
# opens the Calculation menu, the simple calculation is chosen, amount, rate and dates are typed,
# the calculation runs, both results are read; F1 opens the Menu and Save As saves the
# calculation. Prints what it heard (each line "role | name | text", " | checked" for a checked
# item, " | greyed" for one that cannot be chosen); fails at the first thing the bus does not say.
# Places are checked too: the window is where the X server draws it, a menu's items lie in the
# menu, and the point in the middle of where the bus says the amount is finds the amount.
#   keyboard_task.py <language: en or ru> <file to save>
import subprocess
import sys
import time

import pyatspi

TEXTS = {
    "en": {
        "menu": "Menu", "calculation": "Calculation", "simple": "Simple calculation", "summary": "Summary calculation",
        "save_as": "Save As...", "amount": "Debt amount", "per_year": "per year", "start": "Debt origin date",
        "end": "Pay off date", "calculate": "Calculation", "interest": "Total interest", "days": "Days",
        "total": "Total debt amount with interest", "start_date": "20 Apr 2024", "end_date": "20 May 2024",
        "days_button": "Days\u2026", "interest_figure": "9.86", "total_figure": "1,009.86",
    },
    "ru": {
        "menu": "Меню", "calculation": "Расчет", "simple": "Простой расчет", "summary": "Сводный расчет",
        "save_as": "Сохранить как...", "amount": "Сумма долга", "per_year": "в год", "start": "Дата возникновения",
        "end": "Дата погашения", "calculate": "Считать", "interest": "Итого процентов", "days": "Дней",
        "total": "Итого сумма долга с процентами", "start_date": "20.04.2024", "end_date": "20.05.2024",
        "days_button": "Дни\u2026", "interest_figure": "9,86", "total_figure": "1\u00a0009,86",
    },
}
KEYS = {"F1": 0xFFBE, "F2": 0xFFBF, "Tab": 0xFF09, "Return": 0xFF0D, "Down": 0xFF54, "End": 0xFF57,
        "BackSpace": 0xFF08}


def fail(message):
    print("the bus did not say: " + message)
    sys.exit(1)


def press(name, times=1):
    for _ in range(times):
        pyatspi.Registry.generateKeyboardEvent(KEYS[name], None, pyatspi.KEY_SYM)
        time.sleep(0.15)


def type_text(text):
    for ch in text:
        pyatspi.Registry.generateKeyboardEvent(0, ch, pyatspi.KEY_STRING)
        time.sleep(0.08)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "tallimo":
            return app
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def heard(node):
    states = node.getState()
    line = f"{node.getRoleName()} | {node.name} | {text_of(node)}"
    if states.contains(pyatspi.STATE_CHECKED):
        line += " | checked"
    if not states.contains(pyatspi.STATE_ENABLED):
        line += " | greyed"
    return line


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def wait_for(what, find, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            app = program()
            found = find(app) if app is not None else None
        except Exception:  # an object that went away while it was read
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    fail(what)


def open_menu(name):
    """The open menu of that soft key, as a list of what each item says."""
    def find(app):
        for node in walk(app):
            if node.getRoleName() == "popup menu" and node.name == name and showing(node) and node.childCount:
                return node
        return None
    menu = wait_for(f"the open menu {name}", find)
    x, y, width, height = extents(menu)
    for item in (menu.getChildAtIndex(i) for i in range(menu.childCount)):
        ix, iy, iwidth, iheight = extents(item)
        if showing(item) and not (x <= ix and y <= iy and ix + iwidth <= x + width and iy + iheight <= y + height):
            fail(f"{heard(item)} in its menu at {extents(menu)} (it says {extents(item)})")
    return [heard(menu.getChildAtIndex(i)) for i in range(menu.childCount)]


def shown_pane(title):
    def find(app):
        for node in walk(app):
            if node.name == title and showing(node) and node.childCount > 3:
                return node
        return None
    return wait_for(f"the pane {title} on the screen", find)


def field(pane, role, name):
    for node in walk(pane):
        if node.getRoleName() == role and node.name == name and showing(node):
            return node
    fail(f"{role} | {name}")


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and showing(node):
            return node
    return None


def tab_to(name, roles):
    """Tab until the field of that name and role has the keyboard (Tab goes round the pane)."""
    for _ in range(40):
        try:
            node = focused(program())
        except Exception:  # an object that went away while it was read
            node = None
        if node is not None and node.name == name and node.getRoleName() in roles:
            return node
        press("Tab")
        time.sleep(0.25)
    fail(f"the focus on {name}")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def drawn_window():
    """Where the X server draws the program's window, in its own pixels: x, y, width, height."""
    shell = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tallimo$", "getwindowgeometry", "--shell"],
                           capture_output=True, text=True, check=False).stdout
    values = dict(line.split("=", 1) for line in shell.splitlines() if "=" in line)
    return tuple(int(values.get(key, -1)) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def found_at(node, x, y):
    """The innermost object the bus finds at a point of the desktop, going down from a node."""
    while True:
        inner = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if inner is None or inner == node:
            return node
        node = inner


def check_places(app, field_node, what):
    frame = next(node for node in walk(app) if node.getRoleName() == "frame")
    if extents(frame) != drawn_window():
        fail(f"the window where it is drawn, {drawn_window()} (it says {extents(frame)})")
    x, y, width, height = extents(field_node)
    if found_at(frame, x + width // 2, y + height // 2) != field_node:
        fail(f"{what} found at the middle of its place {extents(field_node)}")


def wait_text(node, wanted, what):
    deadline = time.time() + 10
    while time.time() < deadline:
        if text_of(node) == wanted:
            return
        time.sleep(0.2)
    fail(f"{what} is {wanted} (it says {text_of(node)!r})")


def expect_in(lines, wanted, what):
    if wanted not in lines:
        print("\n".join(lines))
        fail(f"{what}: {wanted}")


def main():
    t = TEXTS[sys.argv[1]]
    save_path = sys.argv[2]
    shown_pane(t["summary"])

    press("F2")
    menu = open_menu(t["calculation"])
    print("\n".join(menu))
    expect_in(menu, f"menu item | {t['summary']} |  | checked", "the current pane's item, checked")
    expect_in(menu, f"menu item | {t['simple']} | ", "the simple calculation's item")
    press("Down")
    press("Return")
    pane = shown_pane(t["simple"])

    amount = tab_to(t["amount"], ("text",))
    check_places(program(), amount, "the amount")
    type_text("1000")
    rate = tab_to(t["per_year"], ("text", "combo box"))
    if rate.getRoleName() == "combo box":  # the list of rates with its edit part, which holds the text
        rate = next(node for node in walk(rate) if node.getRoleName() == "text")
    press("End")
    press("BackSpace", 8)
    type_text("12")
    wait_text(rate, "12", "the yearly rate")
    start = tab_to(t["start"], ("combo box",))
    type_text("20042024")
    end = tab_to(t["end"], ("combo box",))
    type_text("20052024")
    tab_to(t["calculate"], ("push button",))
    press("Return")

    wait_text(amount, "1000", "the amount")
    wait_text(start, t["start_date"], "the first date")
    wait_text(end, t["end_date"], "the second date")
    wait_text(field(pane, "text", t["days"]), "30", "the days")
    wait_text(field(pane, "text", t["interest"]), t["interest_figure"], "the interest")
    wait_text(field(pane, "text", t["total"]), t["total_figure"], "the debt with interest")
    lines = [heard(node) for node in walk(pane) if showing(node)]
    print("\n".join(lines))
    expect_in(lines, f"push button | {t['days_button']} | ", "the days button by what it opens")
    for line in lines:
        role, name = line.split(" | ")[:2]
        if role in ("text", "combo box", "push button", "check box", "radio button") and not name.strip(" .-"):
            fail(f"a name for {line}")

    press("F1")
    menu = open_menu(t["menu"])
    print("\n".join(menu))
    expect_in(menu, f"menu item | {t['save_as']} | ", "Save As, to be chosen")
    press("Down", 3)
    press("Return")
    wait_for("the file dialog with the keyboard", lambda app: focused(app) if focused(app) is not None and
             focused(app).getRoleName() == "text" and not showing_in(app, pane) else None)
    type_text(save_path)
    press("Return")
    deadline = time.time() + 10
    while time.time() < deadline:
        try:
            with open(save_path, encoding="utf-8") as saved:
                content = saved.read()
            if "id_calc=SimpleCalc" in content:
                print("saved: " + " ".join(line for line in content.splitlines() if line.startswith(("amount", "start_date", "end_date", "ymd_percent"))))
                return 0
        except OSError:
            pass
        time.sleep(0.2)
    fail(f"the calculation saved as {save_path}")


def showing_in(app, pane):
    """Whether the focused object lies in the pane (rather than in a dialog over it)."""
    node = focused(app)
    return node is not None and any(candidate == node for candidate in walk(pane))


sys.exit(main())
