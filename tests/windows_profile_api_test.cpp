// Our profile functions against the system's own, GetPrivateProfileStringA and
// WritePrivateProfileStringA of kernel32, on the same files: the values read and the bytes
// written must be the same, except where a row names why ours differ on purpose. Built and run
// on Windows only (here under Wine).
#include "profile/profile_file.h"
#include "tests/file_bytes.h"

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path &file, const std::string &bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// The system's text in the ANSI code page as UTF-8, as our functions give it.
std::string ansiToUtf8(const std::string &ansi)
{
    if (ansi.empty())
        return {};
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(std::size_t(::MultiByteToWideChar(
        CP_ACP, 0, ansi.data(), int(ansi.size()), wide.data(), int(wide.size()))));
    std::string utf8(4 * wide.size(), '\0');
    utf8.resize(std::size_t(::WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

std::string utf8ToAnsi(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(std::size_t(::MultiByteToWideChar(
        CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()))));
    std::string ansi(2 * wide.size(), '\0');
    ansi.resize(std::size_t(::WideCharToMultiByte(
        CP_ACP, 0, wide.data(), int(wide.size()), ansi.data(), int(ansi.size()), nullptr, nullptr)));
    return ansi;
}

std::string systemRead(const fs::path &file, const std::string &section, const std::string &key)
{
    char buffer[4096] = {};
    const DWORD length = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer,
        sizeof buffer, file.string().c_str());
    return ansiToUtf8(std::string(buffer, length));
}

std::string ourRead(const fs::path &file, const std::string &section, const std::string &key)
{
    return GetPrivateProfileKeys(section, { key }, file).values.front().value_or("");
}

bool systemWrite(const fs::path &file, const std::string &section, const std::string &key,
    const std::string &value)
{
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), utf8ToAnsi(value).c_str(),
               file.string().c_str())
        != 0;
}

bool ourWrite(const fs::path &file, const std::string &section, const std::string &key,
    const std::string &value)
{
    const auto update = [&](const ProfileValues &) {
        return std::optional(std::vector<ProfileEntry> { { key, value } });
    };
    return UpdatePrivateProfileKeys(section, { key }, update, file) == ProfileWrite::Written;
}

class WindowsProfileFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const fs::path root(m_dir.path().toStdU16String());
        m_ours = root / "ours.ini";
        m_system = root / "system.ini";
    }
    // Both files start as the bytes given, or absent for nullopt.
    void start(const std::optional<std::string> &bytes)
    {
        fs::remove(m_ours);
        fs::remove(m_system);
        if (bytes) {
            writeBytes(m_ours, *bytes);
            writeBytes(m_system, *bytes);
        }
        // The system keeps a cache of the last profile it read; a new name each time defeats it.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_system.string().c_str());
    }

    QTemporaryDir m_dir;
    fs::path m_ours;
    fs::path m_system;
};

const std::string crlfTable = "[High Score]\r\n1st=aaa - 200 pts\r\n2nd=bbb - 190 pts\r\n";

