#include "highscores/high_scores.h"

#include "game/game_state.h"
#include "highscores/high_score_file.h"
#include "highscores/table_work.h"
#include "runtime/application.h"
#include "runtime/dialogs.h"
#include "controls/menu.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// The file work of the window there is, which goes with it.
TableWork &tableWork(TForm1 *form)
{
    static QPointer<TableWork> work;
    if (!work || work->parent() != form)
        work = new TableWork(form);
    return *work;
}

// Takes in the table a piece of file work read or wrote, with the entries it wrote no longer kept.
void takeIn(const std::optional<HighScoreTable> &table, const std::vector<std::string> &written = {})
{
    for (const std::string &entry : written) {
        const auto kept = std::find(HighScores.Unsaved.begin(), HighScores.Unsaved.end(), entry);
        if (kept != HighScores.Unsaved.end())
            HighScores.Unsaved.erase(kept);
    }
    if (table)
        HighScores.HighScore = mergeEntries(*table, HighScores.Unsaved);
    else
        HighScores.DefaultsUnwritten = true;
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
    const std::filesystem::path file = highScoreFilePath();
    try {
        tableWork(this).run([&] {
            return TableWork::Piece { [file](const LockClaim &) { return loadHighScoreFile(file); },
                [this](const std::optional<HighScoreTable> &stored) {
                    takeIn(stored);
                    ShowHighScores();
                } };
        });
    } catch (const TableBusy &) {
        // A disk too slow to give the table in time: it is shown once it has, and nothing was
        // lost to tell the player about.
        return;
    }
    // Synced to disk before the window's first frame, the defaults would hold it back that long:
    // they are written once it is on the screen.
    if (HighScores.DefaultsUnwritten && hasShownFirstFrame())
        WriteDefaultHighScores();
}

void TForm1::WriteDefaultHighScores()
{
    HighScores.DefaultsUnwritten = false;
    const std::filesystem::path file = highScoreFilePath();
    tableWork(this).run([&] {
        return TableWork::Piece { [file](const LockClaim &claim) -> std::optional<HighScoreTable> {
                                     // A player coming from an earlier version keeps the table
                                     // it left behind.
                                     return writeDefaultHighScoreFile(file, claim,
                                         earlierHighScores().value_or(defaultHighScores()));
                                 },
            [this](const std::optional<HighScoreTable> &written) {
                takeIn(written);
                ShowHighScores();
            } };
    });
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
    const std::filesystem::path file = highScoreFilePath();
    // The entries are taken once the piece before has handed back what it wrote.
    tableWork(this).run([&] {
        const std::vector<std::string> entries = HighScores.Unsaved;
        if (entries.empty())
            return TableWork::Piece {};
        return TableWork::Piece { [file, shown = HighScores.HighScore, entries](
                                     const LockClaim &claim) -> std::optional<HighScoreTable> {
                                     return recordInHighScoreFile(file, shown, entries, claim);
                                 },
            [this, entries](const std::optional<HighScoreTable> &written) {
                takeIn(written, entries);
                ShowHighScores();
            } };
    });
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
