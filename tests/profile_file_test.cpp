#include "profile/profile_file.h"
#include "profile/temporary_names.h"
#include "profile/windows_directory.h"
#include "tests/file_bytes.h"

#ifndef _WIN32
#include "tests/attached_strace.h"
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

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

    std::optional<std::string> value(std::string_view key) const
    {
        return GetPrivateProfileKeys("A", { key }, m_file).values.front();
    }
    ProfileWrite update(const std::vector<ProfileEntry> &entries) const
    {
        return UpdatePrivateProfileKeys(
            "A", {}, [&](const ProfileValues &) { return std::optional(entries); }, m_file);
    }
    bool write(const std::vector<ProfileEntry> &entries) const
    {
        return update(entries) == ProfileWrite::Written;
    }

    QTemporaryDir m_tmp;
    fs::path m_root;
    fs::path m_file;
};

// One read serves every key asked for, and says whether the path held a readable file at all.
TEST_F(ProfileFile, readingReportsMissingReadAndFailedFiles)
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

// A write makes its folders private to the user, replaces the file whole and leaves no temporary
// file behind.
TEST_F(ProfileFile, writeCreatesTheFileAndItsFolders)
{
    m_file = m_root / "saves" / "deep" / "quintaro.ini";
    ASSERT_TRUE(write({ { "x", "1" }, { "y", "2" } }));
    const std::string &eol = systemEol;
    EXPECT_EQ(readFileBytes(m_file), "[A]" + eol + "x=1" + eol + "y=2" + eol);
    ASSERT_TRUE(write({ { "x", "3" } }));
    EXPECT_EQ(readFileBytes(m_file), "[A]" + eol + "x=3" + eol + "y=2" + eol);
    EXPECT_EQ(
        tree(m_root), (std::set<fs::path> { m_root / "saves", m_root / "saves" / "deep", m_file }));
#ifndef _WIN32
    for (const fs::path &folder : { m_root / "saves", m_root / "saves" / "deep" }) {
        struct stat info { };
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
#endif
}

// Paths that hold no writable file are refused, saying why, and every byte at them stays.
TEST_F(ProfileFile, refusedWritesChangeNothing)
{
    struct Row {
        const char *name;
        std::vector<ProfileEntry> entries;
        fs::path watched;
        std::function<void()> setUp;
        ProfileWrite outcome;
    };
    const fs::path blocker = m_root / "blocker";
#ifdef _WIN32
    // Windows finds no file there, then cannot make the folder.
    const ProfileWrite fileForFolder = ProfileWrite::FolderNotWritable;
#else
    // POSIX refuses the read already: a file is not a folder to look in.
    const ProfileWrite fileForFolder = ProfileWrite::Failed;
#endif
    const Row rows[] = {
        { "equals in a key", { { "x", "1" }, { "y=z", "1" } }, m_file, [] {},
            ProfileWrite::Failed },
        { "directory at the path", { { "x", "1" } }, m_file / "keep.ini",
            [&] { writeFileBytes(m_file / "keep.ini", "[A]\nx=0\n"); }, ProfileWrite::Failed },
        { "a file where the folder would be", { { "x", "1" } }, blocker,
            [&] {
                writeFileBytes(blocker, "[A]\nx=0\n");
                m_file = blocker / "quintaro.ini";
            },
            fileForFolder },
        { "read-only file, whoever asks", { { "x", "1" } }, m_file,
            [&] {
                writeFileBytes(m_file, "[A]\nx=0\n");
                fs::permissions(
                    m_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            },
            ProfileWrite::Failed },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_file = m_root / "quintaro.ini";
        // Windows removes no read-only file.
        std::error_code missing;
        fs::permissions(m_file, fs::perms::owner_write, fs::perm_options::add, missing);
        fs::remove_all(m_root / "quintaro.ini");
        fs::remove_all(blocker);
        row.setUp();
        const std::optional<std::string> before = readFileBytes(row.watched);
        EXPECT_EQ(update(row.entries), row.outcome);
        EXPECT_EQ(readFileBytes(row.watched), before);
    }
    EXPECT_EQ(tree(m_root), std::set<fs::path> { m_file }) << "no temporary file is left";
}

#ifndef _WIN32
// Whichever step before the rename the system refuses (injected by strace), the old file stays
// whole and no temporary file is left; once the rename is done, the new file stands.
TEST_F(ProfileFile, failedWriteSyncOrRenameKeepsTheOldFile)
{
    SKIP_WITHOUT_STRACE();
    writeFileBytes(m_file, "[A]\nx=0\n");
    for (const char *refused :
        { "pwrite64:error=ENOSPC", "fdatasync:error=EIO", "rename:error=EIO", "fsync:error=EIO" }) {
        SCOPED_TRACE(refused);
        const bool beforeRename = std::string_view(refused).rfind("fsync", 0) != 0;
        {
            const AttachedStrace fault(AttachedStrace::injecting(QString::fromLatin1(refused)));
            ASSERT_TRUE(fault.attached());
            EXPECT_EQ(write({ { "x", "1" } }), !beforeRename);
        }
        EXPECT_EQ(readFileBytes(m_file), beforeRename ? "[A]\nx=0\n" : "[A]\nx=1\n");
        EXPECT_EQ(tree(m_root), std::set<fs::path> { m_file });
    }
}
#endif

// A temporary file of a writer killed before its rename is removed, as is the journal of an
// older version, unread; files that only look alike are not, a player's backup and other
// programs' save files among them, nor what a link among them points to.
TEST_F(ProfileFile, leftoversAreRemovedUnread)
{
    const fs::path secret = m_root / "secret";
    std::set<fs::path> kept { m_file, secret, m_root / "quintaro.ini.new-backup1",
        m_root / "quintaro.ini.old-Ab12Cd", m_root / "other.ini.new-Ab12Cd",
        m_root / "quintaro.ini.backup", m_root / "quintaro.ini.AbcDef" };
    const std::vector<fs::path> orphans { m_root / "quintaro.ini.new-Ab12Cd" };
#ifndef _WIN32
    // Where names differ by case; on Windows this would be the orphan's own name.
    kept.insert(m_root / "Quintaro.Ini.new-Ab12Cd");
#endif
    for (const fs::path &path : kept)
        writeFileBytes(path, "x");
    for (const fs::path &path : orphans)
        writeFileBytes(path, "[A]\nx=1\n");
    writeFileBytes(m_root / "quintaro.ini.journal", "");
#ifndef _WIN32
    fs::create_symlink(secret, m_root / "quintaro.ini.new-Link12");
#endif
    removeLeftovers(m_file);
    EXPECT_EQ(tree(m_root), kept);
    EXPECT_EQ(readFileBytes(secret), "x");
}

// The clean-up takes the writer's own temporary names and nothing else: not a player's
// Quintaro.Ini.backup, not another program's save-file names, not the lock.
TEST(TemporaryNames, areTheWritersOwnAndNoOthers)
{
    const struct {
        const char *name;
        bool temporary;
    } cases[] = {
        { "Quintaro.Ini.new-Ab12Cd", true },
        { "Quintaro.Ini.new-999999", true },
        { "Quintaro.Ini.new-XXXXXX", true },
        { "quintaro.ini.new-Ab12Cd", false },
        { "Quintaro.Ini.new-Ab12C", false },
        { "Quintaro.Ini.new-Ab12Cde", false },
        { "Quintaro.Ini.new-Ab-2Cd", false },
        { "Quintaro.Ini.backup", false },
        { "Quintaro.Ini.AbcDef", false },
        { "Quintaro.Ini.lock", false },
        { "Quintaro.Ini.journal", false },
        { "Quintaro.Ini", false },
        { "Other.Ini.new-Ab12Cd", false },
        { "Quintaro-Ini.new-Ab12Cd", false },
    };
    for (const auto &row : cases)
        EXPECT_EQ(isTemporaryNameOf(row.name, "Quintaro.Ini"), row.temporary) << row.name;
    EXPECT_EQ(temporaryTemplate("Quintaro.Ini"), "Quintaro.Ini.new-XXXXXX");
}

// A file over the limit is refused, read or written, and keeps every byte; below it, a sparse
// file keeps its holes through a write.
TEST_F(ProfileFile, largeFilesAreRefusedAndSparseFilesStaySparse)
{
    writeFileBytes(m_file, "[A]\nx=0\n");
    fs::resize_file(m_file, maxProfileSize + 1);
    EXPECT_EQ(GetPrivateProfileKeys("A", { "x" }, m_file).status, ProfileRead::TooLarge);
    EXPECT_EQ(update({ { "x", "1" } }), ProfileWrite::TooLarge);
    EXPECT_EQ(fs::file_size(m_file), maxProfileSize + 1);
    EXPECT_EQ(readFileBytes(m_file)->substr(0, 8), "[A]\nx=0\n");

    constexpr std::uintmax_t sparseSize = std::uintmax_t { 8 } << 20;
    fs::resize_file(m_file, sparseSize);
    ASSERT_TRUE(write({ { "x", "1" } }));
    EXPECT_EQ(value("x"), "1");
    EXPECT_EQ(fs::file_size(m_file), sparseSize);
#ifndef _WIN32
    struct stat info { };
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    EXPECT_LT(info.st_blocks * 512, 1 << 20) << "the holes were filled";
#endif
}

#ifndef _WIN32
// The replacement keeps the file's mode and, where the process may set it, its owner.
TEST_F(ProfileFile, writeKeepsModeAndOwner)
{
    writeFileBytes(m_file, "[A]\nx=0\n");
    ASSERT_EQ(::chmod(m_file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // As root the file is handed to "nobody" first, as a user's file would be.
    if (root) {
        ASSERT_EQ(::chown(m_file.c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(write({ { "x", "1" } }));
    struct stat info { };
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());
    EXPECT_EQ(info.st_gid, root ? 65534u : ::getegid());
    EXPECT_EQ(value("x"), "1");
}

// What a non-root player's write does to a file set up by root: the child process becomes uid
// 4002 in group 4100 with umask 077 and gives back the write's outcome.
ProfileWrite writeAsPlayer(const std::function<ProfileWrite()> &write)
{
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "could not start the player's process";
        return ProfileWrite::Failed;
    }
    if (child == 0) {
        const gid_t groups[] = { 4100 };
        ::umask(077);
        const bool becamePlayer
            = ::setgroups(1, groups) == 0 && ::setgid(4100) == 0 && ::setuid(4002) == 0;
        std::_Exit(becamePlayer ? 100 + int(write()) : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) >= 100);
    return ProfileWrite(WEXITSTATUS(status) - 100);
}

// A new file in the old one's place is the player's, in the old one's mode and group: where that
// would take rights from another user, or the player is not in the group, or the file has other
// names, or the folder takes no new file, the write is refused and every byte stays.
TEST_F(ProfileFile, aFileThePlayerCannotKeepIsRefusedUntouched)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    struct Row {
        const char *name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        mode_t folderMode;
        bool hardLink;
        ProfileWrite outcome;
    };
    const Row rows[] = {
        { "another user's file the group may only read", 4001, 4100, 0644, 0777, false,
            ProfileWrite::NotOwned },
        { "another user's file in a sticky folder", 4001, 4100, 0664, 01777, false,
            ProfileWrite::NotOwned },
        { "another user's file of a group the player is not in", 4001, 4200, 0664, 0777, false,
            ProfileWrite::NotOwned },
        { "the player's file of a group the player is not in", 4002, 4200, 0664, 0777, false,
            ProfileWrite::OtherGroup },
        { "a second name", 4002, 4100, 0664, 0777, true, ProfileWrite::HardLinked },
        { "a folder the player cannot write", 4002, 4100, 0664, 0755, false,
            ProfileWrite::FolderNotWritable },
        { "the player's own group file", 4002, 4100, 0664, 0777, false, ProfileWrite::Written },
        { "another user's group-shared file", 4001, 4100, 0664, 0777, false,
            ProfileWrite::Written },
    };
    ASSERT_EQ(::chmod(m_root.c_str(), 0755), 0);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(m_root / "shared");
        fs::remove(m_root / "second.ini");
        m_file = m_root / "shared" / "quintaro.ini";
        writeFileBytes(m_file, "[A]\nx=0\n; kept\n");
        ASSERT_EQ(::chmod(m_file.parent_path().c_str(), row.folderMode), 0);
        ASSERT_EQ(::chown(m_file.c_str(), row.owner, row.group), 0);
        ASSERT_EQ(::chmod(m_file.c_str(), row.mode), 0);
        if (row.hardLink)
            fs::create_hard_link(m_file, m_root / "second.ini");
        const std::set<fs::path> before = tree(m_root);
        const bool written = row.outcome == ProfileWrite::Written;
        EXPECT_EQ(writeAsPlayer([&] { return update({ { "x", "1" } }); }), row.outcome);
        struct stat info { };
        ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, written ? 4002u : row.owner);
        EXPECT_EQ(info.st_gid, row.group);
        EXPECT_EQ(info.st_mode & 07777, row.mode) << "the umask of 077 took the group's share";
        EXPECT_EQ(tree(m_root), before);
        EXPECT_EQ(readFileBytes(m_file), written ? "[A]\nx=1\n; kept\n" : "[A]\nx=0\n; kept\n");
    }
}

// Links are followed to the file itself where the player or root owns them: the file they lead
// to is written, even one not made yet, and each link stays a link; a link another user owns is
// not followed, and a path that became a link after it was resolved is not read or written
// through.
TEST_F(ProfileFile, onlyThePlayersOwnLinksAreFollowed)
{
    const fs::path target = m_root / "real" / "quintaro.ini";
    writeFileBytes(target, "[A]\nx=0\n");
    fs::create_symlink(target, m_root / "middle");
    fs::create_symlink("middle", m_file);
    EXPECT_EQ(resolveProfilePath(m_file), target);
    const fs::path resolved = m_file;
    m_file = target;
    ASSERT_TRUE(write({ { "x", "1" } }));
    EXPECT_TRUE(fs::is_symlink(resolved));
    EXPECT_EQ(readFileBytes(target), "[A]\nx=1\n");

    const fs::path dangling = m_root / "dangling.ini";
    fs::create_symlink(m_root / "real" / "new.ini", dangling);
    EXPECT_EQ(resolveProfilePath(dangling), m_root / "real" / "new.ini");
    const fs::path loop = m_root / "loop.ini";
    fs::create_symlink(loop, loop);
    EXPECT_EQ(resolveProfilePath(loop), std::nullopt);

    // A path that became a link since it was resolved is refused as a link, not as a failure.
    m_file = resolved;
    EXPECT_EQ(GetPrivateProfileKeys("A", { "x" }, m_file).status, ProfileRead::Link);
    EXPECT_EQ(update({ { "x", "2" } }), ProfileWrite::Link) << "read through a link";
    EXPECT_EQ(readFileBytes(target), "[A]\nx=1\n");
    EXPECT_TRUE(fs::is_symlink(m_file));

    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chmod(m_root.c_str(), 0777), 0);
    ASSERT_EQ(::lchown(m_file.c_str(), 4001, 4100), 0);
    EXPECT_EQ(writeAsPlayer([&] {
        return resolveProfilePath(m_file) ? ProfileWrite::Written : ProfileWrite::Link;
    }), ProfileWrite::Link);
}

// A file that cannot be read is not overwritten with the little that could be.
TEST_F(ProfileFile, unreadableFileIsNotOverwritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files without read permission";
    writeFileBytes(m_file, "[A]\nx=1\n");
    fs::permissions(m_file, fs::perms::owner_write);
    const bool wrote = write({ { "y", "2" } });
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readFileBytes(m_file), "[A]\nx=1\n");
}
#endif

