#include "highscores/high_scores.h"

#include "game/game_state.h"
#include "highscores/high_score_file.h"
#include "runtime/application.h"
#include "runtime/dialogs.h"
#include "runtime/modal_wait.h"
#include "controls/menu.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

HighScoreState HighScores;

namespace {

// Three characters, none of them blank or a control character, so an entry always reads back.
bool acceptableInitials(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 3 && std::none_of(characters.begin(), characters.end(), [](uint c) {
        return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control;
    });
}

// The window keeps painting while another game holds the table's lock.
bool waitForOtherGame(const std::function<bool()> &taken)
{
    return waitModally(taken, lockWaitMs);
}

} // namespace

TMenuItem *TForm1::HighScoreItem(int rank) const
{
    return BoundedArray<TMenuItem *, 1, 10>(
        { N1st1, N2nd1, N3rd1, N4th1, N5th1, N6th1, N7th1, N8th1, N9th1, N10th1 })[rank];
}

void TForm1::LoadHighScores()
{
    // Held and shown even when the file cannot give them; the next write that succeeds stores them.
    HighScores.HighScore = defaultHighScores();
    ShowHighScores();
    // Synced to disk before the window's first frame, the defaults would hold it back that long:
    // they are written once it is on the screen.
    if (const std::optional<HighScoreTable> stored = loadHighScoreFile(highScoreFilePath()))
        HighScores.HighScore = *stored;
    else if (hasShownFirstFrame())
        WriteDefaultHighScores();
    else
        HighScores.DefaultsUnwritten = true;
    ShowHighScores();
}

void TForm1::WriteDefaultHighScores()
{
    HighScores.DefaultsUnwritten = false;
    // A player coming from an earlier version keeps the table it left behind.
    HighScores.HighScore = writeDefaultHighScoreFile(
        highScoreFilePath(), waitForOtherGame, earlierHighScores().value_or(defaultHighScores()));
}

void TForm1::RecordHighScore()
{
    if (findPlace(HighScores.HighScore, Game.Score) == 0)
        return;
    const HighScoreTable before = HighScores.HighScore;
    for (;;) {
        // Asked before the file is locked, so no other game waits while this one's dialog is open.
        QString initials;
        do {
            initials = InputBox(
                tr("High Score Table."), tr("Please Enter Your Initials (ie.KLV)"), QString());
        } while (!acceptableInitials(initials));
        setName(initials);
        const std::string entry = formatEntry(initials.toStdString(), Game.Score);
        HighScores.HighScore = placeEntry(before, entry);
        HighScores.Unsaved.push_back(entry);
        try {
            WriteHighScores();
            break;
        } catch (const TableBusy &) {
            throw std::runtime_error(QT_TRANSLATE_NOOP("dispatchEvent",
                "Another Quintaro is using the high-score table; your score is kept and written "
                "with your next high score, or when you leave the game"));
        } catch (const UnencodableInitials &error) {
            // Plain ASCII fits every encoding: then an entry kept from before is what cannot go.
            if (std::all_of(initials.begin(), initials.end(), [](QChar c) { return c.unicode() < 0x80; }))
                throw;
            HighScores.Unsaved.pop_back();
            HighScores.HighScore = before;
            currentDialogs().errorBox(Application->title(),
                QCoreApplication::translate("dispatchEvent", error.what()) + QLatin1Char('.'));
        }
    }
    ShowHighScores();
}

void TForm1::WriteHighScores()
{
    HighScores.HighScore = recordInHighScoreFile(
        highScoreFilePath(), HighScores.HighScore, HighScores.Unsaved, waitForOtherGame);
    HighScores.Unsaved.clear();
}

void TForm1::WriteKeptHighScores()
{
    while (!HighScores.Unsaved.empty()) {
        try {
            WriteHighScores();
        } catch (const TableBusy &) {
            // The other game may be about to let go: the player chooses to wait on or to leave.
            if (currentDialogs().messageDialog(Application->title(),
                    tr("Another Quintaro is using the high-score table. Try again to save your new "
                       "high score? No leaves without saving it."))
                != DialogAnswer::Yes)
                return;
        } catch (const std::exception &error) {
            currentDialogs().errorBox(Application->title(),
                tr("Your new high score could not be saved: %1.")
                    .arg(QCoreApplication::translate("dispatchEvent", error.what())));
            return;
        }
    }
}

void TForm1::ShowHighScores()
{
    for (int rank = 1; rank <= 10; ++rank) {
        QString caption = QString::fromUtf8(highScoreKey(rank)) + QStringLiteral(" - ")
            + QString::fromStdString(HighScores.HighScore[rank]);
        // An ampersand in the initials is shown, not taken as a menu accelerator.
        HighScoreItem(rank)->setCaption(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}
