"""Brings a game under Wayland into a state, through AT-SPI as nothing else reaches its windows,
and says "ready" once it is there:

    idle      the game as it starts
    question  the exit question up
    spin      the dice of a new game turning
    kept      a whole game played to the end and its score entered while another game holds the
              table, so that the score is kept for later

    wayland_states.py PID STATE
"""

import sys

import pyatspi

from wayland import app_of, dialog_of, fail, press, showing, wait_for, walk

CATEGORIES = 13


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def status(app):
    bar = next((n for n in walk(app) if n.getRoleName() == "status bar"), None)
    if bar is None:
        fail("no status bar")
    return next((c.name for c in bar if c.name.startswith("Status: ")), "")


def menu_item(app, button, item):
    press(wait_for("the %s button" % button, lambda: showing(app, button, "push button")))
    press(wait_for("the %s menu's %s" % (button, item), lambda: showing(app, item, "menu item")))


def new_game(app):
    menu_item(app, "File", "New Game")
    wait_for("a new game", lambda: status(app).startswith("Status: Spin the dice"))


def play_turn(app, turn):
    """Spins once, holds all five dice and takes the first open category."""
    press(showing(app, "Spin Dice", "push button"))
    wait_for("turn %d: the spin to end" % turn,
             lambda: status(app).startswith("Status: Spin again or Hold"))
    for n in range(1, 6):
        die = next(d for d in walk(app) if d.name.startswith("Die %d, " % n))
        press(die)
        wait_for("turn %d: die %d to be held" % (turn, n),
                 lambda: die.getState().contains(pyatspi.STATE_CHECKED))
    press(showing(app, "Score", "push button"))
    # The first open category, as the menu lists them; a closed one is not sensitive.
    item = wait_for("turn %d: an open category" % turn, lambda: next(
        (n for n in walk(app) if n.getRoleName() == "menu item" and sensitive(n)
         and n.getState().contains(pyatspi.STATE_SHOWING) and ": " in n.name), None))
    press(item)


def keep_a_score(app):
    new_game(app)
    for turn in range(1, CATEGORIES + 1):
        play_turn(app, turn)
        wait_for("turn %d: its category taken" % turn,
                 lambda: dialog_of(app) is not None or status(app).startswith("Status: Spin the dice"))
        if dialog_of(app) is not None:
            break
    initials = wait_for("the initials box", lambda: dialog_of(app))
    if initials.name != "High Score Table.":
        fail("the dialog at the end of the game is %r, not the initials box" % initials.name)
    field = wait_for("its text field", lambda: next(
        (n for n in walk(initials) if "EditableText" in n.get_interfaces()), None))
    field.queryEditableText().setTextContents("KLV")
    press(wait_for("its OK", lambda: showing(initials, "OK", "push button")))
    # The game waits for the table a while before it says the score is kept.
    wait_for("the word that the score is kept", lambda: next(
        (w for w in app if w is not None and w.getRoleName() in ("dialog", "alert")
         and w.name != "High Score Table."), None))


def bring_about(app, state):
    if state == "question":
        menu_item(app, "File", "Exit")
        wait_for("the exit question", lambda: dialog_of(app))
    elif state == "spin":
        new_game(app)
        press(showing(app, "Spin Dice", "push button"))
        wait_for("the dice to turn", lambda: status(app).startswith("Status: Spinning"))
    elif state == "kept":
        keep_a_score(app)
    elif state != "idle":
        fail("no such state: %s" % state)


if __name__ == "__main__":
    game = wait_for("the game on the accessibility bus", lambda: app_of(int(sys.argv[1])))
    wait_for("the main window", lambda: showing(game, "Spin Dice", "push button"))
    bring_about(game, sys.argv[2])
    print("ready", flush=True)
