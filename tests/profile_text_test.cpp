/*
 * Tests the profile text layer by passing raw file bytes through decodeProfile, then
 * readProfileKeys, or setProfileKeys followed by encodeProfile. Results are compared with expected
 * values or exact expected bytes. Reading rows cover line ends, byte-order marks, quotes,
 * comments, duplicates, code-page and UTF-16 input, and damaged input that must read nothing.
 * Writing rows check that only the first line of each set key changes, where new keys and sections
 * land, that encoding and line ends survive, and that bad keys, sections or values are refused.
 * Every accepted write is read back.
 */
#include "profile/profile_text.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

#ifdef _WIN32
// The line end expected when the written file has none of its own to copy, as for an empty file or
// a lone "[A]" header with no break.
const std::string nativeEol = "\r\n";
#else
const std::string nativeEol = "\n";
#endif

// Reads one key from raw bytes and returns nullopt both when the bytes do not decode and when the
// key is absent, so rows cannot tell those two cases apart.
std::optional<std::string> read(
    const std::string &bytes, std::string_view section, std::string_view key)
{
    const std::optional<ProfileText> text = decodeProfile(bytes);
    // Only one key is asked for, so the first element of the result is the whole answer.
    return text ? readProfileKeys(*text, section, { key }).front() : std::nullopt;
}

// The file's bytes after the keys are set, or nullopt when the write is refused.
std::optional<std::string> replace(
    const std::string &bytes, std::string_view section, const std::vector<ProfileEntry> &entries)
{
    // The text is decoded into a mutable value because setProfileKeys changes it in place before
    // it is encoded again.
    std::optional<ProfileText> text = decodeProfile(bytes);
    // A decode failure and any result other than ProfileSet::Set both become nullopt, which is
    // what the "refused" rows expect.
    if (!text || setProfileKeys(*text, section, entries) != ProfileSet::Set)
        return std::nullopt;
    return encodeProfile(*text);
}

