#include "game/game_state.h"
#include "highscores/high_scores.h"
#include "platform/menu.h"
#include "platform/panel.h"
#include "platform/profile_file.h"
#include "tests/form_fixture.h"

#include <filesystem>

namespace {

using HighScoreTable_ = FormTest;
using HighScoreFile = FormTest;

using Kind = ScriptedDialogs::Kind;

const std::vector<std::string> defaults { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts",
    "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
    "iii - 120 pts", "jjj - 110 pts" };
const char *const keys[]
    = { "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th" };

std::string iniText(const std::vector<std::string> &entries)
{
    std::string text = "[High Score]\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += std::string(keys[i]) + "=" + entries[i] + "\n";
    return text;
}

QStringList captions(const std::vector<std::string> &entries)
{
    QStringList lines;
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines << QString::fromUtf8(keys[i]) + " - " + QString::fromStdString(entries[i]);
    return lines;
}

ScriptedDialogs::Answer typed(const QString &initials)
{
    return { Kind::InputBox, DialogAnswer::Ok, initials, {} };
}

ScriptedDialogs::Answer cancelled()
{
    return { Kind::InputBox, DialogAnswer::Cancel, {}, {} };
}

ScriptedDialogs::Answer playAgain(DialogAnswer given)
{
    return { Kind::MessageDialog, given, {}, {} };
}

} // namespace

// A first run writes the ten defaults before reading them and shows them in the menu.
TEST_F(HighScoreFile, firstRunWritesTheDefaultsAndShowsThem)
{
    EXPECT_EQ(readIniFile(), iniText(defaults));
    EXPECT_EQ(highScoreCaptions(), captions(defaults));
    EXPECT_EQ(highScoreCaptions().constFirst(), "1st - aaa - 200 pts");
}

// A final score takes the first place whose score it beats and pushes the rest down, the last
// one dropping out; the file is rewritten with the new line in its place.
TEST_F(HighScoreTable_, finalScoreTakesItsPlaceInTheTableAndTheFile)
{
    struct Row {
        int score;
        std::vector<std::string> after;
    };
    const Row rows[] = {
        { 200,
            { "aaa - 200 pts", "KLV - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
                "eee - 160 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
                "iii - 120 pts" } },
        { 111,
            { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts", "eee - 160 pts",
                "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts", "iii - 120 pts",
                "KLV - 111 pts" } },
        { 1050,
            { "KLV - 1050 pts", "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
                "eee - 160 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
                "iii - 120 pts" } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.score);
        std::filesystem::remove(iniFile());
        restart();
        dialogs.clearAsked();
        dialogs.expect(typed("KLV"));
        dialogs.expect(playAgain(DialogAnswer::No));
        endGameWithScore(row.score);

        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[0].caption, "High Score Table.");
        EXPECT_EQ(dialogs.asked()[0].text, "Please Enter Your Initials (ie.KLV)");
        EXPECT_EQ(readIniFile(), iniText(row.after));
        EXPECT_EQ(highScoreCaptions(), captions(row.after));
    }
}

// A score that does not beat the tenth entry asks nothing and leaves the file alone.
TEST_F(HighScoreTable_, scoreBelowTheTableAsksNoInitials)
{
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(110);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "Do You Wish To Play Again  ?");
    EXPECT_EQ(readIniFile(), iniText(defaults));
}

// A four-digit score keeps its rank by its whole value: a later 1051 goes above it, a 1049 below.
TEST_F(HighScoreTable_, fourDigitScoresRankByTheirWholeValue)
{
    for (const auto &[score, initials] :
        { std::pair { 1050, "ABC" }, std::pair { 1051, "DEF" }, std::pair { 1049, "GHI" } }) {
        dialogs.expect(typed(initials));
        dialogs.expect(playAgain(DialogAnswer::No));
        endGameWithScore(score);
    }
    EXPECT_EQ(HighScores.HighScore[1], "DEF - 1051 pts");
    EXPECT_EQ(HighScores.HighScore[2], "ABC - 1050 pts");
    EXPECT_EQ(HighScores.HighScore[3], "GHI - 1049 pts");
    EXPECT_EQ(HighScores.HighScore[4], "aaa - 200 pts");
}

// The prompt comes back until it gets three printable characters; Cancel cannot skip it.
TEST_F(HighScoreTable_, promptReturnsUntilItGetsThreeCharacters)
{
    for (const char *wrong : { "AB", "ABCD", "A B", " AB", "A\tB" })
        dialogs.expect(typed(QString::fromUtf8(wrong)));
    dialogs.expect(cancelled());
    dialogs.expect(typed(QString::fromUtf8("É.B")));
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(150);

    EXPECT_EQ(dialogs.asked().size(), 8u);
    EXPECT_EQ(HighScores.HighScore[7], "É.B - 150 pts") << "an equal score goes below";
    EXPECT_EQ(dialogs.asked().back().text, QString::fromUtf8("Do You Wish To Play Again É.B ?"));
    EXPECT_EQ(GetPrivateProfileStringA("High Score", "7th", "", iniFile()), "É.B - 150 pts");
}

