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

namespace {

using ChoosingScore = FormTest;

using Kind = ScriptedDialogs::Kind;

QString scorePanel(TForm1 &form)
{
    return form.StatusBar1->Panels[ScorePanel]->text();
}

QString valuePanel(TForm1 &form)
{
    return form.StatusBar1->Panels[QuintaroValuePanel]->text();
}

} // namespace

// A whole game by clicks: every category scored once, Quintaro twice, then the initials and the
// play-again question; each answer leaves the window in its own state.
TEST_F(ChoosingScore, wholeGameRunsToThePlayAgainQuestion)
{
    struct Turn {
        TMenuItem *TForm1::*item;
        Faces faces;
        int scoreAfter;
    };
    const Turn turns[] = {
        // The points of each turn, worked by hand, are in the comment; the score after it last.
        { &TForm1::Ones1, { 1, 1, 3, 4, 1 }, 3 }, // 3
        { &TForm1::Twos1, { 2, 2, 2, 5, 6 }, 9 }, // 6
        { &TForm1::Threes1, { 3, 3, 1, 1, 1 }, 15 }, // 6
        { &TForm1::Fours1, { 4, 4, 4, 4, 1 }, 31 }, // 16
        { &TForm1::Fives1, { 5, 1, 2, 3, 4 }, 36 }, // 5
        { &TForm1::Sixes1, { 1, 2, 3, 4, 5 }, 36 }, // 0
        { &TForm1::Chance1, { 6, 6, 6, 5, 5 }, 64 }, // 28
        { &TForm1::TwoPair1, { 3, 5, 3, 5, 3 }, 102 }, // 38: two of the three layouts hold
        { &TForm1::FullHouse1, { 5, 3, 5, 3, 3 }, 121 }, // 19
        { &TForm1::FourofaKind1, { 2, 5, 2, 2, 2 }, 134 }, // 13
        { &TForm1::LowStraight1, { 4, 4, 1, 1, 5 }, 164 }, // 30
        { &TForm1::HighStraight1, { 6, 2, 4, 4, 4 }, 194 }, // 30
        { &TForm1::Quintaro1, { 6, 6, 6, 6, 6 }, 244 }, // 50
    };
    struct Row {
        DialogAnswer given;
        QString status;
        bool spin;
        int bannerTop;
    };
    for (const Row &row : { Row { DialogAnswer::Yes, "Spin the dice", true, 85 },
             Row { DialogAnswer::No, "No Game Active", false, 1 },
             Row { DialogAnswer::None, "Select a Score", false, 1 } }) {
        SCOPED_TRACE(static_cast<int>(row.given));
        restart();
        newGame();
        for (const Turn &turn : turns) {
            TMenuItem *item = form.get()->*turn.item;
            SCOPED_TRACE(item->text().toStdString());
            scoreWith(item, turn.faces);
            EXPECT_EQ(scorePanel(*form), QString::number(turn.scoreAfter));
            EXPECT_EQ(item->isChecked(), item != form->Quintaro1);
            EXPECT_EQ(status(), "Spin the dice");
            EXPECT_EQ(turnPanel(), "1");
            EXPECT_TRUE(spinAvailable());
            EXPECT_TRUE(enabledScoreItems().isEmpty());
        }

        dialogs.clearAsked();
        dialogs.expect(typed("KLV"));
        dialogs.expect(playAgain(row.given));
        scoreWith(form->Quintaro1, { 1, 1, 1, 1, 2 });
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[1].caption, "Quintaro");
        EXPECT_EQ(dialogs.asked()[1].text, "Do You Wish To Play Again KLV ?");
        EXPECT_EQ(dialogs.asked()[1].buttons, "Yes|No");
        EXPECT_FALSE(form->Quintaro1->isChecked()) << "closed without a mark when it ends the game";

        EXPECT_EQ(status(), row.status);
        EXPECT_EQ(spinAvailable(), row.spin);
        EXPECT_EQ(form->Panel7->top(), row.bannerTop);
        if (row.given == DialogAnswer::No) {
            EXPECT_EQ(scorePanel(*form), "000");
            EXPECT_EQ(turnPanel(), "0");
            EXPECT_EQ(valuePanel(*form), "50");
            EXPECT_FALSE(form->score->isEnabled());
            EXPECT_EQ(Game.Score, 0);
        }
        if (row.given == DialogAnswer::None) {
            EXPECT_EQ(scorePanel(*form), "244") << "the finished game stays on screen";
            EXPECT_TRUE(enabledScoreItems().isEmpty())
                << "the finished game offers nothing to score";
        }
    }
}

