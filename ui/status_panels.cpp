/*
 * Puts the game's state into the status bar. Each Show method writes one value into the panel its
 * StatusPanelIndex names, and ShowStatus passes its message through StatusText so the panel shows
 * translated text.
 */
#include "ui/status_panels.h"

#include "controls/status_bar.h"
#include "ui/Unit1.h"

QString TForm1::StatusText(StatusMessage message)
{
    switch (message) {
    case StatusMessage::NoGameActive:
        return tr("No Game Active");
    case StatusMessage::SpinTheDice:
        return tr("Spin the dice");
    case StatusMessage::Spinning:
        return tr("Spinning");
    case StatusMessage::SpinAgainOrHold:
        return tr("Spin again or Hold");
    case StatusMessage::SelectAScore:
        return tr("Select a Score");
    }
    // Reached only for a value outside the enum's named ones, which leaves the panel empty.
    return {};
}

void TForm1::ShowScore(const QString &text)
{
    StatusBar1->Panels[ScorePanel]->setText(text);
}

void TForm1::ShowTurn(int turn)
{
    StatusBar1->Panels[TurnPanel]->setText(QString::number(turn));
}

void TForm1::ShowQuintaroValue(int value)
{
    StatusBar1->Panels[QuintaroValuePanel]->setText(QString::number(value));
}

void TForm1::ShowStatus(StatusMessage message)
{
    StatusBar1->Panels[StatusMessagePanel]->setText(StatusText(message));
}
