#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/toolbar.h"
#include "game/game_state.h"
#include "highscores/high_score_file.h"
#include "highscores/high_scores.h"
#include "highscores/table_work.h"
#include "profile/file_lock.h"
#include "profile/profile_file.h"
#include "profile/windows_directory.h"
#include "tests/default_table.h"
#include "tests/file_bytes.h"
#include "tests/form_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <QString>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#ifndef _WIN32
#include "tests/attached_strace.h"

#include <sys/stat.h>
#endif

namespace {

using HighScoreEntry = FormTest;
using HighScoreFile = FormTest;

using Kind = ScriptedDialogs::Kind;

const std::vector<std::string> &defaults = defaultTableEntries;
const char *const keys[]
    = { "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th" };

std::string iniText(const std::vector<std::string> &entries, const std::string &eol = systemEol)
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

namespace {

// Calls back at the window's first exposure, before the window itself handles it.
class AtFirstExposure final : public QObject {
public:
    AtFirstExposure(QWindow *window, std::function<void()> call)
        : m_call(std::move(call))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_call)
            std::exchange(m_call, nullptr)();
        return false;
    }

private:
    std::function<void()> m_call;
};

} // namespace

// The window reaches the screen before a first run's defaults are synced to disk: they are shown
// at the activation and written only after the first frame.
TEST_F(HighScoreFile, firstRunWritesTheDefaultsOnlyAfterTheFirstFrame)
{
    std::filesystem::remove(iniFile());
    form.reset();
    HighScores = HighScoreState {};
    form = std::make_unique<TForm1>();
    form->show();
    std::optional<bool> writtenBeforeTheFrame;
    const AtFirstExposure exposure(
        form->windowHandle(), [&] { writtenBeforeTheFrame = std::filesystem::exists(iniFile()); });
    for (int pass = 0; pass < 100 && !form->hasShownFirstFrame(); ++pass)
        QApplication::processEvents();
    EXPECT_EQ(writtenBeforeTheFrame, false);
    EXPECT_EQ(highScoreCaptions(), captions(defaults));
    EXPECT_EQ(readIniFile(), iniText(defaults));
}

// On a first run the table an earlier version left behind is taken over: the player's
// VirtualStore copy, which that version saw in place of the Windows directory's, before the
// Windows directory's own; a file there without a table gives way to the next. Those files are
// only read, and once the game has its own table it never looks at them again.
TEST_F(HighScoreFile, firstRunTakesOverAnEarlierVersionsTableAndLeavesItsFile)
{
    std::vector<std::string> older = defaults;
    older[0] = "KLV - 250 pts";
    // That version wrote the player's ANSI code page, with the system's line ends.
    older[1] = "J\xD6R - 195 pts";
    std::vector<std::string> olderShown = older;
    olderShown[1] = "J\xC3\x96R - 195 pts";
    const std::vector<std::string> virtualStore = with(defaults, 1, "VST - 300 pts");
    const std::string noTable = "[Settings]\r\nSound=1\r\n";
    struct Row {
        const char *what;
        std::optional<std::string> inVirtualStore;
        std::optional<std::string> inWindows;
        std::vector<std::string> taken;
    };
    const Row rows[] = {
        { "only the Windows directory's", std::nullopt, iniText(older, "\r\n"), olderShown },
        { "the VirtualStore copy first", iniText(virtualStore, "\r\n"), iniText(older, "\r\n"),
            virtualStore },
        { "past a file without a table", noTable, iniText(older, "\r\n"), olderShown },
        { "none", std::nullopt, std::nullopt, defaults },
        { "none readable", noTable, std::string("\xFF\xFE\x00\xD8"), defaults },
    };
    QTemporaryDir earlierRoot;
    const std::filesystem::path root(earlierRoot.path().toStdU16String());
    const std::vector<std::filesystem::path> earlier { root / "VirtualStore" / "Windows",
        root / "Windows" };
    installWindowsDirectory(&configPath, earlier);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(root);
        std::filesystem::remove(iniFile());
        for (const auto &[folder, text] :
            { std::pair(earlier[0], row.inVirtualStore), std::pair(earlier[1], row.inWindows) }) {
            std::filesystem::create_directories(folder);
            if (text)
                std::ofstream(folder / "Quintaro.Ini", std::ios::binary) << *text;
        }
        restart();
        EXPECT_EQ(highScoreCaptions(), captions(row.taken));
        const std::optional<HighScoreTable> own = readHighScoreFile(iniFile());
        ASSERT_TRUE(own);
        EXPECT_EQ(std::vector<std::string>(own->begin(), own->end()), row.taken);
        EXPECT_EQ(readFileBytes(earlier[0] / "Quintaro.Ini"), row.inVirtualStore);
        EXPECT_EQ(readFileBytes(earlier[1] / "Quintaro.Ini"), row.inWindows);
        // The earlier versions' folders gain nothing: no lock, no temporary file.
        for (const std::filesystem::path &folder : earlier)
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
                std::filesystem::exists(folder / "Quintaro.Ini") ? 1 : 0);
    }
    // Later runs keep their own table, whatever the earlier files hold then.
    std::ofstream(earlier[0] / "Quintaro.Ini", std::ios::binary) << iniText(virtualStore, "\r\n");
    restart();
    EXPECT_EQ(highScoreCaptions(), captions(defaults));
}

