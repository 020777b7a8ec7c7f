#include "platform/profile_file.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

#ifdef _WIN32
const std::string kEol = "\r\n";
#else
const std::string kEol = "\n";
#endif

const std::string kMebibyte(std::size_t { 1 } << 20, 'x');

// Where the profile goes, and which file must hold the expected bytes afterwards.
enum class Layout { File, FileInNewDirectory, DirectoryAtPath, ParentIsFile };

enum class Call { Get, Write };

struct Row {
    std::string name;
    Layout layout;
    std::optional<std::string> before; // bytes of the watched file; nullopt: absent
    Call call;
    std::string section;
    std::string key;
    std::string arg; // fallback for Get, value for Write
    std::string got;
    bool wrote;
    std::optional<std::string> after;
};

// Keeps failure output readable when a row holds a mebibyte of text.
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

Row Get(std::string name, std::optional<std::string> before, std::string section, std::string key,
    std::string fallback, std::string got, Layout layout = Layout::File)
{
    std::optional<std::string> after = before;
    return { std::move(name), layout, std::move(before), Call::Get, std::move(section),
        std::move(key), std::move(fallback), std::move(got), false, std::move(after) };
}

Row Put(std::string name, std::optional<std::string> before, std::string section, std::string key,
    std::string value, bool wrote, std::optional<std::string> after, Layout layout = Layout::File)
{
    return { std::move(name), layout, std::move(before), Call::Write, std::move(section),
        std::move(key), std::move(value), {}, wrote, std::move(after) };
}

