#include "highscores/high_scores.h"

#include "game/game_state.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/profile_file.h"
#include "platform/windows_directory.h"
#include "ui/Unit1.h"

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <system_error>

HighScoreState HighScores;

namespace {

constexpr const char *iniFileName = "Quintaro.Ini";
constexpr const char *section = "High Score";

std::filesystem::path iniFile()
{
    return WindowsDirectory() / iniFileName;
}

void writeEntry(int rank, const std::string &entry)
{
    if (!WritePrivateProfileStringA(section, HighScoreKey(rank), entry, iniFile()))
        throw std::runtime_error(std::string("Unable to write to ") + iniFileName);
}

// Three characters, none of them blank or a control character, so an entry always reads back.
bool acceptableInitials(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 3 && std::none_of(characters.begin(), characters.end(), [](uint c) {
        return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control;
    });
}

} // namespace

TMenuItem *TForm1::HighScoreItem(int rank) const
{
    return BoundedArray<TMenuItem *, 1, 10>(
        { N1st1, N2nd1, N3rd1, N4th1, N5th1, N6th1, N7th1, N8th1, N9th1, N10th1 })[rank];
}

void TForm1::LoadHighScores()
{
    std::error_code unknown;
    if (!std::filesystem::exists(iniFile(), unknown))
        WriteDefaultHighScores();
    for (int rank = 1; rank <= 10; ++rank)
        HighScores.HighScore[rank]
            = GetPrivateProfileStringA(section, HighScoreKey(rank), "", iniFile());
    ShowHighScores();
}

void TForm1::WriteDefaultHighScores()
{
    for (int rank = 1; rank <= 10; ++rank)
        writeEntry(rank, DefaultHighScores()[rank]);
}

void TForm1::RecordHighScore()
{
    const int place = FindPlace(HighScores.HighScore, Game.Score);
    if (place == 0)
        return;
    MakeRoom(HighScores.HighScore, place);
    QString initials;
    do {
        initials = InputBox(QStringLiteral("High Score Table."),
            QStringLiteral("Please Enter Your Initials (ie.KLV)"), QString());
    } while (!acceptableInitials(initials));
    setName(initials);
    HighScores.HighScore[place] = FormatEntry(initials.toStdString(), Game.Score);
    WriteHighScores();
    ShowHighScores();
}

void TForm1::WriteHighScores()
{
    for (int rank = 1; rank <= 10; ++rank)
        writeEntry(rank, HighScores.HighScore[rank]);
}

void TForm1::ShowHighScores()
{
    for (int rank = 1; rank <= 10; ++rank) {
        QString caption = QString::fromUtf8(HighScoreKey(rank)) + QStringLiteral(" - ")
            + QString::fromStdString(HighScores.HighScore[rank]);
        // An ampersand in the initials is shown, not taken as a menu accelerator.
        HighScoreItem(rank)->setCaption(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
}
