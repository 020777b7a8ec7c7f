/*
 * Handles the main form's lifecycle. Activation clears the name, disables the score control and
 * Spin Dice, and loads the high-score table. The first shown frame writes the default scores where
 * none were written. Each way out that goes ahead writes the kept scores first.
 */
#include "highscores/high_scores.h"
#include "runtime/application.h"
#include "runtime/dialogs.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"

void TForm1::FormActivate()
{
    setName(QString());
    score->setEnabled(false);
    SetSpinEnabled(false);
    LoadHighScores();
}

void TForm1::FormFirstFrameShown()
{
    // Defaults are written only once the first frame is on screen, and the fresh table is then
    // shown to the player.
    if (HighScores.DefaultsUnwritten) {
        WriteDefaultHighScores();
        ShowHighScores();
    }
}

void TForm1::aboutClick()
{
    currentDialogs().aboutBox(tr("About Quintaro"),
        tr("Quintaro %1\n\nA dice game for one player: five dice, three spins a "
           "turn, thirteen ways to score.\n\nCopyright © 2026 The Quintaro developers\n"
           "Released under the MIT licence.")
            .arg(QStringLiteral(QUINTARO_VERSION)));
}

void TForm1::Exit1Click()
{
    if (MessageDlg(tr("Are You Sure You Want To Exit The Game")) == DialogAnswer::Yes) {
        WriteKeptHighScores();
        Application->Terminate();
    }
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    // Only an explicit No keeps the window open; any other answer lets the close go ahead once the
    // kept scores are written.
    if (MessageDlg(tr("Are You Sure You Want To Exit The Game")) == DialogAnswer::No)
        CanClose = false;
    else
        WriteKeptHighScores();
}

void TForm1::SessionEnd()
{
    // The player has already left: only what was kept remains to write, and nothing is asked.
    WriteKeptHighScores();
}