// A final score takes the first place whose score it beats and pushes the rest down, the last
// one dropping out; the file is rewritten with the new line in its place.
TEST_F(HighScoreEntry, finalScoreTakesItsPlaceInTheTableAndTheFile)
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
TEST_F(HighScoreEntry, scoreBelowTheTableAsksNoInitials)
{
    dialogs.expect(playAgain(DialogAnswer::No));
    endGameWithScore(110);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "Do You Wish To Play Again  ?");
    EXPECT_EQ(readIniFile(), iniText(defaults));
}

// A four-digit score keeps its rank by its whole value: a later 1051 goes above it, a 1049 below.
TEST_F(HighScoreEntry, fourDigitScoresRankByTheirWholeValue)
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
TEST_F(HighScoreEntry, promptReturnsUntilItGetsThreeCharacters)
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
TEST_F(HighScoreEntry, initialsAreCarriedIntoLaterGames)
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

// The texts the error box shows, without their full stop.
const QString writeError = "Unable to write to Quintaro.Ini";
const QString readError = "Unable to read Quintaro.Ini";
const QString undecodable = "Quintaro.Ini looks like UTF-16 text but cannot be read back as such; "
                            "the game leaves it untouched and records no scores in it";
const QString tooLarge = "Quintaro.Ini is larger than 64 MiB; the game leaves it untouched and "
                         "records no scores in it";
const QString codePageCannotHold = "Quintaro.Ini is written in the Windows-1252 code page, which "
                                   "cannot hold these initials";

void nothing(const fs::path &) { }

#ifndef _WIN32
// A fault the system injects into this process's calls until lifted, as "fdatasync:error=EIO".
std::unique_ptr<AttachedStrace> injected;

void liftFault()
{
    injected.reset();
}

void injectFault(const char *injection)
{
    injected = std::make_unique<AttachedStrace>(
        AttachedStrace::injecting(QString::fromLatin1(injection)));
    ASSERT_TRUE(injected->attached());
}
#else
void liftFault() { }
#endif

// A row names only what differs from a plain start-up and one recording by KLV.
struct AttackRow {
    const char *name;
    std::optional<std::string> before; // nullopt: no file
    std::function<void(const fs::path &)> prepare = nothing;
    QString startupError {}; // empty: none
    std::vector<std::string> loaded = defaults;
    // Another game, before this one records.
    std::function<void(const fs::path &)> meanwhile = nothing;
    // Initials typed in turn; each but the last is refused by the file with the error box.
    std::vector<QString> initials = { "KLV" };
    QString recordError {};
    std::optional<std::string> after;
    // The file whose bytes are `after`, when not the table's own path.
    std::optional<fs::path> watched {};
    // What the folder holds besides Quintaro.Ini.
    std::set<std::string> beside = { "Quintaro.Ini.lock" };
    // Bytes elsewhere that must stay, such as the file a planted link points to.
    std::function<void(const fs::path &)> alsoCheck = nothing;
    // Whether strace refuses the game's system calls in this row, so it needs strace to run.
    bool injectsFaults = false;
};

fs::path besideIni(const fs::path &file, const std::string &suffix)
{
    return file.string() + suffix;
}

fs::path secretOf(const fs::path &file)
{
    return file.parent_path() / "secret";
}