// Whatever bytes a damaged file holds, a written section reads back and the file stays readable.
TEST_F(ProfileFile, writtenSectionReadsBackFromRandomBytes)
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
        // Bytes that look like UTF-16 but do not read back as it are left alone.
        const ProfileWrite first = update({ { "Key", "first" } });
        if (first == ProfileWrite::Undecodable) {
            EXPECT_EQ(readFileBytes(m_file), blob);
            continue;
        }
        ASSERT_EQ(first, ProfileWrite::Written);
        ASSERT_TRUE(write({ { "Key", "second" }, { "Other", "\xC3\xA9" } }));
        EXPECT_EQ(value("key"), "second");
        EXPECT_EQ(value("other"), "\xC3\xA9");
    }
}

#ifndef _WIN32
// The base-directory rules say a relative XDG_CONFIG_HOME is to be ignored, not resolved; an
// absolute one is used as the system's bytes, even where they are not UTF-8.
TEST(WindowsDirectory, configHomeIsTakenAsItsBytesUnlessRelative)
{
    struct Row {
        const char *configHome;
        std::string folder;
    };
    const std::string home = QFile::encodeName(QDir::homePath()).toStdString();
    const Row rows[] = {
        { "relative/config", home + "/.config" },
        { "/absolute/config", "/absolute/config" },
        { "/tmp/caf\xE9 \xFF", "/tmp/caf\xE9 \xFF" },
    };
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.configHome);
        qputenv("XDG_CONFIG_HOME", row.configHome);
        EXPECT_EQ(WindowsDirectory().native(), row.folder);
    }
    qputenv("XDG_CONFIG_HOME", saved);
}
#endif

} // namespace
