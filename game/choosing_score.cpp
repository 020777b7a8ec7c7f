#include "game/game_state.h"
#include "game/scoring.h"
#include "controls/accessibility.h"
#include "runtime/dialogs.h"
#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"
#include "ui/status_panels.h"

namespace {

bool allUsed(int lastCategory)
{
    for (int category = Ones; category <= lastCategory; ++category) {
        if (!Game.Used[category])
            return false;
    }
    return true;
}

// The total is said even when the points leave it as it was.
void announcePoints(const TMenuItem *item, int points)
{
    announce(TForm1::tr("%1: %n points", "what choosing the category added", points)
                 .arg(item->caption()));
    announce(TForm1::tr("Score %1").arg(Game.Score));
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
    SortDice();
    CloseCategory(TwoPair);
}

void TForm1::FullHouse1Click()
{
    SortDice();
    CloseCategory(FullHouse);
}

void TForm1::FourofaKind1Click()
{
    SortDice();
    CloseCategory(FourofaKind);
}

void TForm1::LowStraight1Click()
{
    SortDice();
    CloseCategory(LowStraight);
}

void TForm1::HighStraight1Click()
{
    SortDice();
    CloseCategory(HighStraight);
}

void TForm1::Quintaro1Click()
{
    NoteChoice(Quintaro);
    const bool fiveOfAKind = isQuintaro(ShownFaces());
    const bool othersClosed = allUsed(HighStraight);
    if (fiveOfAKind) {
        // Scored, but left open: the next one is worth more.
        const int points = pointsFor(Quintaro, ShownFaces(), Game.QuintaroValue);
        Game.Score += points;
        announcePoints(Quintaro1, points);
        Game.QuintaroValue = nextQuintaroValue(Game.QuintaroValue);
        ShowScore(QString::number(Game.Score));
        ShowQuintaroValue(Game.QuintaroValue);
        StartNextTurn();
    } else if (othersClosed) {
        announcePoints(Quintaro1, 0);
        // A closed category is never choosable; left enabled, it could record this game twice.
        Quintaro1->setEnabled(false);
        Game.Used[Quintaro] = true;
        CheckGameOver();
    } else {
        announcePoints(Quintaro1, 0);
        StartNextTurn();
        Quintaro1->setChecked(true);
        Quintaro1->setEnabled(false);
        Game.Used[Quintaro] = true;
    }
}

void TForm1::CloseCategory(int category)
{
    NoteChoice(category);
    ScoreItem(category)->setChecked(true);
    const int points = pointsFor(category, ShownFaces(), Game.QuintaroValue);
    Game.Score += points;
    announcePoints(ScoreItem(category), points);
    Game.Used[category] = true;
    ShowScore(QString::number(Game.Score));
    StartNextTurn();
    CheckGameOver();
}

void TForm1::StartNextTurn()
{
    Game.Turn = 1;
    ShowTurn(Game.Turn);
    ShowStatus(StatusMessage::SpinTheDice);
    SetScoreItemsEnabled(false);
    ClearHolds();
    SetSpinEnabled(true);
}

void TForm1::CheckGameOver()
{
    if (!allUsed(Quintaro))
        return;
    announce(tr("Game over. Final score %1").arg(Game.Score));
    ShowBanner();
    RecordHighScore();
    const DialogAnswer answer = MessageDlg(tr("Do You Wish To Play Again %1 ?").arg(name()));
    if (answer == DialogAnswer::Yes) {
        StartNewGame();
    } else if (answer == DialogAnswer::No) {
        score->setEnabled(false);
        SetSpinEnabled(false);
        ShowScore(QStringLiteral("000"));
        ShowTurn(0);
        ShowQuintaroValue(firstQuintaroValue);
        ShowStatus(StatusMessage::NoGameActive);
        Game.Score = 0;
    }
}