fs::path realOf(const fs::path &file)
{
    return file.parent_path() / "real" / "Quintaro.Ini";
}

const fs::path realIni = realOf(fs::path("/"));

// The text padded with a comment to exactly the largest size a table may have.
std::string exactly64(std::string text)
{
    const std::size_t size = std::size_t(maxProfileSize);
    text += "; ";
    text += std::string(size - text.size() - 1, 'x');
    text += "\n";
    return text;
}

// What the folder holds: the table, and whatever the row left there.
std::set<std::string> folderNames(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string utf16be(const std::string &utf8, bool bom)
{
    std::string bytes = bom ? "\xFE\xFF" : "";
    for (const char16_t unit : QString::fromStdString(utf8).toStdU16String()) {
        bytes += char(unit >> 8);
        bytes += char(unit & 0xFF);
    }
    return bytes;
}

std::vector<AttackRow> attackRows()
{
    const std::string notes = "[Notes]\r\nn=J\xF6rg\r\n";
    std::string missingThird = iniText(defaults);
    missingThird.erase(missingThird.find("3rd="), ("3rd=ccc - 180 pts" + systemEol).size());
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
    const auto lockHolding = [](std::string bytes) {
        return [bytes](const fs::path &file) {
            std::ofstream(besideIni(file, ".lock"), std::ios::binary) << bytes;
        };
    };
#ifndef _WIN32
    const auto refuse = [](const char *injection) {
        return [injection](const fs::path &) { injectFault(injection); };
    };
    const auto allowAll = [](const fs::path &) { liftFault(); };
#endif
    const std::string oneKeyOfEach = "[High Score]\n; kept\nnote=" + longLine
        + "\n1st=aaa - 200 pts\nPlayer=Bob\n1st=zzz - 1 pts\n";
    // The keys the file lacked go in after the first 1st, before the lines that are not ours.
    const std::string oneKeyOfEachAfter = "[High Score]\n; kept\nnote=" + longLine + "\n"
        + iniText(with(with(empty, 1, "aaa - 200 pts"), 2, "KLV - 150 pts"), "\n")
              .substr(std::string("[High Score]\n").size())
        + "Player=Bob\n1st=zzz - 1 pts\n";
    const std::vector<std::string> longScores
        = with(with(defaults, 1, "zzz - 9999999999 pts"), 2, "A - B - 195 pts");
    const std::string oddUtf16 = utf16(iniText(defaults)) + "x";
    const std::string utf8Comment = "; Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen\r\n";
    // Used by the link rows only, which Windows leaves out.
    [[maybe_unused]] const auto secretKept = [](const fs::path &file) {
        EXPECT_EQ(readFileBytes(secretOf(file)), "secret=1\n");
    };
    [[maybe_unused]] const auto linkKept = [](const fs::path &file) {
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(folderNames(realOf(file).parent_path()),
            (std::set<std::string> { "Quintaro.Ini", "Quintaro.Ini.lock" }));
    };
    std::string huge = iniText(defaults);
    huge.resize(std::size_t(maxProfileSize) + 1);
    return {
        { .name = "zero-byte file gets the defaults",
            .before = "",
            .after = iniText(defaultsWith150()) },
        { .name = "a file with other sections only gets the defaults",
            .before = "[Settings]\nsound=off\n",
            // The file's own line ends, not the system's, go on.
            .after = "[Settings]\nsound=off\n" + iniText(defaultsWith150(), "\n") },
        { .name = "an interrupted first run keeps the keys it has",
            .before = "[High Score]\n1st=aaa - 200 pts\n2nd=bbb - 190 pts\n",
            .loaded = with(with(empty, 1, "aaa - 200 pts"), 2, "bbb - 190 pts"),
            .after = iniText(with(with(with(empty, 1, "aaa - 200 pts"), 2, "bbb - 190 pts"), 3,
                                 "KLV - 150 pts"),
                "\n") },
        { .name = "an unreadable third is a vacant place",
            .before = iniText(with(defaults, 3, "ccc - abc pts")),
            .loaded = with(defaults, 3, "ccc - abc pts"),
            .after = iniText(vacantThirdWith150) },
        { .name = "a missing third is a vacant place",
            .before = missingThird,
            .loaded = with(defaults, 3, ""),
            .after = iniText(vacantThirdWith150) },
        { .name = "a long score and initials holding ' - ' still rank",
            .before = iniText(longScores),
            .loaded = longScores,
            .after = iniText({ "zzz - 9999999999 pts", "A - B - 195 pts", "ccc - 180 pts",
                "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "KLV - 150 pts", "ggg - 140 pts",
                "hhh - 130 pts", "iii - 120 pts" }) },
        { .name = "other keys, a repeated key and comments stay byte for byte",
            .before = oneKeyOfEach,
            .loaded = with(empty, 1, "aaa - 200 pts"),
            .after = oneKeyOfEachAfter },
        { .name = "cr-only line ends read and stay",
            .before = iniText(defaults, "\r"),
            .after = iniText(defaultsWith150(), "\r") },
        { .name = "windows-1252 stays windows-1252",
            .before = notes + iniText(defaults, "\r\n"),
            .initials = { "\xC3\x89.B" },
            .after = notes + iniText(defaultsWith150("\xC9.B"), "\r\n") },
        { .name = "initials windows-1252 cannot hold are asked again, with the reason",
            .before = notes + iniText(defaults, "\r\n"),
            .initials = { QString::fromUtf8("\xC5\x81uk"), "KLV" },
            .after = notes + iniText(defaultsWith150(), "\r\n") },
        { .name = "a windows-1252 file with a utf-8 comment keeps both",
            .before = utf8Comment + notes + iniText(defaults, "\r\n"),
            .initials = { "\xC3\x89.B" },
            .after = utf8Comment + notes + iniText(defaultsWith150("\xC9.B"), "\r\n") },
        { .name = "two byte-order marks before the header",
            .before = "\xEF\xBB\xBF\xEF\xBB\xBF" + iniText(defaults),
            .after = "\xEF\xBB\xBF\xEF\xBB\xBF" + iniText(defaultsWith150()) },
        { .name = "a file of exactly 64 MiB is taken",
            .before = exactly64(iniText(defaults)),
            .after = exactly64(iniText(defaultsWith150())) },
        { .name = "an empty journal of an older version is removed unread",
            .before = iniText(defaults),
            .prepare = [](const fs::path &file) { std::ofstream(besideIni(file, ".journal")); },
            .after = iniText(defaultsWith150()) },
#ifndef _WIN32
        // No link rows on Windows: mingw's std::filesystem cannot make one ("Function not
        // implemented"), and making one there needs a privilege a player lacks.
        { .name = "a journal linked to a private file is removed, the file unread and kept",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    std::ofstream(secretOf(file), std::ios::binary) << "secret=1\n";
                    fs::create_symlink(secretOf(file), besideIni(file, ".journal"));
                },
            .after = iniText(defaultsWith150()),
            .beside = { "Quintaro.Ini.lock", "secret" },
            .alsoCheck = secretKept },
        { .name = "a table reached by a link is written where it lies, the link kept",
            .before = std::nullopt,
            .prepare =
                [](const fs::path &file) {
                    fs::create_directory(realOf(file).parent_path());
                    std::ofstream(realOf(file), std::ios::binary) << iniText(defaults);
                    fs::create_symlink(realOf(file), file);
                },
            .after = iniText(defaultsWith150()),
            .watched = realIni,
            .beside = { "real" },
            .alsoCheck = linkKept },
#endif
        { .name = "a table with a second name is refused, both names kept",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    fs::create_hard_link(file, file.parent_path() / "second.ini");
                },
            .recordError
            = "Quintaro.Ini has other names (hard links); replacing it would part them",
            .after = iniText(defaults),
            .beside = { "Quintaro.Ini.lock", "second.ini" } },
#ifndef _WIN32
        { .name = "a dangling link gets the table where it points",
            .before = std::nullopt,
            .prepare =
                [](const fs::path &file) {
                    fs::create_directory(realOf(file).parent_path());
                    fs::create_symlink(realOf(file), file);
                },
            .after = iniText(defaultsWith150()),
            .watched = realIni,
            .beside = { "real" },
            .alsoCheck = linkKept },
#endif
        { .name = "utf-16le with a bom stays utf-16le",
            .before = utf16(iniText(defaults, "\r\n")),
            .after = utf16(iniText(defaultsWith150(), "\r\n")) },
        { .name = "utf-16be with a bom stays utf-16be",
            .before = utf16be(iniText(defaults), true),
            .after = utf16be(iniText(defaultsWith150()), true) },
        { .name = "utf-16le without a bom stays so",
            .before = utf16(iniText(defaults)).substr(2),
            .after = utf16(iniText(defaultsWith150())).substr(2) },
        { .name = "utf-16 of odd length is left untouched",
            .before = oddUtf16,
            .startupError = undecodable,
            .recordError = undecodable,
            .after = oddUtf16 },
        { .name = "a file over 64 MiB is left untouched",
            .before = huge,
            .startupError = tooLarge,
            .recordError = tooLarge,
            .after = huge },
        { .name = "a read-only file is refused",
            .before = iniText(defaults),
            .prepare = readOnly,
            .recordError = writeError,
            .after = iniText(defaults) },
        { .name = "a directory at the path fails at start-up",
            .before = std::nullopt,
            .prepare = directory,
            .startupError = readError,
            .recordError = writeError,
            .after = std::nullopt },
#ifndef _WIN32
        { .name = "a failed sync keeps the old table",
            .before = iniText(defaults),
            .meanwhile = refuse("fdatasync:error=EIO"),
            .recordError = writeError,
            .after = iniText(defaults),
            .injectsFaults = true },
        { .name = "a full disk at the first start keeps the defaults for the next write",
            .before = std::nullopt,
            .prepare = refuse("pwrite64:error=ENOSPC"),
            .startupError = writeError,
            .meanwhile = allowAll,
            .after = iniText(defaultsWith150()),
            .injectsFaults = true },
#endif
        { .name = "an empty leftover lock file",
            .before = iniText(defaults),
            .prepare = lockHolding(""),
            .after = iniText(defaultsWith150()) },
        { .name = "an old lock of a game on another machine",
            .before = iniText(defaults),
            .prepare = lockHolding("4242\nquintaro\nother-host\n"),
            .after = iniText(defaultsWith150()) },
        { .name = "a garbled lock",
            .before = iniText(defaults),
            .prepare = lockHolding("\xFF\x01garbage"),
            .after = iniText(defaultsWith150()) },
        { .name = "a lock that is an empty directory",
            .before = iniText(defaults),
            .prepare = [](const fs::path &file) { fs::create_directory(besideIni(file, ".lock")); },
            .after = iniText(defaultsWith150()) },
        { .name = "a lock that is a folder with files is named",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    fs::create_directory(besideIni(file, ".lock"));
                    std::ofstream(besideIni(file, ".lock/x"));
                },
            .recordError = "Quintaro.Ini.lock is a folder, not a file",
            .after = iniText(defaults) },