// The value each key reads as, through ours and through the system's, in files as players and
// earlier versions leave them.
TEST_F(WindowsProfileFunctions, readTheSameValues)
{
    const struct {
        const char *what;
        std::string bytes;
        const char *section;
        const char *key;
    } rows[] = {
        { "a plain key", crlfTable, "High Score", "2nd" },
        { "a missing key", crlfTable, "High Score", "3rd" },
        { "a missing section", crlfTable, "Other", "1st" },
        { "names in another case", crlfTable, "high score", "1ST" },
        { "blanks around names and values", "[ High Score ]\r\n  1st  =  abc  \r\n", "High Score",
            "1st" },
        { "a value in double quotes", "[High Score]\r\n1st=\"abc\"\r\n", "High Score", "1st" },
        { "a value in single quotes", "[High Score]\r\n1st='abc'\r\n", "High Score", "1st" },
        { "an equals sign in the value", "[High Score]\r\n1st=a=b\r\n", "High Score", "1st" },
        { "an empty value", "[High Score]\r\n1st=\r\n", "High Score", "1st" },
        { "line feeds only", "[High Score]\n1st=abc\n2nd=def\n", "High Score", "2nd" },
        { "no line end at the end", "[High Score]\r\n1st=abc", "High Score", "1st" },
        { "the first of two sections", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[A]\r\nk=3\r\n", "A", "k" },
        { "the first of two keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "k" },
        { "a comment line", "[A]\r\n;k=1\r\nk=2\r\n", "A", "k" },
        { "an ANSI value", "[A]\r\nk=J\xD6R\r\n", "A", "k" },
        { "a UTF-8 byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k" },
        { "UTF-16 with a byte-order mark",
            std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xD6\0\r\0\n\0", 24), "A", "k" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        start(row.bytes);
        EXPECT_EQ(ourRead(m_ours, row.section, row.key),
            systemRead(m_system, row.section, row.key));
    }
}

// The bytes a write leaves, through ours and through the system's; where ours differ on purpose
// the row gives ours and why, and the system's must still differ, so that the row is looked at
// again when they come to agree.
TEST_F(WindowsProfileFunctions, writeTheSameBytes)
{
    const struct {
        const char *what;
        std::optional<std::string> bytes;
        const char *section;
        const char *key;
        const char *value;
        std::optional<std::string> ours = std::nullopt;
    } rows[] = {
        { "a new file", std::nullopt, "High Score", "1st", "aaa - 200 pts" },
        { "a changed key", crlfTable, "High Score", "1st", "KLV - 250 pts" },
        { "a new key at the end", crlfTable, "High Score", "3rd", "ccc - 180 pts" },
        { "a new section", crlfTable, "Other", "k", "v" },
        { "a value in another case of key", crlfTable, "HIGH SCORE", "1ST", "x" },
        // Wine rewrites the whole file and drops the blank line; Windows edits only the line.
        { "a new key before another section", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", "A", "j", "3",
            std::string("[A]\r\nk=1\r\nj=3\r\n\r\n[B]\r\nk=2\r\n") },
        { "a new key after a comment ending the section", "[A]\r\nk=1\r\n;c\r\n[B]\r\n", "A",
            "j", "3" },
        { "the first of two keys", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "3" },
        { "a file without a line end at the end", "[A]\r\nk=1", "A", "j", "2" },
        // Wine writes every line anew, in CRLF and without blanks; Windows keeps the lines it does
        // not change as they are.
        { "a file of line feeds", "[A]\nk=1\n", "A", "k", "2", std::string("[A]\nk=2\n") },
        { "blanks around other lines", "[A]\r\n k = 1 \r\n j = 2 \r\n", "A", "j", "3",
            std::string("[A]\r\n k = 1 \r\nj=3\r\n") },
        { "a comment kept", "; the table\r\n[A]\r\nk=1\r\n", "A", "k", "2" },
        { "keys before the first section", "x=1\r\n[A]\r\nk=1\r\n", "A", "k", "2" },
        // UTF-8 holds initials that the ANSI code page cannot.
        { "an ANSI value in a new file", std::nullopt, "A", "k", "J\xC3\x96R",
            std::string("[A]\r\nk=J\xC3\x96R\r\n") },
        { "an ANSI file", "[A]\r\nk=J\xD6R\r\n", "A", "j", "\xC3\x84" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        start(row.bytes);
        ASSERT_TRUE(ourWrite(m_ours, row.section, row.key, row.value));
        ASSERT_TRUE(systemWrite(m_system, row.section, row.key, row.value));
        const std::optional<std::string> ours = readFileBytes(m_ours);
        const std::optional<std::string> system = readFileBytes(m_system);
        if (row.ours) {
            EXPECT_EQ(ours, row.ours);
            EXPECT_NE(ours, system);
        } else {
            EXPECT_EQ(ours, system);
        }
    }
}

} // namespace
