"""The menus and the exit question of a game under Wayland, read and driven through AT-SPI, as
nothing else can reach a Wayland window from outside. A compositor gives no client the screen's
coordinates, so what is checked is where Qt puts each window relative to the main window: the
File and Score menus with their corner at their button's bottom left, the exit question a
window of its own. Then Yes ends the game. Prints "ok: ..." lines, or fails with exit code 1.

    wayland.py PID
"""

import sys
import time

import pyatspi

DEADLINE = 5.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def wait_for(what, find):
    end = time.monotonic() + DEADLINE
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > end:
            fail("waited %.0f s for %s" % (DEADLINE, what))
        time.sleep(0.05)


def app_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def showing(app, name, role):
    for node in walk(app):
        if (node.name == name and node.getRoleName() == role
                and node.getState().contains(pyatspi.STATE_SHOWING)):
            return node
    return None


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def press(node):
    node.queryAction().doAction(0)


def menu_at_button(app, main, button_name, item_name):
    """Opens the button's menu, checks its corner, and leaves it open on the item named."""
    button = wait_for("the %s button" % button_name, lambda: showing(app, button_name, "push button"))
    press(button)
    item = wait_for("the %s menu's %s" % (button_name, item_name),
                    lambda: showing(app, item_name, "menu item"))
    menu = item.parent
    bx, by, _, bh = extents(button)
    mx, my, _, _ = extents(menu)
    expected = (bx - main[0], by + bh - main[1])
    placed = (mx - main[0], my - main[1])
    if placed != expected:
        fail("the %s menu is at %s in the window, its button's corner at %s"
             % (button_name, placed, expected))
    print("ok: the %s menu opens at its button, %s in the window" % (button_name, placed), flush=True)
    return item


def main_window(app):
    for window in app:
        if window is not None and window.getRoleName() == "frame":
            return extents(window)
    return None


def dialog_of(app):
    return next((w for w in app if w is not None and w.getRoleName() == "dialog"), None)


def run(pid):
    app = wait_for("the game on the accessibility bus", lambda: app_of(pid))
    main = wait_for("the main window", lambda: main_window(app))
    press(menu_at_button(app, main, "File", "New Game"))
    wait_for("Score to be enabled", lambda: next(
        (n for n in walk(app) if n.name == "Score" and n.getState().contains(pyatspi.STATE_ENABLED)), None))
    menu_at_button(app, main, "Score", "Ones")
    # The Score menu closes as File's opens.
    press(menu_at_button(app, main, "File", "Exit"))
    question = wait_for("the exit question", lambda: dialog_of(app))
    print("ok: the exit question is a window of its own, %s" % (extents(question),), flush=True)
    press(wait_for("its Yes", lambda: showing(app, "Yes", "push button")))


if __name__ == "__main__":
    run(int(sys.argv[1]))
