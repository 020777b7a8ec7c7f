"""A blind player's game: keys go to the game through the X server, and what Orca decided to say
is read from its debug log. The true faces and holds come from the dice themselves over AT-SPI.

    orca_player.py ORCA_LOG desktop|laptop|review

desktop: three whole turns with every announcement checked, where am I and read status bar;
laptop:  the laptop layout's where am I and status bar commands;
review:  Orca started in the middle of a game finds the dice, faces and holds, in flat review;
menu:    Orca started while a menu is open finds the item chosen in it;
whole_game: a whole game, its end and where am I after it.
"""

import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*\[?\{.*\}\]?)?\s*$")
WAIT = 8.0
# Past the end of a spin, which lasts about a second.
SETTLED = 2.5
# The game keys sent, and the screen reader's own commands, counted apart.
game_keys = 0
reader_keys = 0
log_path, layout = sys.argv[1], sys.argv[2]
failures = []


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + ("" if ok else " -- " + detail), flush=True)
    if not ok:
        failures.append(what)


def utterances():
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return [m.group(1) for m in map(SPOKEN.search, log) if m]


class Heard:
    """What Orca says from now on."""

    def __init__(self):
        self.start = len(utterances())

    def lines(self):
        return utterances()[self.start:]

    def wait(self, what, pattern, limit=WAIT):
        wanted = re.compile(pattern)
        end = time.monotonic() + limit
        while time.monotonic() < end:
            for line in self.lines():
                if wanted.search(line):
                    return line
            time.sleep(0.05)
        fail("Orca did not say %s (/%s/); it said %r" % (what, pattern, self.lines()))

    def settle(self, quiet=0.6):
        """Waits until Orca has been quiet for a while, and returns what it said."""
        count, since = -1, time.monotonic()
        while time.monotonic() - since < quiet:
            lines = self.lines()
            if len(lines) != count:
                count, since = len(lines), time.monotonic()
            time.sleep(0.05)
        return self.lines()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def send(*keys, reader=False, probe=False):
    """Presses keys one by one; 'mod+key' holds the modifier a moment first, as a person does,
    and 'mod+key*2' presses the key twice while the modifier is held. A probe is a key pressed
    only to hear why it does nothing, and is not counted."""
    global game_keys, reader_keys
    for key in keys:
        *mods, last = key.split("+")
        last, _, times = last.partition("*")
        for mod in mods:
            xdotool("keydown", mod)
            time.sleep(0.4)
        for _ in range(int(times or 1)):
            xdotool("key", last)
            time.sleep(0.1)
        for mod in reversed(mods):
            xdotool("keyup", mod)
        if reader:
            reader_keys += 1
        elif not probe:
            game_keys += 1
        time.sleep(0.15)


def said(what, keys, pattern, reader=False, limit=WAIT, probe=False):
    heard = Heard()
    send(*keys, reader=reader, probe=probe)
    line = heard.wait(what, pattern, limit)
    print("  %-16s -> %r" % (" ".join(keys), line), flush=True)
    return line, heard


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Quintaro" and app.childCount > 0:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


end = time.monotonic() + WAIT
while not (app := find_app()):
    if time.monotonic() > end:
        fail("the game is not on the accessibility bus")
    pump()
    time.sleep(0.1)

def dice():
    """The five dice as the reader finds them; one out of sight, under the banner, is None."""
    found = {n.name.split(",")[0]: n for n in walk(app) if re.match(r"Die \d,", n.name or "")}
    return [found.get("Die %d" % n) for n in range(1, 6)]


status_bar = next(n for n in walk(app) if n.getRoleName() == "status bar")
WORDS = ["one", "two", "three", "four", "five", "six"]


def truth():
    """The faces and holds as the dice report them, in the words the game speaks."""
    parts = []
    for die in dice():
        if die is None:
            parts.append("out of sight")
            continue
        face = WORDS[int(die.queryValue().currentValue) - 1]
        held = die.getState().contains(pyatspi.STATE_CHECKED)
        parts.append(face + " held" if held else face)
    return parts


def status():
    return [child.name for child in status_bar]