#ifndef _WIN32
        // Windows has no named pipe in a folder (its pipes live apart, under \\.\pipe\), so no
        // lock beside the table can be one there.
        { .name = "a lock that is a pipe is named",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    ASSERT_EQ(::mkfifo(besideIni(file, ".lock").c_str(), 0600), 0);
                },
            .recordError = "Quintaro.Ini.lock is a pipe or a device, not a file",
            .after = iniText(defaults) },
#endif
#ifndef _WIN32
        { .name = "a lock that is a dangling link is named, not followed",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    fs::create_symlink(besideIni(file, ".gone"), besideIni(file, ".lock"));
                },
            .recordError = "Quintaro.Ini.lock is a link; the game does not open its lock through one",
            .after = iniText(defaults) },
#endif
        { .name = "a temporary file of a game killed before its rename",
            .before = iniText(defaults),
            .prepare =
                [](const fs::path &file) {
                    std::ofstream(besideIni(file, ".new-x1Y2z3"), std::ios::binary) << "[High";
                },
            .after = iniText(defaultsWith150()) },
        { .name = "another game's score since start-up is kept",
            .before = iniText(defaults),
            .meanwhile = otherGame,
            .after = iniText({ "OTH - 300 pts", "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts",
                "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts", "KLV - 150 pts", "ggg - 140 pts",
                "hhh - 130 pts" }) },
        { .name = "other games that filled the places leave this score out",
            .before = iniText(defaults),
            .meanwhile = fiveBetterGames,
            .after = iniText({ "AAA - 500 pts", "BBB - 500 pts", "CCC - 500 pts", "DDD - 500 pts",
                "EEE - 500 pts", "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
                "eee - 160 pts" }) },
        // A file with no line break of its own gets the system's.
        { .name = "a mebibyte on one line",
            .before = longLine,
            .after = longLine + systemEol + iniText(defaultsWith150()) },
        { .name = "a mebibyte of windows-1252",
            .before = codePage,
            .after = codePage + systemEol + iniText(defaultsWith150()) },
        { .name = "a mebibyte of newlines",
            .before = newlines,
            .after = newlines + iniText(defaultsWith150(), "\n") },
    };
}

} // namespace

