#include "game/game_state.h"
#include "game/scoring.h"
#include "controls/accessibility.h"
#include "runtime/dialogs.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "runtime/timer.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"
#include "ui/status_panels.h"

#include <algorithm>

void TForm1::NewGame1Click()
{
    if (Game.Score > 0
        && MessageBoxA(this, tr("You Wish To End The Current Game!"), tr("Confirm New Game"))
            != DialogAnswer::Ok)
        return;
    StartNewGame();
}

void TForm1::StartNewGame()
{
    StartReview();
    for (int n = 1; n <= 5; ++n)
        Die(n)->setEnabled(true);
    ClearHolds();
    Game.QuintaroValue = firstQuintaroValue;
    Game.Score = 0;
    Game.Turn = 1;
    SetSpinEnabled(true);
    score->setEnabled(true);
    ShowTurn(Game.Turn);
    ShowQuintaroValue(Game.QuintaroValue);
    ShowScore(QString::number(Game.Score));
    ShowStatus(StatusMessage::SpinTheDice);
    Game.Used.fill(false);
    SetScoreItemsEnabled(false);
    UncheckScoreItems();
    HideBanner();
}

void TForm1::spinClick()
{
    NoteSpin();
    SetSpinEnabled(false);
    for (int n = 1; n <= 5; ++n) {
        if (!Game.Held[n])
            Die(n)->setRotate(true);
    }
    ShowStatus(StatusMessage::Spinning);
    Timer1->setEnabled(true);
    ++Game.Turn;
}

void TForm1::Timer1Timer()
{
    Timer1->setEnabled(false);
    for (int n = 1; n <= 5; ++n)
        Die(n)->setRotate(false);
    ShowStatus(StatusMessage::SpinAgainOrHold);
    if (Game.Turn >= 4) {
        ShowStatus(StatusMessage::SelectAScore);
        SetSpinEnabled(false);
        ShowTurn(0);
        SetScoreItemsEnabled(true);
    } else {
        ShowTurn(Game.Turn);
        SetSpinEnabled(true);
    }
}

void TForm1::Dice1Click()
{
    ToggleHold(1);
}

void TForm1::Dice2Click()
{
    ToggleHold(2);
}

void TForm1::Dice3Click()
{
    ToggleHold(3);
}

void TForm1::Dice4Click()
{
    ToggleHold(4);
}

void TForm1::Dice5Click()
{
    ToggleHold(5);
}

void TForm1::ToggleHold(int n)
{
    // Nothing may be held before the turn's first spin.
    if (Game.Turn > 1) {
        Game.Held[n] = !Game.Held[n];
        HeldLabel(n)->setVisible(Game.Held[n]);
        announce(Game.Held[n] ? tr("Die %1 held").arg(n) : tr("Die %1 released").arg(n));
    }
    HoldChanged();
}

void TForm1::HoldChanged()
{
    ShowStatus(Game.Turn == 1 ? StatusMessage::SpinTheDice : StatusMessage::SpinAgainOrHold);
    ShowTurn(Game.Turn);
    SetScoreItemsEnabled(false);
    if (Game.Turn == 4) {
        ShowTurn(0);
        ShowStatus(StatusMessage::SelectAScore);
        SetScoreItemsEnabled(true);
    }
    if (Game.Turn <= 3)
        SetSpinEnabled(true);
    if (std::all_of(Game.Held.begin(), Game.Held.end(), [](bool held) { return held; })) {
        SetSpinEnabled(false);
        ShowStatus(StatusMessage::SelectAScore);
        ShowTurn(0);
        SetScoreItemsEnabled(true);
    }
}
