#include "game/game_state.h"
#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// What the keys can change: the spin counter, the holds, the status and whether Spin is on.
struct Snapshot {
    int turn;
    QString held;
    QString status;
    bool spin;

    bool operator==(const Snapshot &) const = default;
};

void PrintTo(const Snapshot &s, std::ostream *out)
{
    *out << "{turn " << s.turn << ", held " << s.held.toStdString() << ", \""
         << s.status.toStdString() << "\", spin " << (s.spin ? "on" : "off") << "}";
}

enum class State {
    NoGame,
    Ready,
    Spinning,
    BetweenSpins,
    Choosing,
    AllHeld,
    ScoreMenuOpen,
    AboutBoxOpen,
    PlayAgainQuestionOpen,
    NoGameAfterAGame,
};

const char *stateName(State state)
{
    switch (state) {
    case State::NoGame:
        return "no game";
    case State::Ready:
        return "ready";
    case State::Spinning:
        return "spinning";
    case State::BetweenSpins:
        return "between spins";
    case State::Choosing:
        return "choosing after the third spin";
    case State::AllHeld:
        return "choosing with all five held";
    case State::ScoreMenuOpen:
        return "Score menu open";
    case State::AboutBoxOpen:
        return "About box open between spins";
    case State::PlayAgainQuestionOpen:
        return "play-again question open";
    case State::NoGameAfterAGame:
        return "no game after a finished game";
    }
    return "?";
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

const Key space { Qt::Key_Space, Qt::NoModifier, "Space" };
const Key returnKey { Qt::Key_Return, Qt::NoModifier, "Return" };
const Key keypadEnter { Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter" };

Key digit(int n, bool keypad = false)
{
    static const char *const names[] = { "0", "1", "2", "3", "4", "5", "6" };
    static const char *const keypadNames[]
        = { "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5", "keypad 6" };
    return { static_cast<Qt::Key>(Qt::Key_0 + n), keypad ? Qt::KeypadModifier : Qt::NoModifier,
        keypad ? keypadNames[n] : names[n] };
}

class Keyboard : public FormTest {
protected:
    Snapshot snapshot() const
    {
        QString held;
        for (int n = 1; n <= 5; ++n)
            held += Game.Held[n] ? QLatin1Char('x') : QLatin1Char('-');
        return { Game.Turn, held, status(), form->spin->isEnabled() };
    }

    // Presses the key as the window system delivers it to the main window.
    void press(const Key &key)
    {
        QTest::keyClick(form->windowHandle(), key.key, key.modifiers);
        QApplication::processEvents();
    }

    // Runs the step while a real modal dialog stands over the window, as the game's questions do.
    void underModalDialog(const std::function<void()> &step)
    {
        QDialog dialog(form.get());
        dialog.setModal(true);
        dialog.show();
        QApplication::processEvents();
        step();
        dialog.reject();
    }

    void spinThrice()
    {
        spinAndSettle();
        spinAndSettle();
        spinAndSettle();
    }

    // Brings the game into the state, presses the key there and returns the state just before
    // and just after the press.
    std::pair<Snapshot, Snapshot> pressIn(State state, const Key &key)
    {
        std::optional<std::pair<Snapshot, Snapshot>> seen;
        const auto pressNow = [&] {
            const Snapshot before = snapshot();
            press(key);
            seen = { before, snapshot() };
        };
        switch (state) {
        case State::NoGame:
            pressNow();
            break;
        case State::Ready:
            newGame();
            pressNow();
            break;
        case State::Spinning:
            newGame();
            click(form->spin);
            pressNow();
            break;
        case State::BetweenSpins:
            newGame();
            spinAndSettle();
            pressNow();
            break;
        case State::Choosing:
            newGame();
            spinThrice();
            pressNow();
            break;
        case State::AllHeld:
            newGame();
            spinAndSettle();
            holdAll();
            pressNow();
            break;
        case State::ScoreMenuOpen:
            newGame();
            spinAndSettle();
            holdAll();
            QTest::mousePress(form->score, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(form->PopupScore->isVisible());
            pressNow();
            form->PopupScore->hide();
            break;
        case State::AboutBoxOpen:
            newGame();
            spinAndSettle();
            dialogs.expect(
                { ScriptedDialogs::Kind::AboutBox, {}, {}, [&] { underModalDialog(pressNow); } });
            click(form->about);
            break;
        case State::PlayAgainQuestionOpen:
            dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {},
                [&] { underModalDialog(pressNow); } });
            endGameWithScore(0);
            break;
        case State::NoGameAfterAGame:
            dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
            endGameWithScore(0);
            pressNow();
            break;
        }
        EXPECT_TRUE(seen.has_value()) << "the key was never pressed";
        return seen.value_or(std::pair { snapshot(), snapshot() });
    }
};

struct Row {
    State state;
    Key key;
    // Empty when the key must change nothing.
    std::optional<Snapshot> after;
};

const Snapshot spinning { 2, "-----", "Spinning", false };

const Row rows[] = {
    { State::NoGame, space, {} },
    { State::NoGame, returnKey, {} },
    { State::NoGame, digit(1), {} },
    { State::Ready, space, spinning },
    { State::Ready, returnKey, spinning },
    { State::Ready, keypadEnter, spinning },
    { State::Ready, digit(1), {} },
    { State::Spinning, space, {} },
    { State::Spinning, digit(2), Snapshot { 2, "-x---", "Spin again or Hold", true } },
    { State::Spinning, digit(2, true), Snapshot { 2, "-x---", "Spin again or Hold", true } },
    { State::BetweenSpins, space, Snapshot { 3, "-----", "Spinning", false } },
    { State::BetweenSpins, digit(5), Snapshot { 2, "----x", "Spin again or Hold", true } },
    { State::BetweenSpins, digit(1, true), Snapshot { 2, "x----", "Spin again or Hold", true } },
    { State::BetweenSpins, digit(6), {} },
    { State::BetweenSpins, digit(0, true), {} },
    { State::Choosing, space, {} },
    { State::Choosing, returnKey, {} },
    { State::Choosing, digit(4), Snapshot { 4, "---x-", "Select a Score", false } },
    { State::AllHeld, space, {} },
    { State::AllHeld, digit(3), Snapshot { 2, "xx-xx", "Spin again or Hold", true } },
    { State::ScoreMenuOpen, space, {} },
    { State::ScoreMenuOpen, digit(3), {} },
    { State::AboutBoxOpen, space, {} },
    { State::AboutBoxOpen, digit(1), {} },
    { State::PlayAgainQuestionOpen, space, {} },
    { State::PlayAgainQuestionOpen, digit(1), {} },
    { State::NoGameAfterAGame, space, {} },
    { State::NoGameAfterAGame, digit(1), {} },
};

} // namespace