// Each way a player's machine damages, shares or locks the file: start-up and one recording of
// 150 leave exactly these bytes, in the file's own encoding and line ends, with nothing lost, the
// error box shown only where the row says, and nothing left beside the table but its lock.
TEST_F(HighScoreFile, attackedFilesKeepTheirTableAndTheirBytes)
{
    QStringList notRun;
    for (const AttackRow &row : attackRows()) {
        SCOPED_TRACE(row.name);
#ifndef _WIN32
        if (row.injectsFaults && straceMissing()) {
            notRun << QString::fromLatin1(row.name);
            continue;
        }
#endif
        for (const auto &entry : fs::directory_iterator(iniFile().parent_path())) {
            // Windows removes no read-only file, as the read-only row leaves one.
            std::error_code ignored;
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
            fs::remove_all(entry.path());
        }
        if (row.before)
            writeIniFile(*row.before);
        row.prepare(iniFile());
        dialogs.clearAsked();
        if (!row.startupError.isEmpty())
            dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
        restart();
        EXPECT_EQ(entriesOf(HighScores.HighScore), row.loaded);
        EXPECT_EQ(highScoreCaptions(), captions(row.loaded));

        row.meanwhile(iniFile());
        for (const QString &initials : row.initials) {
            dialogs.expect(typed(initials));
            if (&initials != &row.initials.back())
                dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
        }
        dialogs.expect(!row.recordError.isEmpty()
                ? ScriptedDialogs::Answer { Kind::ErrorBox, {}, {}, {} }
                : playAgain(DialogAnswer::No));
        endGameWithScore(150);
        liftFault();
        EXPECT_TRUE(dialogs.scriptDone());
        QStringList errors;
        for (const auto &question : dialogs.asked()) {
            if (question.kind == Kind::ErrorBox)
                errors << question.text;
        }
        QStringList expectedErrors;
        if (!row.startupError.isEmpty())
            expectedErrors << row.startupError + ".";
        for (std::size_t i = 1; i < row.initials.size(); ++i)
            expectedErrors << codePageCannotHold + ".";
        if (!row.recordError.isEmpty())
            expectedErrors << row.recordError + ".";
        EXPECT_EQ(errors, expectedErrors);
        const fs::path watched
            = row.watched ? iniFile().parent_path() / row.watched->relative_path() : iniFile();
        EXPECT_EQ(readFileBytes(watched), row.after);
        row.alsoCheck(iniFile());
        if (row.recordError.isEmpty()) {
            EXPECT_EQ(readHighScoreFile(iniFile()), HighScores.HighScore);
            EXPECT_EQ(highScoreCaptions(), captions(entriesOf(HighScores.HighScore)));
            EXPECT_TRUE(HighScores.Unsaved.empty());
        } else {
            EXPECT_EQ(HighScores.Unsaved, std::vector<std::string> { "KLV - 150 pts" });
        }
        std::set<std::string> beside = folderNames(iniFile().parent_path());
        beside.erase("Quintaro.Ini");
        EXPECT_EQ(beside, row.beside);
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "strace is missing, so these rows did not run (the others ran): "
                     << notRun.join(QStringLiteral("; ")).toStdString();
}

#ifndef _WIN32
// A write that fails is reported, keeps the old menu lines and skips the question; the new entry
// stays in memory and is written with the next recording, once, beside the next score.
TEST_F(HighScoreFile, failedWriteIsReportedAndTheEntryIsWrittenLater)
{
    SKIP_WITHOUT_STRACE();
    const QStringList before = highScoreCaptions();
    injectFault("rename:error=EIO");
    dialogs.expect(typed("KLV"));
    dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
    endGameWithScore(155);
    liftFault();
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

#endif

namespace {

// Holds the table's lock as another game would, until reset.
std::unique_ptr<FileLock> otherGameHolding(const fs::path &file)
{
    auto lock = std::make_unique<FileLock>(file);
    EXPECT_TRUE(lock->tryLock());
    return lock;
}

} // namespace

// While another game holds the lock, the window runs its events for two seconds of the clock but
// takes no input, not even a close; then the player is told, the file is untouched and the entry
// kept, and leaving the game writes it once the lock is free.
TEST_F(HighScoreFile, aLockedTableKeepsTheWindowAliveAndWritesTheEntryAtExit)
{
    std::unique_ptr<FileLock> other = otherGameHolding(iniFile());
    int askedDuringWait = -1;
    bool waitRan = false;
    const auto duringWait = [&] {
        waitRan = true;
        form->close();
        QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
        clock.advance(lockWaitMs - 50);
        askedDuringWait = int(dialogs.asked().size());
        clock.advance(50);
    };
    dialogs.expect({ Kind::InputBox, DialogAnswer::Ok, "KLV",
        [&] { QTimer::singleShot(0, form.get(), duringWait); } });
    dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
    endGameWithScore(155);
    EXPECT_TRUE(waitRan) << "the window ran no events while it waited";
    EXPECT_EQ(askedDuringWait, 1) << "told before the wait was over, or asked to leave";
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].text,
        "Another Quintaro is using the high-score table; your score is kept and written with your "
        "next high score, or when you leave the game.");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->filebutton->dropdownMenu()->isVisible());
    EXPECT_EQ(readIniFile(), iniText(defaults));

    other.reset();
    dialogs.expect({ Kind::MessageDialog, DialogAnswer::Yes, {}, {} });
    form->close();
    EXPECT_TRUE(dialogs.scriptDone());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(readIniFile(),
        iniText({ "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
            "eee - 160 pts", "KLV - 155 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
            "iii - 120 pts" }));
}