// Quintaros rise by 50 within a game and stay open; a new game brings the value back to 50.
TEST_F(ChoosingScore, quintaroRisesWithEachOneAndResetsWithANewGame)
{
    newGame();
    scoreWith(form->Quintaro1, { 4, 4, 4, 4, 4 });
    EXPECT_EQ(scorePanel(*form), "50");
    EXPECT_EQ(valuePanel(*form), "100");
    scoreWith(form->Quintaro1, { 2, 2, 2, 2, 2 });
    EXPECT_EQ(scorePanel(*form), "150");
    EXPECT_EQ(valuePanel(*form), "150");
    EXPECT_FALSE(form->Quintaro1->isChecked());
    EXPECT_FALSE(Game.Used[Quintaro]);

    dialogs.expect({ Kind::MessageBox, DialogAnswer::Ok, {}, {} });
    newGame();
    EXPECT_EQ(valuePanel(*form), "50");
    EXPECT_EQ(Game.QuintaroValue, 50);
}

// Quintaro chosen without five of a kind while others are open closes it at 0 with a mark.
TEST_F(ChoosingScore, quintaroWithoutFiveOfAKindClosesAtZero)
{
    newGame();
    scoreWith(form->Chance1, { 6, 6, 6, 5, 5 });
    scoreWith(form->Quintaro1, { 6, 6, 6, 6, 5 });
    EXPECT_EQ(scorePanel(*form), "28");
    EXPECT_TRUE(form->Quintaro1->isChecked());
    EXPECT_FALSE(form->Quintaro1->isEnabled());
    EXPECT_EQ(status(), "Spin the dice");

    spinAndSettle();
    spinAndSettle();
    spinAndSettle();
    EXPECT_FALSE(enabledScoreItems().contains("Quintaro"));
    EXPECT_FALSE(enabledScoreItems().contains("Chance"));
    EXPECT_EQ(enabledScoreItems().size(), 11);
}

// With only Quintaro open, five of a kind keeps the game going at 50 more each time.
TEST_F(ChoosingScore, onlyQuintaroOpenGoesOnWhileFiveOfAKindKeepComing)
{
    newGame();
    for (int category = Ones; category < Quintaro; ++category)
        Game.Used[category] = true;
    for (const int expected : { 50, 150, 300 }) {
        scoreWith(form->Quintaro1, { 3, 3, 3, 3, 3 });
        EXPECT_EQ(scorePanel(*form), QString::number(expected));
    }
    EXPECT_TRUE(dialogs.asked().empty()) << "the game is not over";
}

// Sixes with no six adds nothing but closes with a mark; as the last category it ends the game,
// and closing the question with its close box leaves the finished game with Spin enabled.
TEST_F(ChoosingScore, sixesWithNoSixClosesAndCanEndTheGame)
{
    newGame();
    for (int category = Ones; category <= Quintaro; ++category)
        Game.Used[category] = category != Sixes;
    dialogs.expect(playAgain(DialogAnswer::None));
    scoreWith(form->Sixes1, { 1, 2, 3, 4, 5 });

    EXPECT_TRUE(form->Sixes1->isChecked());
    EXPECT_EQ(scorePanel(*form), "0");
    ASSERT_EQ(dialogs.asked().size(), 1u) << "no high score, so only the question";
    EXPECT_EQ(dialogs.asked()[0].text, "Do You Wish To Play Again  ?");
    EXPECT_EQ(form->Panel7->top(), 1);
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(enabledScoreItems().isEmpty());
}

// At the end the banner comes to the front and slides down over the dice one pixel at a time.
TEST_F(ChoosingScore, bannerSlidesBackOverTheDice)
{
    newGame();
    form->Dice3->raise();
    MoveRecorder recorder(form->Panel7);

    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(0);
    form->Panel7->removeEventFilter(&recorder);

    std::vector<int> expected;
    // It starts from where New Game left it, so the first of the moves, to 85, is no move at all.
    for (int top = 84; top >= 1; --top)
        expected.push_back(top);
    EXPECT_EQ(recorder.tops, expected);
    EXPECT_EQ(form->Panel1->clientArea()->children().constLast(), form->Panel7);
}
