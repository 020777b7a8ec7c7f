/*
 * Runs the turns of a dice game. A new game resets the dice, holds, score and controls. Each spin
 * sets the unheld dice rotating and starts a timer. The timer's tick stops them and decides
 * whether another spin or a score choice comes next. Game.Turn is one more than the spins taken,
 * so after the third spin it reaches 4 and only scoring is offered. Holds can be toggled only
 * after a spin, and HoldChanged restates the spin and score controls from Turn and the held set.
 */
#include "game/game_state.h"
#include "game/categories.h"
#include "game/scoring.h"
#include "runtime/dialogs.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "runtime/timer.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"
#include "ui/status_panels.h"

#include <algorithm>

void TForm1::NewGame1Click()
{
    // Confirmation is asked only once the game has points; a game still at zero restarts without
    // asking.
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
    WithdrawAdvice();
    NoteSpin();
    SetSpinEnabled(false);
    for (int n = 1; n <= 5; ++n) {
        // Turning records which dice are in motion so DieStopped can tell when the last one rests;
        // held dice start out settled.
        Game.Turning[n] = !Game.Held[n];
        if (!Game.Held[n])
            Die(n)->setRotate(true);
    }
    ShowStatus(StatusMessage::Spinning);
    Timer1->setEnabled(true);
    // Counted after the spin starts, so Timer1Timer already sees this spin: a third spin takes
    // Turn from 3 to 4.
    ++Game.Turn;
}

void TForm1::Timer1Timer()
{
    Timer1->setEnabled(false);
    narrator->diceStopping();
    for (int n = 1; n <= 5; ++n)
        Die(n)->setRotate(false);
    ShowStatus(StatusMessage::SpinAgainOrHold);
    // With Turn at 4 three spins are used, so spinning is disabled, the turn display shows 0 and
    // only a score can be chosen.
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

// Each die turns once more after the timer stops it; the spin is over when the last one rests.
void TForm1::DieStopped(int n)
{
    Game.Turning[n] = false;
    if (std::none_of(
            Game.Turning.begin(), Game.Turning.end(), [](bool turning) { return turning; }))
        narrator->diceSettled(
            ShownFaces(), { Game.Held[1], Game.Held[2], Game.Held[3], Game.Held[4], Game.Held[5] });
}

// The first reason that holds, from the game itself to the turn.
void TForm1::KeyRefused()
{
    using Refusal = Narrator::Refusal;
    // When none of these holds, nothing is said.
    if (!score->isEnabled())
        narrator->keyRefused(Refusal::NoGame);
    else if (Timer1->isEnabled())
        narrator->keyRefused(Refusal::StillSpinning);
    else if (std::all_of(Game.Held.begin(), Game.Held.end(), [](bool held) { return held; }))
        narrator->keyRefused(Refusal::AllHeld);
    else if (Game.Turn >= 4)
        narrator->keyRefused(Refusal::NoSpinsLeft);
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
        narrator->holdChanged(n, Game.Held[n]);
    } else {
        narrator->keyRefused(Narrator::Refusal::NothingToHoldYet);
    }
    // Runs even when the hold was refused, so the controls and status are restated either way.
    HoldChanged();
}

void TForm1::HoldChanged()
{
    ShowStatus(Game.Turn == 1 ? StatusMessage::SpinTheDice : StatusMessage::SpinAgainOrHold);
    ShowTurn(Game.Turn);
    SetScoreItemsEnabled(false);
    // Turn 4 means no spins remain, so the score items replace spinning.
    if (Game.Turn == 4) {
        ShowTurn(0);
        ShowStatus(StatusMessage::SelectAScore);
        SetScoreItemsEnabled(true);
    }
    if (Game.Turn <= 3)
        SetSpinEnabled(true);
    // With every die held another spin would change nothing, so the score choice is offered even
    // before the turns run out.
    if (std::all_of(Game.Held.begin(), Game.Held.end(), [](bool held) { return held; })) {
        SetSpinEnabled(false);
        ShowStatus(StatusMessage::SelectAScore);
        ShowTurn(0);
        SetScoreItemsEnabled(true);
    }
}