std::vector<Row> Rows()
{
    const std::string bigFile = "[Big]\njunk=" + kMebibyte + "\nk=v";
    return {
        // Reading
        Get("CrlfKeyInOtherCase", "[Game]\r\nPlayers=4\r\n", "game", "PLAYERS", "?", "4"),
        Get("WhitespaceAroundNamesAndValues", " \t[ Game ] \r\n\t Player Name \t=\t Ann Lee \t\r\n",
            "Game", "player name", "?", "Ann Lee"),
        Get("BomBeforeFirstSection", "\xEF\xBB\xBF[Game]\r\nPlayers=4\r\n", "Game", "Players", "?",
            "4"),
        Get("DoubleQuotesKeepInnerSpaces", "[P]\nName = \"  Ann  \"\n", "P", "Name", "?",
            "  Ann  "),
        Get("SingleQuotes", "[P]\nName='Bob'\n", "P", "Name", "?", "Bob"),
        Get("MismatchedQuotesKept", "[P]\nName=\"Bob'\n", "P", "Name", "?", "\"Bob'"),
        Get("OnlyOnePairOfQuotesRemoved", "[P]\nName=\"\"Bob\"\"\n", "P", "Name", "?", "\"Bob\""),
        Get("FirstDuplicateSectionWins", "[A]\nx=1\n[a]\nx=2\ny=3\n", "A", "x", "?", "1"),
        Get("KeyOnlyInLaterDuplicateSectionIsMissing", "[A]\nx=1\n[a]\nx=2\ny=3\n", "A", "y", "fb",
            "fb"),
        Get("FirstDuplicateKeyWins", "[A]\nx=1\nX=2\n", "a", "x", "?", "1"),
        Get("SectionNameEndsAtFirstBracket", "[Game] main]\nP=1\n", "Game", "P", "?", "1"),
        Get("KeyLineSplitsAtFirstEquals", "[A]\nurl = a=b\n", "A", "url", "?", "a=b"),
        Get("SemicolonKeyIsAComment", "[A]\n;x=1\n", "A", ";x", "fb", "fb"),
        Get("IndentedCommentIsNotAKey", "[A]\n  ; y=2\n", "A", "; y", "fb", "fb"),
        Get("HashStartsNoComment", "[A]\n#x=1\n", "A", "#x", "fb", "1"),
        Get("EmptyValueIsNotTheFallback", "[A]\nk= \n", "A", "k", "fb", ""),
        Get("KeysBeforeFirstSectionBelongToNone", "x=1\n[A]\ny=2\n", "A", "x", "fb", "fb"),
        Get("LastSectionWithoutTrailingNewline", "[A]\r\nx=1\r\n[B]\r\ny=2", "B", "y", "?", "2"),
        Get("MissingFile", std::nullopt, "A", "x", "fb", "fb"),
        Get("Windows1252ReadAsUtf8", "[Player]\r\nName=J\xF6rg \x80\x85\r\n", "Player", "Name", "?",
            "J\xC3\xB6rg \xE2\x82\xAC\xE2\x80\xA6"),
        Get("DirectoryAtPath", "[A]\nx=1\n", "A", "x", "fb", "fb", Layout::DirectoryAtPath),
        Get("ParentIsFile", "[A]\nx=1\n", "A", "x", "fb", "fb", Layout::ParentIsFile),
        Get("NulBytes", "[A]\0junk\nk\0=1\n[B]\nk=v\0w\n"s, "B", "k", "?", "v\0w"s),
        Get("MebibyteLine", bigFile, "big", "k", "?", "v"),

        // Writing
        Put("ReplaceValueLf", "[Game]\nPlayers=4\nSound=on\n", "Game", "Players", "2", true,
            "[Game]\nPlayers=2\nSound=on\n"),
        Put("ReplaceKeepsKeySpellingAndNormalisesLine", "[Game]\r\n  PLAYERS = 4 ; four\r\n",
            "game", "players", "2", true, "[Game]\r\nPLAYERS=2\r\n"),
        Put("AddKeyAfterLastKeyBeforeComments",
            "[Game]\r\nPlayers=4\r\n; sound next\r\n\r\n[Scores]\r\nTop=9\r\n", "Game", "Sound",
            "off", true,
            "[Game]\r\nPlayers=4\r\nSound=off\r\n; sound next\r\n\r\n[Scores]\r\nTop=9\r\n"),
        Put("AddKeyToSectionWithOnlyComments", "[A]\n;x=1\n", "A", "x", "2", true,
            "[A]\nx=2\n;x=1\n"),
        Put("AddSectionAtEnd", "[Game]\r\nPlayers=4\r\n", "Scores", "Top", "100", true,
            "[Game]\r\nPlayers=4\r\n[Scores]\r\nTop=100\r\n"),
        Put("AddSectionAfterUnterminatedLastLine", "[A]\nx=1", "B", "y", "2", true,
            "[A]\nx=1\n[B]\ny=2\n"),
        Put("AddKeyAfterUnterminatedLastLine", "[A]\r\nx=1", "A", "y", "2", true,
            "[A]\r\nx=1\r\ny=2\r\n"),
        Put("ReplaceUnterminatedLastLine", "[A]\nx=1", "A", "x", "2", true, "[A]\nx=2"),
        Put("BomKept", "\xEF\xBB\xBF[Game]\r\nPlayers=4\r\n", "Game", "Players", "3", true,
            "\xEF\xBB\xBF[Game]\r\nPlayers=3\r\n"),
        Put("DuplicateSectionsWriteFirst", "[A]\nx=1\n[A]\ny=3\n", "A", "y", "4", true,
            "[A]\nx=1\ny=4\n[A]\ny=3\n"),
        Put("DuplicateKeysReplaceFirst", "[A]\nx=1\nX=2\n", "A", "X", "5", true, "[A]\nx=5\nX=2\n"),
        Put("PreambleAndOddLinesKept", "x=1\n[A]\ny=2\nnot a key\n[broken\n", "A", "x", "3", true,
            "x=1\n[A]\ny=2\nx=3\nnot a key\n[broken\n"),
        Put("MixedLineEndingsKept", "[A]\r\nx=1\ny=2\r\n", "A", "z", "3", true,
            "[A]\r\nx=1\ny=2\r\nz=3\r\n"),
        Put("MissingFileAndDirectoryCreated", std::nullopt, "Game", "Players", "4", true,
            "[Game]" + kEol + "Players=4" + kEol, Layout::FileInNewDirectory),
        Put("Windows1252ReencodedAsUtf8", "[Player]\r\nName=J\xF6rg\r\n", "Player", "Wins", "3",
            true, "[Player]\r\nName=J\xC3\xB6rg\r\nWins=3\r\n"),
        Put("NulBytesKept", "[A]\0junk\nk\0=v\0w\n"s, "A", "j", "1", true,
            "[A]\0junk\nk\0=v\0w\nj=1\n"s),
        Put("BinaryBytesKeptReadable", "\x89PNG\r\n\x1A\n\0\0"s, "A", "k", "v", true,
            "\xE2\x80\xB0PNG\r\n\x1A\n\0\0\r\n[A]\r\nk=v\r\n"s),
        Put("MebibyteLineKept", bigFile, "Big", "j", "1", true, bigFile + "\nj=1\n"),
        Put("SingleMebibyteLineWithoutNewline", kMebibyte, "A", "k", "v", true,
            kMebibyte + kEol + "[A]" + kEol + "k=v" + kEol),

        // Failing writes leave every byte in place
        Put("DirectoryAtPathFails", "[A]\nx=1\n", "A", "x", "2", false, "[A]\nx=1\n",
            Layout::DirectoryAtPath),
        Put("ParentIsFileFails", "[A]\nx=1\n", "A", "x", "2", false, "[A]\nx=1\n",
            Layout::ParentIsFile),
        Put("LineBreakInValueRejected", "[A]\nx=1\n", "A", "x", "2\n[B]", false, "[A]\nx=1\n"),
        Put("EqualsInKeyRejected", "[A]\nx=1\n", "A", "x=y", "2", false, "[A]\nx=1\n"),
        Put("SemicolonKeyRejected", "[A]\nx=1\n", "A", ";x", "2", false, "[A]\nx=1\n"),
        Put("BracketInSectionRejected", "[A]\nx=1\n", "A]B", "x", "2", false, "[A]\nx=1\n"),
    };
}