// A lock still held when the player leaves: after two seconds again the player may try once
// more, which writes the entry once the other game has let go, or leave without saving it, which
// leaves the file untouched.
TEST_F(HighScoreFile, aKeptEntryMetByABusyLockAtExitMayBeRetriedOrLeft)
{
    const std::string written = iniText({ "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts",
        "ddd - 170 pts", "eee - 160 pts", "KLV - 155 pts", "fff - 150 pts", "ggg - 140 pts",
        "hhh - 130 pts", "iii - 120 pts" });
    for (const bool retry : { false, true }) {
        SCOPED_TRACE(retry ? "retried" : "left");
        writeIniFile(iniText(defaults));
        restart();
        dialogs.clearAsked();
        std::unique_ptr<FileLock> other = otherGameHolding(iniFile());
        const auto runOut
            = [&] { QTimer::singleShot(0, form.get(), [&] { clock.advance(lockWaitMs); }); };
        dialogs.expect({ Kind::InputBox, DialogAnswer::Ok, "KLV", runOut });
        dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
        endGameWithScore(155);
        dialogs.expect({ Kind::MessageDialog, DialogAnswer::Yes, {}, runOut });
        dialogs.expect({ Kind::MessageDialog, retry ? DialogAnswer::Yes : DialogAnswer::No, {},
            [&] { other.reset(); } });
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(dialogs.scriptDone());
        ASSERT_EQ(dialogs.asked().size(), 4u);
        EXPECT_EQ(dialogs.asked().back().text,
            "Another Quintaro is using the high-score table. Try again to save your new high "
            "score? No leaves without saving it.");
        EXPECT_EQ(readIniFile(), retry ? written : iniText(defaults));
    }
}

