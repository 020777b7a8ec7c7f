"""Where a screen reader finds the controls: for each process id read from stdin, the screen
extents that AT-SPI gives for the five dice and Spin of that game, one "name x y width height"
line each, then "end". It stays up between launches, so each one costs a tree walk, not a
Python start.

Run with Debian's python3 (python3-pyatspi) on the games' accessibility bus.
"""

import sys
import time

import pyatspi

DEADLINE = 5.0
NAMES = ["Die 1", "Die 2", "Die 3", "Die 4", "Die 5", "Spin Dice"]


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def controls(pid):
    """The wanted controls of that game by name, once all of them are on the bus."""
    app = find_app(pid)
    if app is None:
        return None
    # A die's name goes on with its face and hold ("Die 2, five held").
    found = {}
    for node in walk(app):
        wanted = node.name.split(",")[0]
        if wanted in NAMES:
            found[wanted] = node
    return found if len(found) == len(NAMES) else None


def answer(pid):
    end = time.monotonic() + DEADLINE
    found = controls(pid)
    while found is None:
        if time.monotonic() > end:
            print("missing: the game %d or one of %s is not on the bus" % (pid, NAMES), flush=True)
            return
        time.sleep(0.05)
        found = controls(pid)
    for name in NAMES:
        box = found[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print("%s %d %d %d %d" % (name.replace(" ", "_"), box.x, box.y, box.width, box.height))


for line in sys.stdin:
    try:
        answer(int(line))
    except Exception as error:  # the game may vanish mid-walk; say so and keep serving
        print("missing: %s" % error)
    print("end", flush=True)