def spin(after, lagging=False):
    """Spins by Space and checks the faces against the dice and what the status says next.
    Lagging, Orca is held still until the dice have settled, as a busy machine holds it back:
    it comes to each thing the game said only after the next was said, and must still hear each
    one's own words."""
    heard = Heard()
    if lagging:
        orca = int(os.environ["ORCA_PID"])
        os.kill(orca, signal.SIGSTOP)
        try:
            send("space")
            time.sleep(SETTLED)
        finally:
            os.kill(orca, signal.SIGCONT)
    else:
        send("space")
    heard.wait("that the dice spin", r"Status: Spinning\.")
    line = heard.wait("the faces", r"^(one|two|three|four|five|six)")
    before = heard.lines()[:heard.lines().index(line)]
    passing = [said for said in before if re.search(r"\b(one|two|three|four|five|six)\b", said)]
    check("no passing face is said before the faces", not passing, str(before))
    faces = ", ".join(truth())
    check("the faces after a spin are the dice's own (%s)" % faces,
          line == "%s. %s" % (faces, after), line)
    print("  %-16s -> %r" % ("space", line), flush=True)
    return line


def hold(n, held):
    word = "held" if held else "released"
    line, _ = said("die %d %s" % (n, word), [str(n)], r"Die %d %s" % (n, word))
    check("die %d is %s at once" % (n, word), line.startswith("Die %d %s." % (n, word)), line)
    check("die %d's hold is what the die reports" % n,
          truth()[n - 1].endswith(" held") == held, str(truth()))


def unchanged(command, keys, pattern):
    """A reader's command answers and leaves the game as it was."""
    before = (truth(), status())
    _, heard = said(command, keys, pattern, reader=True)
    # Orca speaks a longer answer in several pieces, after its echo of the key.
    answer = " ".join(line for line in heard.settle() if not line.endswith(" "))
    check("%s leaves the game as it was" % command, (truth(), status()) == before,
          "%s then %s" % (before, (truth(), status())))
    print("  %-16s => %r" % (command, answer), flush=True)
    return answer


def score_menu_showing():
    # An open menu is listed under the button that drops it down, a closed one nowhere.
    return any(n.getRoleName() == "popup menu" and n.name == "Score"
               and n.getState().contains(pyatspi.STATE_SHOWING) for n in walk(app))


# A longer run by hand, beside a processor hog, sets QUINTARO_E2E_KEYPAD_PRESSES=200.
KEYPAD_PRESSES = int(os.environ.get("QUINTARO_E2E_KEYPAD_PRESSES", "100"))


