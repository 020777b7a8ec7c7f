#include "profile/file_faults.h"
#include "profile/profile_file.h"
#include "profile/windows_directory.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::optional<std::string> readFileBytes(const fs::path &path)
{
    if (!fs::is_regular_file(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<fs::path> tree(const fs::path &root)
{
    std::set<fs::path> entries;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        entries.insert(entry.path());
    return entries;
}

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_root = fs::path(m_tmp.path().toStdU16String());
        m_file = m_root / "quintaro.ini";
    }
    void TearDown() override { installFileFaults({}); }

    std::optional<std::string> value(std::string_view key) const
    {
        return GetPrivateProfileKeys("A", { key }, m_file).values.front();
    }
    // Makes the lines the section's only keys, whatever it held.
    bool write(const std::vector<std::string> &lines) const
    {
        return UpdatePrivateProfileSection(
            "A", {}, [&](const ProfileValues &) { return std::optional(lines); }, m_file);
    }

    QTemporaryDir m_tmp;
    fs::path m_root;
    fs::path m_file;
};

// One read serves every key asked for, and says whether the path held a readable file at all.
TEST_F(ProfileFile, ReadingReportsMissingReadAndFailedFiles)
{
    EXPECT_EQ(GetPrivateProfileKeys("A", { "x" }, m_file).status, ProfileRead::Missing);
    writeFileBytes(m_file, "[A]\nx=1\nz=3\n");
    const ProfileValues read = GetPrivateProfileKeys("a", { "z", "y", "X" }, m_file);
    EXPECT_EQ(read.status, ProfileRead::Read);
    EXPECT_EQ(read.values, (std::vector<std::optional<std::string>> { "3", std::nullopt, "1" }));
    fs::remove(m_file);
    fs::create_directory(m_file);
    EXPECT_EQ(GetPrivateProfileKeys("A", { "x" }, m_file).status, ProfileRead::Failed);
}

// A write makes its folders, replaces the file whole and leaves no temporary file behind.
TEST_F(ProfileFile, WriteCreatesTheFileAndItsFolders)
{
    m_file = m_root / "saves" / "deep" / "quintaro.ini";
    ASSERT_TRUE(write({ "x=1", "y=2" }));
    EXPECT_EQ(readFileBytes(m_file), "[A]\nx=1\ny=2\n");
    ASSERT_TRUE(write({ "x=3" }));
    EXPECT_EQ(readFileBytes(m_file), "[A]\nx=3\n");
    EXPECT_EQ(
        tree(m_root), (std::set<fs::path> { m_root / "saves", m_root / "saves" / "deep", m_file }));
}

// Paths that hold no writable file are refused, and every byte at them stays.
TEST_F(ProfileFile, RefusedWritesChangeNothing)
{
    struct Row {
        const char *name;
        std::vector<std::string> lines;
        fs::path watched;
        std::function<void()> setUp;
    };
    const fs::path blocker = m_root / "blocker";
    const Row rows[] = {
        { "line without equals", { "x=1", "y" }, m_file, [] {} },
        { "directory at the path", { "x=1" }, m_file / "keep.ini",
            [&] { writeFileBytes(m_file / "keep.ini", "[A]\nx=0\n"); } },
        { "parent is a file", { "x=1" }, blocker,
            [&] {
                writeFileBytes(blocker, "[A]\nx=0\n");
                m_file = blocker / "quintaro.ini";
            } },
#ifndef _WIN32
        { "read-only file, whoever asks", { "x=1" }, m_file,
            [&] {
                writeFileBytes(m_file, "[A]\nx=0\n");
                fs::permissions(
                    m_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            } },
#endif
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_file = m_root / "quintaro.ini";
        fs::remove_all(m_root / "quintaro.ini");
        fs::remove_all(blocker);
        row.setUp();
        const std::optional<std::string> before = readFileBytes(row.watched);
        EXPECT_FALSE(write(row.lines));
        EXPECT_EQ(readFileBytes(row.watched), before);
    }
}

// Whichever step of a replacement the system refuses, the old file stays whole.
TEST_F(ProfileFile, FailedWriteOrCommitKeepsTheOldFile)
{
    writeFileBytes(m_file, "[A]\nx=0\n");
    for (const FileStep refused : { FileStep::Write, FileStep::Commit }) {
        installFileFaults([refused](FileStep step) { return step == refused; });
        EXPECT_FALSE(write({ "x=1" }));
        EXPECT_EQ(readFileBytes(m_file), "[A]\nx=0\n");
        EXPECT_EQ(tree(m_root), std::set<fs::path> { m_file });
    }
    installFileFaults({});
    EXPECT_TRUE(write({ "x=1" }));
}

#ifndef _WIN32
// The replacement keeps the file's mode and, where the process may set it, its owner.
TEST_F(ProfileFile, WriteKeepsModeAndOwner)
{
    writeFileBytes(m_file, "[A]\nx=0\n");
    ASSERT_EQ(::chmod(m_file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // As root the file is handed to "nobody" first, as a user's file would be.
    if (root) {
        ASSERT_EQ(::chown(m_file.c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(write({ "x=1" }));
    struct stat info { };
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());
    EXPECT_EQ(info.st_gid, root ? 65534u : ::getegid());
    EXPECT_EQ(value("x"), "1");
}

// A symbolic link is followed: its target is rewritten and the link stays a link.
TEST_F(ProfileFile, WriteFollowsASymbolicLink)
{
    const fs::path target = m_root / "real" / "quintaro.ini";
    writeFileBytes(target, "[A]\nx=0\n");
    fs::create_symlink(target, m_file);
    ASSERT_TRUE(write({ "x=1" }));
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(readFileBytes(target), "[A]\nx=1\n");
}

// A file that cannot be read is not overwritten with the little that could be.
TEST_F(ProfileFile, UnreadableFileIsNotOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    writeFileBytes(m_file, "[A]\nx=1\n");
    fs::permissions(m_file, fs::perms::owner_write);
    const bool wrote = write({ "y=2" });
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readFileBytes(m_file), "[A]\nx=1\n");
}
#endif

// Whatever bytes a damaged file holds, a written section reads back and the file stays readable.
TEST_F(ProfileFile, WrittenSectionReadsBackFromRandomBytes)
{
    // Bytes that steer the parser are drawn far more often than plain noise.
    const std::string structural = "[]=;'\"\r\n \t\0\xEF\xBB\xBF\xC3\xFF\xFE"s;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> anyByte(0, 255);
        std::uniform_int_distribution<std::size_t> pick(0, structural.size() - 1);
        std::string blob;
        for (int i = 0; i < 4096; ++i)
            blob += anyByte(random) < 96 ? structural[pick(random)]
                                         : static_cast<char>(anyByte(random));
        writeFileBytes(m_file, blob);
        ASSERT_TRUE(write({ "Key=first" }));
        ASSERT_TRUE(write({ "Key=second", "Other=\xC3\xA9" }));
        EXPECT_EQ(value("key"), "second");
        EXPECT_EQ(value("other"), "\xC3\xA9");
    }
}

#ifndef _WIN32
// The base-directory rules say a relative XDG_CONFIG_HOME is to be ignored, not resolved.
TEST(WindowsDirectory, RelativeConfigHomeIsIgnored)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const fs::path relative = WindowsDirectory();
    qputenv("XDG_CONFIG_HOME", "/absolute/config");
    const fs::path absolute = WindowsDirectory();
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_EQ(relative, fs::path(QDir::homePath().toStdString()) / ".config");
    EXPECT_EQ(absolute, fs::path("/absolute/config"));
}
#endif

} // namespace