namespace {

// A piece of file work that holds still past the lock until let go, as a stalled disk does.
struct StalledPiece {
    QSemaphore claimed;
    QSemaphore wake;
    std::vector<std::optional<HighScoreTable>> handedBack;
    QEventLoop *untilHandedBack = nullptr;

    TableWork::Piece piece(const HighScoreTable &written)
    {
        return { [this, written](const LockClaim &claim) -> std::optional<HighScoreTable> {
                    if (!claim())
                        throw TableBusy();
                    claimed.release();
                    wake.acquire();
                    return written;
                },
            [this](const std::optional<HighScoreTable> &table) {
                handedBack.push_back(table);
                if (untilHandedBack)
                    untilHandedBack->quit();
            } };
    }
};

} // namespace

// File work off the window's thread. A piece that ends in time is handed back at once, and what
// it throws is rethrown. One still waiting for another game's lock when the time is up is called
// off: it never writes, and the next piece waits for it to let go. One past the lock runs on: it
// is handed back, once, as soon as it ends, and always before the next piece starts.
TEST_F(HighScoreFile, fileWorkPastItsTimeIsCalledOffAtTheLockOrHandedBackOnce)
{
    TableWork work(nullptr);
    const std::string before = readIniFile();
    HighScoreTable written = defaultHighScores();
    written[1] = "KLV - 555 pts";
    const auto runOut = [&] { QTimer::singleShot(0, [&] { clock.advance(lockWaitMs); }); };

    StalledPiece inTime;
    inTime.wake.release();
    work.run([&] { return inTime.piece(written); });
    EXPECT_EQ(inTime.handedBack, std::vector<std::optional<HighScoreTable>> { written });
    EXPECT_THROW(work.run([] {
        return TableWork::Piece { [](const LockClaim &) -> std::optional<HighScoreTable> {
                                     throw UnencodableInitials();
                                 },
            [](const std::optional<HighScoreTable> &) { ADD_FAILURE() << "a failure handed back"; } };
    }),
        UnencodableInitials);

    std::unique_ptr<FileLock> other = otherGameHolding(iniFile());
    bool calledOffHandedBack = false;
    runOut();
    EXPECT_THROW(work.run([&] {
        return TableWork::Piece {
            [file = iniFile()](const LockClaim &claim) -> std::optional<HighScoreTable> {
                return recordInHighScoreFile(file, defaultHighScores(), { "KLV - 155 pts" }, claim);
            },
            [&](const std::optional<HighScoreTable> &) { calledOffHandedBack = true; } };
    }),
        TableBusy);
    other.reset();
    bool nextStarted = false;
    work.run([&] {
        nextStarted = true;
        return TableWork::Piece {};
    });
    EXPECT_TRUE(nextStarted);
    EXPECT_FALSE(calledOffHandedBack);
    EXPECT_EQ(readIniFile(), before) << "a called-off piece wrote";

    for (const bool byTheNextPiece : { false, true }) {
        SCOPED_TRACE(byTheNextPiece ? "handed back by the next piece" : "handed back when it ends");
        StalledPiece late;
        QTimer::singleShot(0, [&] {
            late.claimed.acquire();
            clock.advance(lockWaitMs);
        });
        EXPECT_THROW(work.run([&] { return late.piece(written); }), TableBusy);
        EXPECT_TRUE(late.handedBack.empty());
        late.wake.release();
        if (!byTheNextPiece) {
            QEventLoop loop;
            late.untilHandedBack = &loop;
            loop.exec();
            late.untilHandedBack = nullptr;
        }
        std::size_t handedBeforeNext = 0;
        work.run([&] {
            handedBeforeNext = late.handedBack.size();
            return TableWork::Piece {};
        });
        EXPECT_EQ(handedBeforeNext, 1u);
        QCoreApplication::processEvents();
        EXPECT_EQ(late.handedBack, std::vector<std::optional<HighScoreTable>> { written });
    }
}