std::optional<std::string> ReadFileBytes(const fs::path &path)
{
    if (!fs::is_regular_file(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<fs::path> Tree(const fs::path &root)
{
    std::set<fs::path> entries;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        entries.insert(entry.path());
    return entries;
}

class ProfileFileDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_root = fs::path(m_tmp.path().toStdU16String());
    }

    QTemporaryDir m_tmp;
    fs::path m_root;
};

class ProfileFileTable : public ProfileFileDir, public ::testing::WithParamInterface<Row> {
protected:
    fs::path ProfilePath(Layout layout) const
    {
        switch (layout) {
        case Layout::FileInNewDirectory:
            return m_root / "saves" / "deep" / "quintaro.ini";
        case Layout::ParentIsFile:
            return m_root / "blocker" / "quintaro.ini";
        default:
            return m_root / "quintaro.ini";
        }
    }

    fs::path WatchedPath(Layout layout) const
    {
        switch (layout) {
        case Layout::DirectoryAtPath:
            return ProfilePath(layout) / "keep.ini";
        case Layout::ParentIsFile:
            return m_root / "blocker";
        default:
            return ProfilePath(layout);
        }
    }
};

TEST_P(ProfileFileTable, CallGivesResultAndFileBytes)
{
    const Row &row = GetParam();
    const fs::path profile = ProfilePath(row.layout);
    const fs::path watched = WatchedPath(row.layout);
    if (row.layout == Layout::DirectoryAtPath)
        fs::create_directories(profile);
    if (row.before)
        WriteFileBytes(watched, *row.before);
    const std::set<fs::path> entriesBefore = Tree(m_root);

    if (row.call == Call::Get)
        EXPECT_EQ(GetPrivateProfileStringA(row.section, row.key, row.arg, profile), row.got);
    else
        EXPECT_EQ(WritePrivateProfileStringA(row.section, row.key, row.arg, profile), row.wrote);

    EXPECT_EQ(ReadFileBytes(watched), row.after);
    // Only the profile and the directories made for it may appear; anything else is a leaked temp.
    std::set<fs::path> allowed;
    for (fs::path p = profile; p != m_root; p = p.parent_path())
        allowed.insert(p);
    for (const fs::path &entry : Tree(m_root)) {
        EXPECT_TRUE(entriesBefore.contains(entry) || allowed.contains(entry)) << "stray " << entry;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileFileTable, ::testing::ValuesIn(Rows()),
    [](const auto &info) { return info.param.name; });

using ProfileFileRobustness = ProfileFileDir;

TEST_F(ProfileFileRobustness, WrittenKeyReadsBackFromRandomBytes)
{
    // Bytes that steer the parser are drawn far more often than plain noise.
    const std::string structural = "[]=;'\"\r\n \t\0\xEF\xBB\xBF\xC3"s;
    const fs::path file = m_root / "damaged.ini";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> anyByte(0, 255);
        std::uniform_int_distribution<std::size_t> pick(0, structural.size() - 1);
        std::string blob;
        for (int i = 0; i < 4096; ++i)
            blob += anyByte(random) < 96 ? structural[pick(random)]
                                         : static_cast<char>(anyByte(random));
        WriteFileBytes(file, blob);

        EXPECT_EQ(GetPrivateProfileStringA("Fuzz", "Key", "fb", file), "fb");
        ASSERT_TRUE(WritePrivateProfileStringA("Fuzz", "Key", "first", file));
        ASSERT_TRUE(WritePrivateProfileStringA("Fuzz", "Key", "second", file));
        EXPECT_EQ(GetPrivateProfileStringA("fuzz", "key", "fb", file), "second");
    }
}

#ifndef _WIN32
TEST_F(ProfileFileRobustness, ReadOnlyDirectoryFailsAndKeepsFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    const fs::path file = m_root / "quintaro.ini";
    WriteFileBytes(file, "[A]\nx=1\n");
    // The file itself stays writable, so only a write that skips the temp file could succeed.
    fs::permissions(m_root, fs::perms::owner_read | fs::perms::owner_exec);
    const bool wrote = WritePrivateProfileStringA("A", "x", "2", file);
    fs::permissions(m_root, fs::perms::owner_all);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadFileBytes(file), "[A]\nx=1\n");
}

TEST_F(ProfileFileRobustness, UnreadableFileIsNotOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    const fs::path file = m_root / "quintaro.ini";
    WriteFileBytes(file, "[A]\nx=1\n");
    // Writing what little we could read would throw away every other setting.
    fs::permissions(file, fs::perms::owner_write);
    const bool wrote = WritePrivateProfileStringA("A", "y", "2", file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadFileBytes(file), "[A]\nx=1\n");
}
#endif

} // namespace