def keypad_enter_stays_orcas(where, presses=KEYPAD_PRESSES, batch=20):
    """Keypad Enter is Orca's "where am I": pressed while Orca is held still, so that every
    answer comes later than Qt waits for it, the game still takes none of the presses."""
    before = (truth(), status(), score_menu_showing())
    started = time.monotonic()
    orca = int(os.environ["ORCA_PID"])
    for _ in range(presses // batch):
        os.kill(orca, signal.SIGSTOP)
        try:
            subprocess.run(["xdotool", "key", "--delay", "10", *["KP_Enter"] * batch], check=True)
            # Past the 100 ms that Qt waits for Orca after the last press.
            time.sleep(0.3)
        finally:
            os.kill(orca, signal.SIGCONT)
        time.sleep(0.1)
    sent = time.monotonic()
    Heard().settle(1.0)
    print("  keypad Enter %s: %.1f s to press, %.1f s for Orca to catch up"
          % (where, sent - started, time.monotonic() - sent), flush=True)
    after = (truth(), status(), score_menu_showing())
    check("%d presses of keypad Enter %s, answered late, change nothing" % (presses, where),
          after == before, "%s then %s" % (before, after))


def status_line(line):
    for value in status():
        check("read status bar gives %r" % value, value in line, line)


def choose(downs, category_pattern, count, keypad_enter_held_back=False):
    """Opens Score, moves to a category, hears it once with its hint, and chooses it."""
    said("the Score menu's name", ["alt+s"], r"^Score menu\.")
    for _ in range(downs - 1):
        said("a category", ["Down"], r"^[A-Z][a-z ]+: \d+ points?")
    line, heard = said("a category", ["Down"], category_pattern)
    category = line.split(":")[0]
    check("%s is spoken once, with its hint" % category,
          line.count(category) == 1 and re.search(r": \d+ points?", line), line)
    answer = unchanged("where am I in the menu", ["KP_Enter"], re.escape(category))
    check("%s counts only the open categories (%d)" % (category, count),
          re.search(r"\b\d+ of %d\b" % count, answer), answer)
    if keypad_enter_held_back:
        keypad_enter_stays_orcas("in the Score menu")
        said("the advice in the Score menu", ["h"], r"expected final score \d", probe=True)
    score_before = int(status()[0].split()[-1])
    line, heard = said("the points", ["Return"], r"^%s: \d+ points?\." % re.escape(category))
    points = int(re.search(r": (\d+) point", line).group(1))
    heard.settle()
    first = next(said for said in heard.lines() if not said.endswith(" "))
    check("the result of the choice is said first", first == line, str(heard.lines()))
    unchanged("where am I after the choice", ["KP_Enter"], r"Die \d|Spin Dice")
    total = score_before + points
    check("the points and the new total are said",
          line.startswith("%s: %d point" % (category, points))
          and "Score %d." % total in line and "Status: Spin the dice." in line, line)
    check("the status bar shows the new total", status()[0] == "Score %d" % total, str(status()))


def why_nothing(keys, pattern):
    """A key that changes nothing says why at once, and first."""
    before = (truth(), status())
    line, heard = said("why %s does nothing" % " ".join(keys), keys, pattern, probe=True)
    first = next(said for said in heard.lines() if not said.endswith(" "))
    check("%s says why it does nothing, first" % " ".join(keys), first == line, str(heard.lines()))
    check("%s leaves the game as it was" % " ".join(keys), (truth(), status()) == before,
          "%s then %s" % (before, (truth(), status())))


def whole_turns():
    heard = Heard()
    for key in ("space", "Return", "3", "Tab"):
        why_nothing([key], r"^No game: choose New Game in the File menu\.")
    said("the File menu's name", ["alt+f"], r"^File menu\.")
    said("the new game", ["n"], r"Status: Spin the dice\.")
    heard.settle()
    keypad_enter_stays_orcas("at the table")
    why_nothing(["2"], r"^Nothing to hold before the first spin")

    # Turn 1: three spins, a hold and its release on the way.
    spin("Turn 2. Status: Spin again or Hold.")
    review("in the first game after Orca started")
    hold(3, True)
    hold(3, False)
    hold(1, True)
    spin("Turn 3. Status: Spin again or Hold.")
    spin("Turn 0. Status: Select a Score.")
    check("die 1 stayed held through the spin", truth()[0].endswith(" held"), str(truth()))
    why_nothing(["space"], r"^No spins left: choose a score in the Score menu\.")
    unchanged("where am I", ["KP_Enter"], r"Spin Dice|Die \d")
    line = unchanged("read status bar", ["Insert+KP_Enter*2"], r"Status: Select a Score")
    status_line(line)
    # The advice, asked for by H, is said at once and plays nothing.
    advice = unchanged("the advice", ["h"], r"expected final score \d")
    check("the advice names its move and the expected final score",
          re.search(r"(Hold|Spin|Choose|Release|Keep) [^:]*: expected final score \d+\.\d", advice), advice)
    choose(1, r"^Ones: \d+ points?", 13, keypad_enter_held_back=True)
    dice_area = next(n for n in walk(app) if n.name == "Dice" and n.getRoleName() == "panel")
    check("the choice withdraws the advice from the dice area", dice_area.description == "",
          dice_area.description)

    # Turn 2: an empty Score menu says why; then all five held ends the spinning.
    said("why nothing can be scored", ["alt+s"], r"Score menu\. Nothing to score yet")
    why_nothing(["Down"], r"^Nothing to score yet: spin three times, or hold all five dice\.")
    why_nothing(["Escape"], r"^Score menu closed, nothing chosen\.")
    spin("Turn 2. Status: Spin again or Hold.")
    for n in range(1, 5):
        hold(n, True)
    line, _ = said("the choice is due", ["5"], r"Die 5 held")
    check("holding all five says Select a Score",
          line == "Die 5 held. Turn 0. Status: Select a Score.", line)
    choose(1, r"^Twos: \d+ points?", 12)

    # Turn 3: the second open category, Chance, after three spins.
    spin("Turn 2. Status: Spin again or Hold.")
    spin("Turn 3. Status: Spin again or Hold.")
    spin("Turn 0. Status: Select a Score.")
    choose(2, r"^Fours: \d+ points?", 11)
    print("keys: %d game keys, %d screen reader keys" % (game_keys, reader_keys))
    # The same three turns by a sighted keyboard player: Alt+F N, then per turn the spins,
    # holds, Alt+S, Downs and Return; the blind player's extra keys are only the reader's.
    sighted = 2 + (3 + 3 + 3) + (2 + 1 + 4 + 1 + 1 + 2) + (3 + 1 + 2 + 1)
    check("the blind game took no more game keys than the sighted one (%d)" % sighted,
          game_keys <= sighted, "%d game keys" % game_keys)


def whole_game():
    """A whole game by keys alone: each turn one spin, all five held, the first open category;
    then No to another game, and where am I names the banner that covers the dice."""
    said("the File menu's name", ["alt+f"], r"^File menu\.")
    said("the new game", ["n"], r"Status: Spin the dice\.")
    Heard().settle()
    for turn in range(1, 14):
        spin("Turn 2. Status: Spin again or Hold.")
        for n in range(1, 5):
            hold(n, True)
        said("the choice is due", ["5"], r"^Die 5 held\. Turn 0\. Status: Select a Score\.")
        said("the Score menu's name", ["alt+s"], r"^Score menu\.")
        line, _ = said("the first open category", ["Down"], r"^[A-Z][A-Za-z ]+: \d+ points?")
        category = line.split(":")[0]
        line, heard = said("the points", ["Return"], r"^%s: \d+ points?\." % re.escape(category))
        first = next(said for said in heard.lines() if not said.endswith(" "))
        check("turn %d: the result of the choice is said first" % turn, first == line,
              str(heard.lines()))
        if "Game over" not in line:
            heard.settle()
    check("the game is over after 13 turns", "Game over. Final score" in line, line)
    question = heard.wait("the question at the end", r"High Score Table|Play Again", limit=15)
    if "High Score Table" in question:
        send("a", "b", "c", "Return")
        heard.wait("the question at the end", r"Play Again", limit=15)
    heard.settle()
    said("no other game", ["Escape"], r"Quintaro", limit=10)
    Heard().settle()
    answer = unchanged("where am I at the end", ["KP_Enter"], r"Quintaro")
    check("where am I at the end names the banner, not a die", "Die" not in answer, answer)
    # The same game by a sighted keyboard player: Alt+F N, per turn Space, 1 to 5, Alt+S, Down
    # and Return, and Escape to the last question; initials when the score makes the table.
    sighted = 2 + 13 * 9 + 1 + (4 if "High Score Table" in question else 0)
    print("keys: %d game keys, %d screen reader keys; a sighted keyboard player: %d"
          % (game_keys, reader_keys, sighted))
    check("the blind game took no more game keys than the sighted one (%d)" % sighted,
          game_keys <= sighted, "%d game keys" % game_keys)


def menu_open():
    """Orca started while the File menu is open names the item chosen in it, and where am I
    finds it among the menu's items."""
    started = utterances()
    check("Orca starting in an open menu names its chosen item", "New Game." in started,
          str(started))
    answer = unchanged("where am I in the open menu", ["KP_Enter"], r"New Game")
    check("where am I counts the item among the menu's", "1 of 3" in answer, answer)


def laptop():
    heard = Heard()
    said("the new game", ["alt+f"], r"^File menu\.")
    said("the new game", ["n"], r"Status: Spin the dice\.")
    heard.settle()
    spin("Turn 2. Status: Spin again or Hold.")
    spin("Turn 3. Status: Spin again or Hold.", lagging=True)
    unchanged("where am I", ["Caps_Lock+Return"], r"Spin Dice|Die \d")
    line = unchanged("read status bar", ["Caps_Lock+slash*2"], r"Status: Spin again or Hold")
    status_line(line)


def review(when="in the middle of a game"):
    """Flat review, from its top line down to the dice, shows each die with its true face."""
    faces = truth()
    heard = Heard()
    send("Insert+KP_Home", reader=True)
    lines = []
    for _ in range(6):
        send("KP_Page_Up", reader=True)
        lines = heard.settle(0.4)
        if any("Die 1" in line for line in lines):
            break
    row = next((line for line in lines if "Die 1" in line), "")
    print("  flat review     -> %r" % row, flush=True)
    for n, face in enumerate(faces, start=1):
        check("flat review %s shows die %d as %s" % (when, n, face),
              "Die %d, %s" % (n, face) in row, row)


{"desktop": whole_turns, "laptop": laptop, "review": review, "menu": menu_open,
 "whole_game": whole_game}[layout]()
if failures:
    fail("%d checks failed" % len(failures))
print("passed")