#ifndef _WIN32
// A disk that stalls past the wait on the sync of a new high score: after two seconds the player
// is told the score is kept; whether the stalled write ends it or the exit writes it, the table
// holds it once.
TEST_F(HighScoreFile, aStalledSyncKeepsTheScoreAndWritesItOnce)
{
    injectFault("fdatasync:delay_enter=300000");
    dialogs.expect({ Kind::InputBox, DialogAnswer::Ok, "KLV",
        [&] { QTimer::singleShot(0, form.get(), [&] { clock.advance(lockWaitMs); }); } });
    dialogs.expect({ Kind::ErrorBox, {}, {}, {} });
    endGameWithScore(155);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].text,
        "Another Quintaro is using the high-score table; your score is kept and written with your "
        "next high score, or when you leave the game.");
    EXPECT_EQ(HighScores.HighScore[6], "KLV - 155 pts");
    dialogs.expect({ Kind::MessageDialog, DialogAnswer::Yes, {}, {} });
    form->close();
    liftFault();
    EXPECT_TRUE(dialogs.scriptDone());
    EXPECT_TRUE(HighScores.Unsaved.empty());
    EXPECT_EQ(readIniFile(),
        iniText({ "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
            "eee - 160 pts", "KLV - 155 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
            "iii - 120 pts" }));
}
#endif
