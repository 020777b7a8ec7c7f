#include "game/game_state.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "ui/status_panels.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"
#include "tests/move_recorder.h"

#include <QEvent>

#include <numeric>

#include <vector>

namespace {

using TurnFlow = FormTest;

const QStringList allCategories { "Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Chance",
    "Two Pair", "Full House", "Four of a Kind", "Low Straight", "High Straight", "Quintaro" };

} // namespace

// A new game enables the dice and Spin, resets the panels and slides the banner away one pixel
// at a time, repainting as it goes.
TEST_F(TurnFlow, newGameGetsReadyAndSlidesTheBannerAway)
{
    MoveRecorder banner(form->Panel7);
    MoveRecorder diceArea(form->Panel1);
    newGame();

    EXPECT_TRUE(dialogs.asked().empty()) << "no points yet, so nothing to confirm";
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(form->score->isEnabled());
    for (TRxDice *die : diceOf(*form))
        EXPECT_TRUE(die->isEnabled());
    EXPECT_EQ(status(), "Spin the dice");
    EXPECT_EQ(turnPanel(), "1");
    EXPECT_EQ(form->StatusBar1->Panels[ScorePanel]->text(), "0");
    EXPECT_EQ(form->StatusBar1->Panels[QuintaroValuePanel]->text(), "50");
    EXPECT_TRUE(enabledScoreItems().isEmpty());
    EXPECT_EQ(Game.QuintaroValue, 50);

    std::vector<int> expected(85);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(banner.tops, expected);
    EXPECT_GE(diceArea.paints, 85);

    banner.tops.clear();
    newGame();
    EXPECT_TRUE(banner.tops.empty()) << "a banner already away does not move again";
}

// With points on the board New Game asks first; Cancel keeps the game, OK starts a new one.
TEST_F(TurnFlow, newGameWithPointsAsksBeforeEndingTheGame)
{
    newGame();
    spinAndSettle();
    Game.Score = 12;

    dialogs.expect({ ScriptedDialogs::Kind::MessageBox, DialogAnswer::Cancel, {}, {} });
    newGame();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "Confirm New Game");
    EXPECT_EQ(dialogs.asked()[0].text, "You Wish To End The Current Game!");
    EXPECT_EQ(dialogs.asked()[0].buttons, "OK|Cancel");
    EXPECT_EQ(Game.Score, 12);
    EXPECT_EQ(Game.Turn, 2);
    EXPECT_EQ(status(), "Spin again or Hold");

    dialogs.expect({ ScriptedDialogs::Kind::MessageBox, DialogAnswer::Ok, {}, {} });
    newGame();
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(status(), "Spin the dice");
}