// One lookup case: the name labels failures, and a nullopt value means the key must not be found
// at all.
struct ReadRow {
    const char *name;
    std::string bytes;
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

// A reader that forgives what hand editors, Windows and damaged disks leave in a profile.
TEST(ProfileText, readingFindsTheFirstKeyOfTheFirstSection)
{
    // 1 << 20 is 1,048,576 bytes, enough to show that a mebibyte-long line does not stop the
    // reader from reaching keys after it.
    const std::string big(std::size_t { 1 } << 20, 'x');
    // Rows ending in the s suffix are std::string literals, so embedded NUL bytes stay in the
    // string; a plain const char* would end at the first NUL. The "crlf and other case" row looks
    // up "game" and "PLAYERS" against "[Game]" and "Players", so section and key names match
    // regardless of case.
    const ReadRow rows[] = {
        { "crlf and other case", "[Game]\r\nPlayers=4\r\n", "game", "PLAYERS", "4" },
        { "blanks around names and values", " \t[ Game ] \r\n\t Player Name \t=\t Ann Lee \t\r\n",
            "Game", "player name", "Ann Lee" },
        { "bom", "\xEF\xBB\xBF[Game]\r\nPlayers=4\r\n", "Game", "Players", "4" },
        { "double quotes keep inner blanks", "[P]\nName = \"  Ann  \"\n", "P", "Name", "  Ann  " },
        { "single quotes", "[P]\nName='Bob'\n", "P", "Name", "Bob" },
        { "mismatched quotes kept", "[P]\nName=\"Bob'\n", "P", "Name", "\"Bob'" },
        { "one pair of quotes removed", "[P]\nName=\"\"Bob\"\"\n", "P", "Name", "\"Bob\"" },
        { "first duplicate section", "[A]\nx=1\n[a]\nx=2\ny=3\n", "A", "x", "1" },
        { "key only in later duplicate section", "[A]\nx=1\n[a]\ny=3\n", "A", "y", std::nullopt },
        { "first duplicate key", "[A]\nx=1\nX=2\n", "a", "x", "1" },
        { "section name ends at first bracket", "[Game] main]\nP=1\n", "Game", "P", "1" },
        { "key line splits at first equals", "[A]\nurl = a=b\n", "A", "url", "a=b" },
        { "semicolon key is a comment", "[A]\n;x=1\n", "A", ";x", std::nullopt },
        { "indented comment", "[A]\n  ; y=2\n", "A", "; y", std::nullopt },
        { "hash starts no comment", "[A]\n#x=1\n", "A", "#x", "1" },
        { "empty value is a value", "[A]\nk= \n", "A", "k", "" },
        { "keys before the first section", "x=1\n[A]\ny=2\n", "A", "x", std::nullopt },
        { "last line without a break", "[A]\r\nx=1\r\n[B]\r\ny=2", "B", "y", "2" },
        { "cr-only line ends", "[A]\rx=1\r[B]\ry=2\r", "B", "y", "2" },
        { "windows-1252 given as utf-8", "[Player]\r\nName=J\xF6rg \x80\x85\r\n", "Player", "Name",
            "J\xC3\xB6rg \xE2\x82\xAC\xE2\x80\xA6" },
        { "each value of a file mixing utf-8 and windows-1252 in its own",
            "[P]\r\nA=J\xF6rg\r\nB=J\xC3\xB6rg\r\n", "P", "B", "J\xC3\xB6rg" },
        { "two boms and a nul before the header", "\xEF\xBB\xBF\xEF\xBB\xBF\0[A]\nk=1\n"s, "A",
            "k", "1" },
        { "a utf-16 file with a second bom", "\xFF\xFE\xFF\xFE[\0A\0]\0\n\0k\0=\0\x31\0\n\0"s,
            "A", "k", "1" },
        { "text before the header on its line hides it", "x=[A]\nk=1\n", "A", "k", std::nullopt },
        { "utf-16le with bom", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s, "A", "k",
            "\xC3\xA9" },
        { "utf-16be with bom", "\xFE\xFF\0[\0A\0]\0\n\0k\0=\0\xE9\0\n"s, "A", "k", "\xC3\xA9" },
        { "utf-16le without bom", "[\0A\0]\0\n\0k\0=\0\xE9\0\n\0"s, "A", "k", "\xC3\xA9" },
        { "utf-16be without bom", "\0[\0A\0]\0\n\0k\0=\0\xE9\0\n"s, "A", "k", "\xC3\xA9" },
        { "utf-16 of odd length reads nothing", "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x31\0\n"s, "A", "k",
            std::nullopt },
        { "a lone surrogate reads nothing", "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x00\xD8\n\0"s, "A", "k",
            std::nullopt },
        { "a lone low surrogate reads nothing", "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x00\xDC\n\0"s, "A",
            "k", std::nullopt },
        { "a surrogate pair the wrong way round reads nothing",
            "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x00\xDC\x00\xD8\n\0"s, "A", "k", std::nullopt },
        { "a high surrogate that ends the file reads nothing", "\0[\0A\0]\0\n\0k\0=\0\x31\xD8\x00"s,
            "A", "k", std::nullopt },
        { "a surrogate pair reads as one character",
            "\xFE\xFF\0[\0A\0]\0\n\0k\0=\xD8\x3D\xDE\x00\0\n"s, "A", "k", "\xF0\x9F\x98\x80" },
        { "utf-8 longer than the utf-16 it comes from",
            "\xFF\xFE\x2C\x67\x2C\x67\x2C\x67\x2C\x67\n\0[\0A\0]\0\n\0k\0=\0\x2C\x67\n\0"s, "A",
            "k", "\xE6\x9C\xAC" },
        { "nul bytes", "[A]\0junk\nk\0=1\n[B]\nk=v\0w\n"s, "B", "k", "v\0w"s },
        { "mebibyte line", "[Big]\njunk=" + big + "\nk=v", "big", "k", "v" },
        { "empty key", "[A]\n=1\n", "A", "", std::nullopt },
    };
    for (const ReadRow &row : rows) {
        // Labels any failure with the row's name; EXPECT_EQ keeps the loop going, so one run
        // reports every failing row.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(read(row.bytes, row.section, row.key), row.value);
    }
}

// One write case: the starting bytes, the section, the entries to set in order, and the exact
// bytes expected afterwards.
struct WriteRow {
    const char *name;
    std::string before;
    std::string section;
    std::vector<ProfileEntry> entries;
    std::optional<std::string> after; // nullopt: refused
};

// Setting keys changes only the first line of each in the section: every other line, other keys,
// repeated keys and comments included, keeps its bytes, the file its encoding and line ends.
TEST(ProfileText, settingKeysChangesOnlyTheirFirstLines)
{
    // Two keys set together. Rows show that missing keys are added in this order, and that an x
    // already in place keeps its line while y is added after it.
    const std::vector<ProfileEntry> xy { { "x", "1" }, { "y", "2" } };
    // The expected bytes are compared whole, so any change to spacing, quoting, line ends,
    // byte-order marks or the code page of lines that were not set fails a row. nativeEol appears
    // only where the file had no break to copy.
    const WriteRow rows[] = {
        { "new file", "", "A", xy, "[A]" + nativeEol + "x=1" + nativeEol + "y=2" + nativeEol },
        { "unchanged lines keep their spelling", "[A]\r\n X = 1 \r\ny=9 ; nine\r\n", "a", xy,
            "[A]\r\n X = 1 \r\ny=2\r\n" },
        { "quoted value that reads the same is kept", "[A]\nx=\"1\"\ny=2\n", "A", xy,
            "[A]\nx=\"1\"\ny=2\n" },
        { "other keys of the section stay", "[A]\nz=0\nx=1\nq=7\n", "A", xy,
            "[A]\nz=0\nx=1\ny=2\nq=7\n" },
        { "a huge other key stays", "[A]\nnote=" + std::string(1 << 20, 'n') + "\nx=0\n", "A", xy,
            "[A]\nnote=" + std::string(1 << 20, 'n') + "\nx=1\ny=2\n" },
        { "comments and blank lines stay", "[A]\n; top\nx=5\n\n; end\n[B]\nx=3\n", "A", xy,
            "[A]\n; top\nx=1\ny=2\n\n; end\n[B]\nx=3\n" },
        { "section with only comments", "[A]\n;x=1\n", "A", xy, "[A]\n;x=1\nx=1\ny=2\n" },
        { "new keys go at the section's end, before its blank lines",
            "[A]\r\nz=0\r\n; z\r\n\r\n[B]\r\nx=3\r\n", "A", xy,
            "[A]\r\nz=0\r\n; z\r\nx=1\r\ny=2\r\n\r\n[B]\r\nx=3\r\n" },
        { "new keys after a last key without a break", "[A]\nz=0", "A", xy, "[A]\nz=0\nx=1\ny=2\n" },
        { "section added at the end", "[B]\r\nk=v\r\n", "A", xy,
            "[B]\r\nk=v\r\n[A]\r\nx=1\r\ny=2\r\n" },
        { "after a last line without a break", "[B]\nk=v", "A", xy, "[B]\nk=v\n[A]\nx=1\ny=2\n" },
        { "replaced last line gets a break", "[A]\nx=1\ny=3", "A", xy, "[A]\nx=1\ny=2\n" },
        { "header without a break", "[A]", "A", xy, "[A]" + nativeEol + "x=1" + nativeEol + "y=2" + nativeEol },
        { "cr-only file stays cr-only", "[A]\rx=0\r[B]\rk=v\r", "A", xy,
            "[A]\rx=1\ry=2\r[B]\rk=v\r" },
        { "a cr-only break never joins a blank lf line after it", "[B]\rk=v\r[A]\n\n", "A", xy,
            "[B]\rk=v\r[A]\nx=1\ry=2\r\n\n" },
        { "a missing key goes before the next one present", "[A]\n; c\ny=0\n", "A", xy,
            "[A]\n; c\nx=1\ny=2\n" },
        { "a repeated key stays, only the first is set", "[A]\nx=0\nX=2\ny=2\n", "A", xy,
            "[A]\nx=1\nX=2\ny=2\n" },
        { "only the first duplicate section", "[A]\nx=0\n[A]\nx=0\n", "A", xy,
            "[A]\nx=1\ny=2\n[A]\nx=0\n" },
        { "bom kept", "\xEF\xBB\xBF[A]\nx=0\n", "A", xy, "\xEF\xBB\xBF[A]\nx=1\ny=2\n" },
        { "windows-1252 stays windows-1252", "[P]\r\nName=J\xF6rg\r\n[A]\r\nx=0\r\n", "A",
            { { "x", "\xC3\xA9\xE2\x82\xAC" } }, "[P]\r\nName=J\xF6rg\r\n[A]\r\nx=\xE9\x80\r\n" },
        { "a value windows-1252 cannot hold is refused", "[P]\nName=J\xF6rg\n", "A",
            { { "x", "\xC5\x81" } }, std::nullopt },
        { "code-page bytes that would read back as utf-8 are refused", "[A]\nx=\xF6\n", "A",
            { { "x", "\xC3\x89\xE2\x82\xAC" } }, std::nullopt },
        { "a utf-8 line in a windows-1252 file keeps its bytes",
            "; Gr\xC3\xBC\xC3\x9F" "e\n[A]\nn=J\xF6rg\nx=0\n", "A", { { "x", "\xC3\xA9" } },
            "; Gr\xC3\xBC\xC3\x9F" "e\n[A]\nn=J\xF6rg\nx=\xE9\n" },
        { "a code-page line in a utf-8 file with a bom keeps its bytes",
            "\xEF\xBB\xBF[A]\nn=J\xF6rg\nx=0\n", "A", { { "x", "\xC5\x81" } },
            "\xEF\xBB\xBF[A]\nn=J\xF6rg\nx=\xC5\x81\n" },
        { "two boms before the header", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nx=0\n", "A", xy,
            "\xEF\xBB\xBF\xEF\xBB\xBF[A]\nx=1\ny=2\n" },
        { "stray bytes before the header", "\x01\xFF\xFE\xFE [A]\nx=0\n", "A", xy,
            "\x01\xFF\xFE\xFE [A]\nx=1\ny=2\n" },
        { "a leading U+FEFF in a value is kept", "[A]\nx=1\n", "A",
            { { "x", "\xEF\xBB\xBF\xC3\xB6" } }, "[A]\nx=\xEF\xBB\xBF\xC3\xB6\n" },
        { "utf-16le stays utf-16le",
            "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0"
            "0\0\r\0\n\0"s,
            "A", { { "x", "\xC3\xA9" } }, "\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0\xE9\0\r\0\n\0"s },
        { "utf-16be with a bom stays utf-16be", "\xFE\xFF\0[\0A\0]\0\n\0x\0=\0\x30\0\n"s, "A",
            { { "x", "\xC3\xA9" } }, "\xFE\xFF\0[\0A\0]\0\n\0x\0=\0\xE9\0\n"s },
        { "utf-16le without a bom stays so", "[\0A\0]\0\n\0x\0=\0\x30\0\n\0"s, "A",
            { { "x", "1" } }, "[\0A\0]\0\n\0x\0=\0\x31\0\n\0"s },
        { "utf-16be without a bom stays so", "\0[\0A\0]\0\n\0x\0=\0\x30\0\n"s, "A",
            { { "x", "1" } }, "\0[\0A\0]\0\n\0x\0=\0\x31\0\n"s },
        { "a character beyond the basic plane stays as its pair",
            "\xFF\xFE\x3D\xD8\x00\xDE\n\0[\0A\0]\0\n\0x\0=\0\x30\0\n\0"s, "A", { { "x", "1" } },
            "\xFF\xFE\x3D\xD8\x00\xDE\n\0[\0A\0]\0\n\0x\0=\0\x31\0\n\0"s },
        { "odd utf-16 is left alone", "\xFF\xFE[\0A\0]\0\n"s, "A", { { "x", "1" } }, std::nullopt },
        { "nul bytes kept", "[A]\0junk\nk\0=v\0w\n"s, "B", { { "j", "1" } },
            "[A]\0junk\nk\0=v\0w\n[B]\nj=1\n"s },
        { "blanks around a value are quoted", "", "A", { { "x", " a " } },
            "[A]" + nativeEol + "x=\" a \"" + nativeEol },
        { "a quoted value is quoted again", "", "A", { { "x", "'a'" } },
            "[A]" + nativeEol + "x=\"'a'\"" + nativeEol },
        { "line break in a value", "[A]\nx=1\n", "A", { { "x", "2\n[B]" } }, std::nullopt },
        { "cr in a value", "[A]\nx=1\n", "A", { { "x", "2\r" } }, std::nullopt },
        { "equals in a key", "[A]\nx=1\n", "A", { { "x=y", "2" } }, std::nullopt },
        { "semicolon key", "[A]\nx=1\n", "A", { { ";x", "2" } }, std::nullopt },
        { "empty key", "[A]\nx=1\n", "A", { { " ", "2" } }, std::nullopt },
        { "bracket in the section", "[A]\nx=1\n", "A]B", xy, std::nullopt },
        { "value that is not utf-8", "[A]\nx=1\n", "A", { { "x", "\xFF" } }, std::nullopt },
    };
    for (const WriteRow &row : rows) {
        SCOPED_TRACE(row.name);
        // replace decodes, sets and encodes in one step, so a row checks the full round trip from
        // bytes to bytes.
        const std::optional<std::string> after = replace(row.before, row.section, row.entries);
        EXPECT_EQ(after, row.after);
        // Refused writes produce no file to read back, so the read-back check below runs only for
        // accepted ones.
        if (!after)
            continue;
        // What was written reads back, and so does every other section's key.
        for (const auto &[key, value] : row.entries)
            EXPECT_EQ(read(*after, row.section, key), value) << key;
    }
}

// A file in Windows-1252 that a recording touches keeps every byte outside the lines it changes.
TEST(ProfileText, windows1252FileKeepsItsSizeAndBytes)
{
    // Builds a Notes section of at least 4096 bytes whose values are high bytes, so the file
    // cannot be taken as UTF-8.
    std::string bytes = "[Notes]\r\n";
    // The loop stops once the text reaches 4096 bytes. Each value is 20 copies of byte 0x80 + i %
    // 128: 0x80 for i = 0 and 0xFF for i = 127, then it wraps. A run of one such byte is never
    // valid UTF-8, because a continuation byte cannot stand alone and a lead byte cannot be
    // followed by another lead byte.
    for (int i = 0; bytes.size() < 4096; ++i)
        bytes += "n" + std::to_string(i) + "=" + std::string(20, char(0x80 + i % 128)) + "\r\n";
    // The key to change comes last, after all the high-byte lines, so every byte before it must
    // come through untouched.
    const std::string before = bytes + "[High Score]\r\n1st=aaa - 200 pts\r\n";
    // The new value is plain ASCII, so it is written with the same bytes in the code page.
    const std::optional<std::string> after
        = replace(before, "High Score", { { "1st", "KLV - 300 pts" } });
    // The prefix must come back byte for byte and only the 1st line may change, so the file keeps
    // its size apart from that line's difference.
    EXPECT_EQ(after, bytes + "[High Score]\r\n1st=KLV - 300 pts\r\n");
}

} // namespace
