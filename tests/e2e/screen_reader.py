"""A screen reader's view of the game: reads the accessibility tree over AT-SPI, finds the dice
and the status values by name, and plays three turns through accessible actions alone.

Run with Debian's python3 (python3-pyatspi) while the game runs on the same accessibility bus.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 5.0
heard = []


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, check):
    end = time.monotonic() + DEADLINE
    while True:
        pump()
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            fail("waited %.0f s for %s" % (DEADLINE, what))
        time.sleep(0.05)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def describe(node, depth=0):
    shown = sorted(states(node) & {"checked", "sensitive", "showing"})
    line = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
    if node.description:
        line += " (%s)" % node.description
    if "Value" in node.get_interfaces():
        line += " value %g" % node.queryValue().currentValue
    print(line + (" [%s]" % ", ".join(shown) if shown else ""))
    for child in node:
        if child is not None:
            describe(child, depth + 1)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Quintaro" and app.childCount > 0:
            return app
    return None


app = wait_for("the game on the accessibility bus", find_app)


def named(name, role=None):
    for node in walk(app):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    fail("no %s named %r" % (role or "object", name))


def named_from(prefix, role):
    for node in walk(app):
        if node.name.startswith(prefix) and node.getRoleName() == role:
            return node
    fail("no %s named %r..." % (role, prefix))


def status_value(prefix):
    bar = next((n for n in walk(app) if n.getRoleName() == "status bar"), None)
    if bar is None:
        fail("no status bar")
    for child in bar:
        if child.name.startswith(prefix):
            return child.name
    fail("no status value starting %r" % prefix)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not names:
        fail("%r has no action" % node.name)
    action.doAction(0)


def expect_status(**expected):
    labels = {"score": "Score ", "turn": "Turn ", "value": "Quintaro value ", "status": "Status: "}
    for key, text in expected.items():
        wanted = labels[key] + str(text)
        wait_for("%r (it reads %r)" % (wanted, status_value(labels[key])),
                 lambda: status_value(labels[key]) == wanted)


def on_name_change(event):
    heard.append(event.source.name)


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

print("The accessibility tree at start-up:")
describe(app)

def listed_dice():
    return [n for n in walk(app) if n.name.startswith("Die ") and n.getRoleName() == "push button"]


# Under the banner the dice are out of sight, and a reader is not told of them.
if listed_dice():
    fail("dice under the banner are in the tree: %s" % [n.name for n in listed_dice()])
for title in ("System menu", "Minimize", "Maximize", "Close"):
    named(title, "push button")
banner = named("Quintaro", "label")
if "showing" not in states(banner):
    fail("the banner is not showing at start-up")
if any(n.name == "Held" for n in walk(app)):
    fail("a 'Held' label is in the tree on its own")
expect_status(score="000", turn=0, value=50, status="No Game Active")

press(named("File", "push button"))
press(wait_for("the New Game item", lambda: named("New Game", "menu item")))
expect_status(score=0, turn=1, value=50, status="Spin the dice")
# Slid out of sight, the banner leaves the tree, as the dice under it did.
wait_for("the banner to leave the dice",
         lambda: not any(n.name == "Quintaro" and n.getRoleName() == "label" for n in walk(app)))
wait_for("the dice to come into sight", lambda: len(listed_dice()) == 5)
dice = [named_from("Die %d, " % n, "push button") for n in range(1, 6)]

spin = named("Spin Dice", "push button")
score_button = named("Score", "push button")
categories = [
    ("Chance", lambda faces: sum(faces)),
    ("Sixes", lambda faces: 6 * faces.count(6)),
    ("Fives", lambda faces: 5 * faces.count(5)),
]
score = 0
for turn, (category, points) in enumerate(categories, start=1):
    press(spin)
    expect_status(status="Spin again or Hold", turn=2)
    faces = [int(die.queryValue().currentValue) for die in dice]
    if any(face not in range(1, 7) for face in faces):
        fail("turn %d: dice read %s" % (turn, faces))
    for die in dice:
        press(die)
        wait_for("%s to be held" % die.name, lambda: "checked" in states(die))
    expect_status(status="Select a Score", turn=0)
    if "sensitive" in states(spin):
        fail("turn %d: Spin is available with all five held" % turn)

    press(score_button)
    item = wait_for("the %s item" % category, lambda: named_from(category, "menu item"))
    hint = "%s: %d points, expected final score " % (category, points(faces))
    wait_for("the hint %r (it reads %r)" % (hint, item.name), lambda: item.name.startswith(hint))
    press(item)
    score += points(faces)
    expect_status(score=score, turn=1, status="Spin the dice")
    wait_for("%s to be closed" % category,
             lambda: "checked" in states(item) and "sensitive" not in states(item))
    if any("checked" in states(die) for die in dice):
        fail("turn %d: a die is still held in the next turn" % turn)
    print("turn %d: dice %s, %s for %d points, score %d" % (turn, faces, category,
                                                              points(faces), score), flush=True)

for announced in ("Status: Spinning", "Status: Select a Score", "Score %d" % score):
    if announced not in heard:
        fail("no name change was announced for %r; heard %s" % (announced, heard))
print("announced: %s" % ", ".join(dict.fromkeys(heard)))
print("passed", flush=True)