// A spin turns the dice for one second, then allows another spin; the faces settle one die tick
// after the spin timer fires and no timer runs afterwards.
TEST_F(TurnFlow, spinTurnsTheDiceForOneSecond)
{
    newGame();
    click(form->spin);
    EXPECT_EQ(status(), "Spinning");
    EXPECT_FALSE(spinAvailable());
    EXPECT_EQ(Game.Turn, 2);
    for (TRxDice *die : diceOf(*form))
        EXPECT_TRUE(die->rotate());

    clock.advance(999);
    EXPECT_EQ(status(), "Spinning");
    clock.advance(1);
    EXPECT_EQ(status(), "Spin again or Hold");
    EXPECT_EQ(turnPanel(), "2");
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(enabledScoreItems().isEmpty());

    clock.advance(40);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

// After the third spin no spin is left and the open categories can be chosen; used ones stay off.
TEST_F(TurnFlow, thirdSpinOpensTheCategoriesNotYetUsed)
{
    newGame();
    Game.Used[Ones] = true;
    Game.Used[Chance] = true;
    spinAndSettle();
    spinAndSettle();
    EXPECT_EQ(turnPanel(), "3");
    EXPECT_TRUE(enabledScoreItems().isEmpty());
    spinAndSettle();

    EXPECT_EQ(status(), "Select a Score");
    EXPECT_EQ(turnPanel(), "0");
    EXPECT_FALSE(spinAvailable());
    QStringList open = allCategories;
    open.removeAll("Ones");
    open.removeAll("Chance");
    EXPECT_EQ(enabledScoreItems(), open);
}

// Before the first spin of a turn a click on a die holds nothing.
TEST_F(TurnFlow, clickBeforeTheFirstSpinHoldsNothing)
{
    newGame();
    click(form->Dice3);
    EXPECT_FALSE(Game.Held[3]);
    EXPECT_FALSE(form->Panel4->isVisible());
    EXPECT_EQ(status(), "Spin the dice");
    EXPECT_EQ(turnPanel(), "1");
    EXPECT_TRUE(spinAvailable());
}

// Holding all five after the first or second spin offers the score; releasing one withdraws it.
TEST_F(TurnFlow, holdingAllFiveOffersTheScoreAndReleasingOneWithdrawsIt)
{
    for (const int spins : { 1, 2 }) {
        SCOPED_TRACE(spins);
        newGame();
        for (int i = 0; i < spins; ++i)
            spinAndSettle();
        for (TRxDice *die : diceOf(*form))
            click(die);
        EXPECT_EQ(status(), "Select a Score");
        EXPECT_EQ(turnPanel(), "0");
        EXPECT_FALSE(spinAvailable());
        EXPECT_EQ(enabledScoreItems(), allCategories);

        click(form->Panel4);
        EXPECT_FALSE(Game.Held[3]) << "the Held label answers for its die";
        EXPECT_FALSE(form->Panel4->isVisible());
        EXPECT_EQ(status(), "Spin again or Hold");
        EXPECT_EQ(turnPanel(), QString::number(spins + 1));
        EXPECT_TRUE(spinAvailable());
        EXPECT_TRUE(enabledScoreItems().isEmpty());
    }
}

// After the third spin clicks still toggle holds, but the turn stays on choosing a score.
TEST_F(TurnFlow, clicksAfterTheThirdSpinKeepTheChoice)
{
    newGame();
    spinAndSettle();
    spinAndSettle();
    spinAndSettle();
    click(form->Dice2);
    EXPECT_TRUE(Game.Held[2]);
    EXPECT_TRUE(form->Panel3->isVisible());
    click(form->Panel3);
    EXPECT_FALSE(Game.Held[2]);
    EXPECT_EQ(status(), "Select a Score");
    EXPECT_EQ(turnPanel(), "0");
    EXPECT_FALSE(spinAvailable());
    EXPECT_EQ(enabledScoreItems(), allCategories);
}

// A spin with four dice held turns only the fifth; the held ones keep their faces.
TEST_F(TurnFlow, spinWithFourHeldTurnsOnlyTheFifth)
{
    newGame();
    spinAndSettle();
    setFaces({ 2, 3, 4, 5, 1 });
    for (int held = 0; held < 4; ++held)
        click(diceOf(*form)[held]);

    click(form->spin);
    clock.advance(40);
    EXPECT_NE(form->Dice5->value(), 1) << "the free die changes at its first tick";
    clock.advance(1000);
    EXPECT_EQ(form->Dice1->value(), 2);
    EXPECT_EQ(form->Dice2->value(), 3);
    EXPECT_EQ(form->Dice3->value(), 4);
    EXPECT_EQ(form->Dice4->value(), 5);
    EXPECT_FALSE(form->Dice1->rotate());
}

// A click during a spin holds the die and offers Spin again, but that die turns on until the
// spin timer fires.
TEST_F(TurnFlow, clickWhileSpinningHoldsAndOffersSpinAgain)
{
    newGame();
    click(form->spin);
    clock.advance(300);
    click(form->Dice2);
    EXPECT_TRUE(Game.Held[2]);
    EXPECT_TRUE(form->Panel3->isVisible());
    EXPECT_EQ(status(), "Spin again or Hold");
    EXPECT_EQ(turnPanel(), "2");
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(form->Dice2->rotate());

    clock.advance(700);
    EXPECT_FALSE(form->Dice2->rotate());
    EXPECT_EQ(status(), "Spin again or Hold");
}

// Spin pressed again during a spin uses up a spin but does not restart the one-second timer.
TEST_F(TurnFlow, spinPressedAgainDuringASpinUsesUpTheExtraSpin)
{
    newGame();
    click(form->spin);
    clock.advance(500);
    click(form->Dice1);
    click(form->spin);
    EXPECT_EQ(Game.Turn, 3);

    clock.advance(500);
    EXPECT_EQ(status(), "Spin again or Hold");
    EXPECT_EQ(turnPanel(), "3");
    for (TRxDice *die : diceOf(*form))
        EXPECT_FALSE(die->rotate());
}

// New Game during a spin starts at once; the pending spin timer still stops the dice later.
TEST_F(TurnFlow, newGameDuringASpinLetsThePendingSpinFinish)
{
    newGame();
    click(form->spin);
    clock.advance(400);
    newGame();
    EXPECT_EQ(status(), "Spin the dice");
    EXPECT_EQ(turnPanel(), "1");
    EXPECT_TRUE(form->Dice1->rotate()) << "a new game does not stop the dice";

    clock.advance(600);
    EXPECT_EQ(status(), "Spin again or Hold");
    EXPECT_EQ(turnPanel(), "1");
    EXPECT_TRUE(spinAvailable());
    for (TRxDice *die : diceOf(*form))
        EXPECT_FALSE(die->rotate());
}

// A refused spin timer is reported; the dice keep turning, no spin is used, and a new game
// followed by a spin whose timer starts stops them all.
TEST_F(TurnFlow, refusedSpinTimerIsReportedAndANewGameRecovers)
{
    newGame();
    clock.refuseTimersOf(1000);
    dialogs.expect({ ScriptedDialogs::Kind::ErrorBox, {}, {}, {} });
    click(form->spin);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "Quintaro");
    EXPECT_EQ(dialogs.asked()[0].text, "Not enough timers available.");
    EXPECT_EQ(Game.Turn, 1);
    EXPECT_EQ(status(), "Spinning");
    EXPECT_FALSE(spinAvailable());
    clock.advance(2000);
    for (TRxDice *die : diceOf(*form))
        EXPECT_TRUE(die->isTicking());

    clock.refuseTimersOf(-1);
    newGame();
    EXPECT_TRUE(spinAvailable());
    spinAndSettle();
    EXPECT_EQ(clock.activeTimerCount(), 0);
    EXPECT_EQ(status(), "Spin again or Hold");
}
