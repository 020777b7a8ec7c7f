#include "game/game_state.h"
#include "highscores/high_score_file.h"
#include "highscores/high_scores.h"
#include "profile/file_faults.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "profile/profile_file.h"
#include "tests/default_table.h"
#include "tests/form_fixture.h"

#include <QString>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

using HighScoreTable_ = FormTest;
using HighScoreFile = FormTest;

using Kind = ScriptedDialogs::Kind;

const std::vector<std::string> &defaults = defaultTableEntries;
const char *const keys[]
    = { "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th" };

std::string iniText(const std::vector<std::string> &entries, const std::string &eol = "\n")
{
    std::string text = "[High Score]" + eol;
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += std::string(keys[i]) + "=" + entries[i] + eol;
    return text;
}

std::vector<std::string> with(std::vector<std::string> entries, int rank, const std::string &entry)
{
    entries.at(std::size_t(rank - 1)) = entry;
    return entries;
}

std::string utf16(const std::string &utf8)
{
    const std::u16string text = QString::fromStdString(utf8).toStdU16String();
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

QStringList captions(const std::vector<std::string> &entries)
{
    QStringList lines;
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines << QString::fromUtf8(keys[i]) + " - " + QString::fromStdString(entries[i]);
    return lines;
}

ScriptedDialogs::Answer cancelled()
{
    return { Kind::InputBox, DialogAnswer::Cancel, {}, {} };
}

std::string iniValue(const std::filesystem::path &file, std::string_view key)
{
    return GetPrivateProfileKeys("High Score", { key }, file).values.front().value_or("");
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
    EXPECT_EQ(iniValue(iniFile(), "7th"), "É.B - 150 pts");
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

namespace {

namespace fs = std::filesystem;

std::optional<std::string> fileBytes(const fs::path &file)
{
    if (!fs::is_regular_file(file))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> entriesOf(const HighScoreTable &table)
{
    return { table.begin(), table.end() };
}

// The defaults after a game of 150 by the given initials: it goes below fff's 150.
std::vector<std::string> defaultsWith150(const std::string &initials = "KLV")
{
    return { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts", "eee - 160 pts",
        "fff - 150 pts", initials + " - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
        "iii - 120 pts" };
}

// What the table is after a 150 with the 3rd entry unreadable or missing.
const std::vector<std::string> vacantThirdWith150 { "aaa - 200 pts", "bbb - 190 pts",
    "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "KLV - 150 pts", "ggg - 140 pts",
    "hhh - 130 pts", "iii - 120 pts", "jjj - 110 pts" };

const std::vector<std::string> empty(10);

void nothing(const fs::path &) { }

// A row names only what differs from a plain game: a readable file, KLV recording 150.
struct AttackRow {
    const char *name;
    std::optional<std::string> before; // nullopt: no file
    std::function<void(const fs::path &)> prepare = nothing;
    bool startupError = false;
    std::vector<std::string> loaded = defaults;
    // Another game, before this one records.
    std::function<void(const fs::path &)> meanwhile = nothing;
    QString initials = QStringLiteral("KLV");
    bool recordError = false;
    std::optional<std::string> after;
};

std::vector<AttackRow> attackRows()
{
    const std::string notes = "[Notes]\r\nn=J\xF6rg\r\n";
    std::string missingThird = iniText(defaults);
    missingThird.erase(missingThird.find("3rd="), std::string("3rd=ccc - 180 pts\n").size());
    const std::string longLine(std::size_t { 1 } << 20, 'x');
    std::string codePage;
    while (codePage.size() < (std::size_t { 1 } << 20))
        codePage += "\xE9\xF6\x80\x9F ";
    const std::string newlines(std::size_t { 1 } << 20, '\n');
    const auto readOnly = [](const fs::path &file) {
        using fs::perms;
        fs::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
    };
    const auto directory = [](const fs::path &file) { fs::create_directory(file); };
    const auto otherGame = [](const fs::path &file) {
        recordInHighScoreFile(file, defaultHighScores(), { "OTH - 300 pts" });
    };
    const auto fiveBetterGames = [](const fs::path &file) {
        for (const char *entry :
            { "AAA - 500 pts", "BBB - 500 pts", "CCC - 500 pts", "DDD - 500 pts", "EEE - 500 pts" })
            recordInHighScoreFile(file, defaultHighScores(), { entry });
    };
    return {
        { .name = "zero-byte file gets the defaults", .before = "",
            .after = iniText(defaultsWith150()) },
        { .name = "a file with other sections only gets the defaults",
            .before = "[Settings]\nsound=off\n",
            .after = "[Settings]\nsound=off\n" + iniText(defaultsWith150()) },
        { .name = "an interrupted first run keeps the keys it has",
            .before = "[High Score]\n1st=aaa - 200 pts\n2nd=bbb - 190 pts\n",
            .loaded = with(with(empty, 1, "aaa - 200 pts"), 2, "bbb - 190 pts"),
            .after = iniText(with(
                with(with(empty, 1, "aaa - 200 pts"), 2, "bbb - 190 pts"), 3, "KLV - 150 pts")) },
        { .name = "an unreadable third is a vacant place",
            .before = iniText(with(defaults, 3, "ccc - abc pts")),
            .loaded = with(defaults, 3, "ccc - abc pts"), .after = iniText(vacantThirdWith150) },
        { .name = "a missing third is a vacant place", .before = missingThird,
            .loaded = with(defaults, 3, ""), .after = iniText(vacantThirdWith150) },
        { .name = "cr-only line ends read and stay", .before = iniText(defaults, "\r"),
            .after = iniText(defaultsWith150(), "\r") },
        { .name = "windows-1252 stays windows-1252", .before = notes + iniText(defaults, "\r\n"),
            .initials = "\xC3\x89.B",
            .after = notes + iniText(defaultsWith150("\xC9.B"), "\r\n") },
        { .name = "initials windows-1252 cannot hold make the file utf-8",
            .before = notes + iniText(defaults, "\r\n"),
            .initials = QString::fromUtf8("\xC5\x81uk"),
            .after = "[Notes]\r\nn=J\xC3\xB6rg\r\n"
                + iniText(defaultsWith150("\xC5\x81uk"), "\r\n") },
        { .name = "utf-16le with a bom stays utf-16le",
            .before = utf16(iniText(defaults, "\r\n")),
            .after = utf16(iniText(defaultsWith150(), "\r\n")) },
        { .name = "a read-only file is refused", .before = iniText(defaults), .prepare = readOnly,
            .recordError = true, .after = iniText(defaults) },
        { .name = "a directory at the path fails at start-up", .before = std::nullopt,
            .prepare = directory, .startupError = true, .loaded = empty, .recordError = true,
            .after = std::nullopt },
        { .name = "another game's score since start-up is kept", .before = iniText(defaults),
            .meanwhile = otherGame,
            .after = iniText({ "OTH - 300 pts", "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts",
                "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "KLV - 150 pts", "ggg - 140 pts",
                "hhh - 130 pts" }) },
        { .name = "other games that filled the places leave this score out",
            .before = iniText(defaults), .meanwhile = fiveBetterGames,
            .after = iniText({ "AAA - 500 pts", "BBB - 500 pts", "CCC - 500 pts", "DDD - 500 pts",
                "EEE - 500 pts", "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
                "eee - 160 pts" }) },
        { .name = "a mebibyte on one line", .before = longLine,
            .after = longLine + "\n" + iniText(defaultsWith150()) },
        { .name = "a mebibyte of windows-1252", .before = codePage,
            .after = codePage + "\n" + iniText(defaultsWith150()) },
        { .name = "a mebibyte of newlines", .before = newlines,
            .after = newlines + iniText(defaultsWith150()) },
    };
}

} // namespace

// Each way a player's machine damages, shares or locks the file: start-up and one recording of
// 150 leave exactly these bytes, in the file's own encoding and line ends, with nothing lost.
TEST_F(HighScoreFile, attackedFilesKeepTheirTableAndTheirBytes)
{
    for (const AttackRow &row : attackRows()) {
        SCOPED_TRACE(row.name);
        fs::remove_all(iniFile());
        if (row.before)
            writeIniFile(*row.before);
        row.prepare(iniFile());
        dialogs.clearAsked();
        if (row.startupError)
            dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
        restart();
        EXPECT_EQ(entriesOf(HighScores.HighScore), row.loaded);

        row.meanwhile(iniFile());
        dialogs.expect(typed(row.initials));
        dialogs.expect(row.recordError ? ScriptedDialogs::Answer { Kind::ErrorBox, {}, {}, {} }
                                       : playAgain(DialogAnswer::No));
        endGameWithScore(150);
        EXPECT_TRUE(dialogs.scriptDone());
        for (const auto &question : dialogs.asked()) {
            if (question.kind == Kind::ErrorBox) {
                EXPECT_EQ(question.text, "Unable to write to Quintaro.Ini.");
            }
        }
        EXPECT_EQ(fileBytes(iniFile()), row.after);
        if (!row.recordError) {
            EXPECT_EQ(readHighScoreFile(iniFile()), HighScores.HighScore);
            EXPECT_EQ(highScoreCaptions(), captions(entriesOf(HighScores.HighScore)));
        }
    }
}

// A write that fails is reported, keeps the old menu lines and skips the question; the new entry
// stays in memory and is written with the next recording, once, beside the next score.
TEST_F(HighScoreFile, failedWriteIsReportedAndTheEntryIsWrittenLater)
{
    const QStringList before = highScoreCaptions();
    installFileFaults([](FileStep step) { return step == FileStep::Commit; });
    dialogs.expect(typed("KLV"));
    dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
    endGameWithScore(155);
    installFileFaults({});
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].caption, "Quintaro");
    EXPECT_EQ(dialogs.asked()[1].text, "Unable to write to Quintaro.Ini.");
    EXPECT_EQ(highScoreCaptions(), before);
    EXPECT_EQ(HighScores.HighScore[6], "KLV - 155 pts");
    EXPECT_EQ(readIniFile(), iniText(defaults));
    EXPECT_EQ(form->Panel7->top(), 1) << "the banner stays over the dice";

    dialogs.expect({ Kind::MessageBox, DialogAnswer::Ok, {}, {} });
    dialogs.expect(typed("ABC"));
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(145);
    EXPECT_EQ(readIniFile(),
        iniText({ "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
            "eee - 160 pts", "KLV - 155 pts", "fff - 150 pts", "ABC - 145 pts", "ggg - 140 pts",
            "hhh - 130 pts" }));
    EXPECT_EQ(highScoreCaptions(), captions(entriesOf(HighScores.HighScore)));
}
