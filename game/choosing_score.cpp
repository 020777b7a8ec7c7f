/*
 * Turns a choice from the Score menu into points and the next turn. Each category item except
 * Quintaro goes through CloseCategory. It scores the shown faces through the category table, marks
 * the category used, starts a fresh turn and then checks whether the game has ended. Quintaro has
 * its own handler, because five of a kind scores it without closing it. When the game ends,
 * CheckGameOver withdraws the advice, records the score and asks whether to play again.
 */
#include "game/game_state.h"
#include "game/categories.h"
#include "game/scoring.h"
#include "runtime/dialogs.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"
#include "ui/status_panels.h"

namespace {

// Whether every category is closed but the one left open; 0 leaves none open.
bool everyCategoryUsedBut(int leftOpen)
{
    for (const CategoryRow &category : categories) {
        if (category.id != leftOpen && !Game.Used[category.id])
            return false;
    }
    return true;
}

bool everyCategoryUsed()
{
    return everyCategoryUsedBut(0);
}

} // namespace

Faces TForm1::ShownFaces() const
{
    return { Dice1->value(), Dice2->value(), Dice3->value(), Dice4->value(), Dice5->value() };
}

void TForm1::Ones1Click()
{
    CloseCategory(Ones);
}

void TForm1::Twos1Click()
{
    CloseCategory(Twos);
}

void TForm1::Threes1Click()
{
    CloseCategory(Threes);
}

void TForm1::Fours1Click()
{
    CloseCategory(Fours);
}

void TForm1::Fives1Click()
{
    CloseCategory(Fives);
}

void TForm1::Sixes1Click()
{
    CloseCategory(Sixes);
}

void TForm1::Chance1Click()
{
    CloseCategory(Chance);
}

void TForm1::TwoPair1Click()
{
    CloseCategory(TwoPair);
}

void TForm1::FullHouse1Click()
{
    CloseCategory(FullHouse);
}

void TForm1::FourofaKind1Click()
{
    CloseCategory(FourofaKind);
}

void TForm1::LowStraight1Click()
{
    CloseCategory(LowStraight);
}

void TForm1::HighStraight1Click()
{
    CloseCategory(HighStraight);
}

void TForm1::Quintaro1Click()
{
    NoteChoice(Quintaro);
    const bool fiveOfAKind = isQuintaro(ShownFaces());
    const bool othersClosed = everyCategoryUsedBut(Quintaro);
    if (fiveOfAKind) {
        // Scored, but left open: the next one is worth more.
        const int points = ChosenPoints(Quintaro);
        Game.Score += points;
        narrator->pointsScored(Quintaro1->caption(), points, Game.Score);
        // This is advanced only after scoring, so these points use the value that was shown when
        // the choice was made.
        Game.QuintaroValue = nextQuintaroValue(Game.QuintaroValue);
        ShowScore(QString::number(Game.Score));
        ShowQuintaroValue(Game.QuintaroValue);
        StartNextTurn();
    } else if (othersClosed) {
        narrator->pointsScored(Quintaro1->caption(), 0, Game.Score);
        // A closed category is never choosable; left enabled, it could record this game twice.
        Quintaro1->setEnabled(false);
        Game.Used[Quintaro] = true;
        CheckGameOver();
    } else {
        narrator->pointsScored(Quintaro1->caption(), 0, Game.Score);
        StartNextTurn();
        // Unlike a five of a kind, a zero Quintaro closes the category for the rest of the game.
        Quintaro1->setChecked(true);
        Quintaro1->setEnabled(false);
        Game.Used[Quintaro] = true;
    }
}

void TForm1::CloseCategory(int category)
{
    NoteChoice(category);
    ScoreItem(category)->setChecked(true);
    const int points = ChosenPoints(category);
    Game.Score += points;
    narrator->pointsScored(ScoreItem(category)->caption(), points, Game.Score);
    // This is marked used before CheckGameOver, which ends the game only once every category, this
    // one included, is used.
    Game.Used[category] = true;
    ShowScore(QString::number(Game.Score));
    StartNextTurn();
    CheckGameOver();
}

int TForm1::ChosenPoints(int category)
{
    // Only pattern rules read Game.Sorted; the other rules score ShownFaces alone, so sorting is
    // skipped for them.
    if (rowOfCategory(category).pattern)
        SortDice();
    return pointsFor(category, ShownFaces(), Game.Sorted, Game.QuintaroValue);
}

void TForm1::StartNextTurn()
{
    // With the holds cleared, the score items disabled and Spin enabled, the new turn can only
    // begin with a spin.
    WithdrawAdvice();
    Game.Turn = 1;
    ShowTurn(Game.Turn);
    ShowStatus(StatusMessage::SpinTheDice);
    SetScoreItemsEnabled(false);
    ClearHolds();
    SetSpinEnabled(true);
}

void TForm1::CheckGameOver()
{
    // This runs after every category closes, so the game ends on whichever category closes last.
    if (!everyCategoryUsed())
        return;
    // A zero Quintaro that ends the game starts no turn that would have withdrawn the advice.
    WithdrawAdvice();
    narrator->gameOver(Game.Score);
    ShowBanner();
    RecordHighScore();
    const DialogAnswer answer = MessageDlg(tr("Do You Wish To Play Again %1 ?").arg(name()));
    // Any answer other than Yes or No leaves the ended game's board as it is.
    if (answer == DialogAnswer::Yes) {
        StartNewGame();
    } else if (answer == DialogAnswer::No) {
        // The banner covers the dice: what keeps the focus is what a sighted player sees.
        Panel7->setFocus(Qt::OtherFocusReason);
        score->setEnabled(false);
        SetSpinEnabled(false);
        ShowScore(QStringLiteral("000"));
        ShowTurn(0);
        ShowQuintaroValue(firstQuintaroValue);
        ShowStatus(StatusMessage::NoGameActive);
        Game.Score = 0;
    }
}