// The last initials entered name the player in every later play-again question of the run.
TEST_F(HighScoreTable_, initialsAreCarriedIntoLaterGames)
{
    dialogs.expect(typed("KLV"));
    dialogs.expect(playAgain(DialogAnswer::Yes));
    endGameWithScore(150);
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(0);
    EXPECT_EQ(dialogs.asked().back().text, "Do You Wish To Play Again KLV ?");
}

// Entries whose score cannot be read rank below every score and are replaced first; the others
// keep their order and the game goes on to the play-again question.
TEST_F(HighScoreTable_, unreadableEntriesAreReplacedFirst)
{
    std::vector<std::string> entries = defaults;
    entries[6] = "hello";
    std::string text = iniText(entries);
    text.erase(text.find("4th="), std::string("4th=ddd - 170 pts\n").size());
    writeIniFile(text);
    restart();

    dialogs.expect(typed("KLV"));
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(100);
    EXPECT_EQ(HighScores.HighScore[4], "KLV - 100 pts");
    EXPECT_EQ(HighScores.HighScore[7], "hello");

    dialogs.expect(typed("XYZ"));
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(100);
    entries[3] = "KLV - 100 pts";
    entries[6] = "XYZ - 100 pts";
    for (int rank = 1; rank <= 10; ++rank)
        EXPECT_EQ(GetPrivateProfileStringA("High Score", keys[rank - 1], "", iniFile()),
            entries[rank - 1]);
}

// A write that fails is reported, keeps the old menu lines and skips the question; the new entry
// stays in memory and is written with the next recording once the file can be written again.
TEST_F(HighScoreFile, failedWriteIsReportedAndTheEntryIsWrittenLater)
{
    std::filesystem::remove(iniFile());
    std::filesystem::create_directory(iniFile());
    restart();
    const QStringList before = highScoreCaptions();

    dialogs.expect(typed("KLV"));
    dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
    endGameWithScore(150);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].caption, "Quintaro");
    EXPECT_EQ(dialogs.asked()[1].text, "Unable to write to Quintaro.Ini.");
    EXPECT_EQ(highScoreCaptions(), before);
    EXPECT_EQ(form->Panel7->top(), 1) << "the banner stays over the dice";

    std::filesystem::remove(iniFile());
    dialogs.expect({ Kind::MessageBox, DialogAnswer::Ok, {}, {} });
    dialogs.expect(typed("ABC"));
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(120);
    EXPECT_EQ(GetPrivateProfileStringA("High Score", "1st", "", iniFile()), "KLV - 150 pts");
    EXPECT_EQ(GetPrivateProfileStringA("High Score", "2nd", "", iniFile()), "ABC - 120 pts");
}

// A damaged file never stops the game: it starts, plays to the end, records the result, and
// keeps what else the file held.
TEST_F(HighScoreFile, damagedFilesStillLetTheGamePlay)
{
    struct Row {
        const char *name;
        std::string bytes;
    };
    const Row rows[] = {
        { "garbage", "this is not\nan ini file = at all\n[[[\n" },
        { "binary", std::string("\x00\xff\xfe\x01[High\x00Score]\n\x80\x81=\x9d\n", 20) },
        { "other section only", "[Settings]\nsound=off\n" },
        { "missing keys", "[High Score]\n1st=aaa - 200 pts\n" },
        { "one long line", "[High Score]\n1st=" + std::string(1 << 20, 'x') + "\n" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeIniFile(row.bytes);
        restart();
        EXPECT_EQ(highScoreCaptions().size(), 10);

        dialogs.clearAsked();
        dialogs.expect(typed("KLV"));
        dialogs.expect(playAgain(DialogAnswer::No));
        endGameWithScore(150);
        EXPECT_EQ(dialogs.asked().size(), 2u);
        EXPECT_TRUE(dialogs.scriptDone());
        const std::string stored = readIniFile();
        EXPECT_NE(stored.find("KLV - 150 pts"), std::string::npos);
        if (std::string(row.name) == "other section only") {
            EXPECT_EQ(GetPrivateProfileStringA("Settings", "sound", "", iniFile()), "off");
        }
        if (std::string(row.name) == "missing keys") {
            EXPECT_EQ(
                GetPrivateProfileStringA("High Score", "1st", "", iniFile()), "aaa - 200 pts");
        }
    }
}