// Space, Return and keypad Enter press Spin and the digits click their dice, in every state of a
// turn, by the same rules as the mouse; under a dialog or a menu, or with the banner over the
// dice, they do nothing to the game.
TEST_F(Keyboard, keysClickSpinAndTheDiceByTheMouseRules)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key.name) + " while " + stateName(row.state));
        restart();
        const auto [before, after] = pressIn(row.state, row.key);
        EXPECT_EQ(after, row.after.value_or(before));
        EXPECT_EQ(form->spin->isEnabled(), drawnRaised(*form->spin));
    }
}

// Tab and the arrows walk Spin and the dice in order; only a focus that keys gave shows its
// mark, so clicking a die leaves the window as the mouse player knows it. A closed menu hands
// the focus back to the window, to Spin.
TEST_F(Keyboard, tabAndArrowsReachTheDiceAndSpinAndOnlyKeysShowAFocusMark)
{
    newGame();
    EXPECT_EQ(QApplication::focusWidget(), form->spin);
    spinAndSettle();
    const QImage unmarked = form->Dice3->grab().toImage();
    click(form->Dice3);
    click(form->Dice3);
    EXPECT_FALSE(form->Dice3->hasFocus()) << "a click gives no focus";
    EXPECT_EQ(form->Dice3->grab().toImage(), unmarked);

    const QImage first = form->Dice1->grab().toImage();
    form->Dice1->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(form->Dice1->hasFocus());
    EXPECT_EQ(form->Dice1->grab().toImage(), first) << "a focus that keys did not give shows no mark";
    const std::pair<Key, QWidget *> walk[] = {
        { { Qt::Key_Tab, Qt::NoModifier, "Tab" }, form->Dice2 },
        { { Qt::Key_Right, Qt::NoModifier, "Right" }, form->Dice3 },
        { { Qt::Key_Tab, Qt::NoModifier, "Tab" }, form->Dice4 },
        { { Qt::Key_Tab, Qt::NoModifier, "Tab" }, form->Dice5 },
        { { Qt::Key_Tab, Qt::NoModifier, "Tab" }, form->spin },
        { { Qt::Key_Left, Qt::NoModifier, "Left" }, form->Dice5 },
    };
    for (const auto &[key, reached] : walk) {
        SCOPED_TRACE(key.name);
        press(key);
        EXPECT_EQ(QApplication::focusWidget(), reached);
    }
    form->Dice3->setFocus(Qt::TabFocusReason);
    EXPECT_NE(form->Dice3->grab().toImage(), unmarked) << "a focus by keys is marked";
    EXPECT_EQ(snapshot().held, QString("-----")) << "walking the focus holds nothing";
}

// Qt hands the focus on from a control it disables as a Tab press would; the control that gets
// it shows a mark only if the disabled one showed one. So a mouse player's spin marks no die, and
// a keyboard player's spin keeps a visible focus.
TEST_F(Keyboard, aFocusHandedOnFromTheDisabledSpinKeepsItsMarkOrItsLackOfOne)
{
    const auto markedDice = [&] {
        QString marked;
        for (TRxDice *die : diceOf(*form)) {
            const QImage drawn = die->grab().toImage();
            die->clearFocus();
            marked += drawn != die->grab().toImage() ? 'M' : '-';
        }
        return marked;
    };
    newGame();
    ASSERT_EQ(QApplication::focusWidget(), form->spin);
    spinAndSettle();
    EXPECT_EQ(markedDice(), QString("-----")) << "a spin by the mouse";

    newGame();
    form->spin->clearFocus();
    form->spin->setFocus(Qt::TabFocusReason);
    press({ Qt::Key_Space, Qt::NoModifier, "Space" });
    clock.advance(1000 + 40);
    EXPECT_EQ(markedDice(), QString("M----")) << "a spin by the keys";
}
