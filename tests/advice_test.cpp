#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "game/game_state.h"
#include "tests/form_fixture.h"
#include "ui/status_panels.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <utility>

namespace {

// Everything a key could change in the game and the window, apart from the tooltip.
struct Snapshot {
    int score;
    int turn;
    int quintaroValue;
    BoundedArray<bool, 1, 5> held;
    BoundedArray<bool, 1, categoryCount> used;
    QStringList panels;
    QStringList enabledItems;
    bool spin;
    QImage look;

    bool operator==(const Snapshot &) const = default;
};

class Advice : public FormTest {
protected:
    Snapshot snapshot() const
    {
        QStringList panels;
        for (int panel : { ScorePanel, TurnPanel, QuintaroValuePanel, StatusMessagePanel })
            panels << form->StatusBar1->Panels[panel]->text();
        return { Game.Score, Game.Turn, Game.QuintaroValue, Game.Held, Game.Used, panels,
            enabledScoreItems(), spinAvailable(), form->grab().toImage() };
    }

    // Presses the key and gives the advice that it showed.
    QString adviceOn(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QToolTip::hideText();
        QTest::keyClick(form->windowHandle(), key, modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(QToolTip::isVisible());
        return QToolTip::text();
    }

    // Leaves only the categories given open, Quintaro as told.
    void closeAllBut(std::initializer_list<int> open, bool quintaroOpen)
    {
        Game.Used.fill(true);
        for (int category : open)
            Game.Used[category] = false;
        Game.Used[Quintaro] = !quintaroOpen;
    }
};

} // namespace

// H and ? show the advice by the dice and change nothing else: no hold, no spin, no score, no
// text or look of the window, in each state of a turn.
TEST_F(Advice, keysShowTheAdviceAndChangeNothingElse)
{
    newGame();
    const auto expectShownAndNothingChanged = [&](const char *state, const char *start) {
        SCOPED_TRACE(state);
        // ? as most layouts type it, with Shift, and as a keypad or remapped key gives it.
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = { { Qt::Key_H, {} },
            { Qt::Key_Question, {} }, { Qt::Key_Question, Qt::ShiftModifier } };
        for (const auto &[key, modifiers] : keys) {
            const Snapshot before = snapshot();
            const QString advice = adviceOn(key, modifiers);
            EXPECT_TRUE(advice.startsWith(QLatin1String(start))) << advice.toStdString();
            EXPECT_TRUE(advice.contains(QLatin1String(": expected final score ")))
                << advice.toStdString();
            EXPECT_EQ(
                QAccessible::queryAccessibleInterface(form->Panel1)->text(QAccessible::Description),
                advice);
            EXPECT_TRUE(snapshot() == before) << "the key changed the game or the window";
        }
    };
    expectShownAndNothingChanged("ready", "Spin the dice");
    spinAndSettle();
    setFaces({ 1, 1, 1, 1, 1 });
    expectShownAndNothingChanged("between spins", "Choose Quintaro (50 points)");
    setFaces({ 6, 6, 6, 2, 1 });
    expectShownAndNothingChanged("between spins", "Hold the three sixes and spin");
    click(form->Dice4);
    spinAndSettle();
    spinAndSettle();
    expectShownAndNothingChanged("choosing", "Choose ");
}

// The advice names the dice to hold and the expected final score, worked out by hand where only
// one category is open: Sixes with two sixes and two spins left expects 6 x (2 + 3 x 11/36).
TEST_F(Advice, adviceNamesTheHoldOrTheChoiceWithTheExpectedFinalScore)
{
    newGame();
    spinAndSettle();
    closeAllBut({ Sixes }, false);
    Game.Score = 100;
    setFaces({ 6, 2, 6, 3, 1 });
    EXPECT_EQ(adviceOn(Qt::Key_H), "Hold the two sixes and spin: expected final score 117.5");
    setFaces({ 6, 6, 6, 6, 6 });
    EXPECT_EQ(adviceOn(Qt::Key_H), "Choose Sixes (30 points): expected final score 130.0");

    // Chance keeps a five or six with two spins left (a die then expects 4.25), a four or more
    // with one (3.5).
    closeAllBut({ Chance }, false);
    setFaces({ 6, 1, 5, 2, 6 });
    EXPECT_EQ(adviceOn(Qt::Key_Question),
        "Hold the five and the two sixes and spin: expected final score 125.5");
    spinAndSettle();
    setFaces({ 4, 6, 1, 6, 5 });
    EXPECT_EQ(adviceOn(Qt::Key_H),
        "Hold the four, the five and the two sixes and spin: expected final score 124.5");
    spinAndSettle();
    closeAllBut({ Chance }, false);
    setFaces({ 1, 3, 2, 2, 1 });
    EXPECT_EQ(adviceOn(Qt::Key_H), "Choose Chance (9 points): expected final score 109.0");
}

// Asked with no game going or while the dice spin, the key says so instead of advising.
TEST_F(Advice, noAdviceWithoutAGameOrWhileTheDiceSpin)
{
    EXPECT_EQ(adviceOn(Qt::Key_H), "No game to advise on");
    newGame();
    click(form->spin);
    EXPECT_EQ(adviceOn(Qt::Key_H), "The dice are still spinning");
    clock.advance(1040);
}

// Advice holds for the dice it was given on: the next spin, or a choice, withdraws it from the
// screen and from the dice area's description, where a reader would find it again.
TEST_F(Advice, aSpinOrAChoiceWithdrawsTheAdvice)
{
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(form->Panel1)->text(QAccessible::Description);
    };
    newGame();
    spinAndSettle();
    const QString advice = adviceOn(Qt::Key_H);
    ASSERT_EQ(description(), advice);
    spinAndSettle();
    EXPECT_FALSE(QToolTip::isVisible()) << "the spin leaves the old advice on screen";
    EXPECT_EQ(description(), "");

    adviceOn(Qt::Key_H);
    spinAndSettle();
    holdAll();
    adviceOn(Qt::Key_H);
    choose(form->score, form->Chance1);
    EXPECT_FALSE(QToolTip::isVisible()) << "the choice leaves the old advice on screen";
    EXPECT_EQ(description(), "");
}
