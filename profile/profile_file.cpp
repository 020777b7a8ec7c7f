#include "profile/profile_file.h"

#include "profile/file_faults.h"
#include "profile/qt_path.h"
#include "profile/temporary_names.h"
#include "profile/windows_directory.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>
#endif

namespace {

namespace fs = std::filesystem;

ProfileRead readBytes(const fs::path &file, std::string &bytes)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return ProfileRead::Missing;
    // A directory, pipe or device is no profile, and reading a pipe could block forever.
    if (status.type() != fs::file_type::regular)
        return ProfileRead::Failed;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return ProfileRead::Failed;
    if (size > maxProfileSize)
        return ProfileRead::TooLarge;
    QFile in(pathToQString(file));
    if (!in.open(QIODevice::ReadOnly))
        return ProfileRead::Failed;
    // Read straight into place: a huge file is held once, not twice; one that grew since is cut
    // at the limit and refused below.
    bytes.resize(static_cast<std::size_t>(std::min(size, maxProfileSize) + 1));
    const qint64 got = in.read(bytes.data(), qint64(bytes.size()));
    if (got < 0 || in.error() != QFileDevice::NoError)
        return ProfileRead::Failed;
    if (std::uintmax_t(got) > maxProfileSize)
        return ProfileRead::TooLarge;
    bytes.resize(static_cast<std::size_t>(got));
    return ProfileRead::Read;
}

// The text of a file read, or why it cannot be had.
ProfileRead readText(const fs::path &file, std::optional<ProfileText> &text)
{
    std::string bytes;
    const ProfileRead read = readBytes(file, bytes);
    if (read != ProfileRead::Read && read != ProfileRead::Missing)
        return read;
    text = decodeProfile(std::move(bytes));
    return text ? read : ProfileRead::Undecodable;
}

// The file a write replaces: the target of a symbolic link, so the link stays a link.
fs::path writtenPath(const fs::path &file)
{
    std::error_code error;
    const fs::path target = fs::canonical(file, error);
    return error ? file : target;
}

// A name as UTF-8, whatever the system's own encoding of names.
std::string utf8Name(const fs::path &path)
{
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

#ifdef _WIN32

bool replaceFile(const fs::path &file, std::string_view bytes)
{
    if (!createPrivateDirectories(file.parent_path()))
        return false;
    QSaveFile out(pathToQString(file));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (fileStepFails(FileStep::Write) || out.write(bytes.data(), size) != size
        || fileStepFails(FileStep::Sync) || fileStepFails(FileStep::Commit)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

#else

// Windows refuses a read-only file whoever asks, so the owner's write bit decides, even for root.
bool mayReplace(const fs::path &file, std::optional<struct stat> &existing)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT;
    existing = info;
    return (info.st_mode & S_IWUSR) != 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file takes the old one's place, so it takes its mode, and its owner and group where
// the system lets this process give them; a member of the file's group keeps at least that.
bool keepModeAndOwner(int handle, const std::optional<struct stat> &existing)
{
    if (!existing)
        return ::fchmod(handle, newFileMode()) == 0;
    if (::fchown(handle, existing->st_uid, existing->st_gid) != 0) {
        if (errno != EPERM)
            return false;
        if (::fchown(handle, uid_t(-1), existing->st_gid) != 0 && errno != EPERM)
            return false;
    }
    return ::fchmod(handle, existing->st_mode & 07777) == 0;
}

bool writeAt(int handle, std::string_view bytes, std::size_t offset)
{
    while (!bytes.empty()) {
        const ssize_t done = ::pwrite(handle, bytes.data(), bytes.size(), off_t(offset));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes.remove_prefix(std::size_t(done));
        offset += std::size_t(done);
    }
    return true;
}

// Whole blocks of zeros are left as holes, so a sparse file does not become dense.
bool writeSparse(int handle, std::string_view bytes)
{
    constexpr std::size_t block = 4096;
    static const std::string zeros(block, '\0');
    const auto isHole = [&](std::size_t at) {
        return at + block <= bytes.size() && bytes.compare(at, block, zeros) == 0;
    };
    for (std::size_t at = 0; at < bytes.size();) {
        if (isHole(at)) {
            at += block;
            continue;
        }
        std::size_t end = at;
        while (end < bytes.size() && !isHole(end))
            end = std::min(end + block, bytes.size());
        if (!writeAt(handle, bytes.substr(at, end - at), at))
            return false;
        at = end;
    }
    return ::ftruncate(handle, off_t(bytes.size())) == 0;
}

// Makes the rename itself durable; by then the new table is in place, so a refusal only means
// the system may forget the rename in a crash, and the table is kept as written.
void syncFolder(const fs::path &directory)
{
    if (fileStepFails(FileStep::SyncFolder))
        return;
    const int handle
        = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// A temporary file beside the target that is removed unless it took the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path &target)
        : m_path((target.parent_path() / posixTemporaryTemplate(target.filename().string())).string())
    {
        m_handle = ::mkostemp(m_path.data(), O_CLOEXEC);
    }
    ~TemporaryFile()
    {
        if (m_handle >= 0)
            ::close(m_handle);
        if (m_handle >= 0 && !m_renamed)
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int handle() const { return m_handle; }
    bool renameTo(const fs::path &target)
    {
        m_renamed = ::rename(m_path.c_str(), target.c_str()) == 0;
        return m_renamed;
    }

private:
    std::string m_path;
    int m_handle = -1;
    bool m_renamed = false;
};

fs::path journalPath(const fs::path &target)
{
    return target.string() + ".journal";
}

// Whether the system lets this process give a new file the old one's owner and group.
bool mayKeepOwnerAndGroup(const struct stat &existing)
{
    if (::geteuid() == 0)
        return true;
    if (existing.st_uid != ::geteuid())
        return false;
    if (existing.st_gid == ::getegid())
        return true;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(int(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), existing.st_gid)
        != groups.begin() + std::max(count, 0);
}

// Writes a synced copy of the bytes under the given name beside the target, or leaves nothing.
bool writeSyncedCopy(const fs::path &target, const std::optional<struct stat> &existing,
    std::string_view bytes, const fs::path &name)
{
    TemporaryFile temporary(target);
    const int handle = temporary.handle();
    return handle >= 0 && !fileStepFails(FileStep::Write) && writeSparse(handle, bytes)
        && keepModeAndOwner(handle, existing) && !fileStepFails(FileStep::Sync)
        && ::fdatasync(handle) == 0 && !fileStepFails(FileStep::Commit) && temporary.renameTo(name);
}

// Rewrites the file's own inode, so its owner, group and mode stay whoever writes.
bool overwriteInPlace(const fs::path &target, std::string_view bytes)
{
    const int handle = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        return false;
    const bool done
        = ::ftruncate(handle, 0) == 0 && writeSparse(handle, bytes) && ::fdatasync(handle) == 0;
    ::close(handle);
    return done;
}

// Another user's shared file cannot be replaced without changing its owner or group, which could
// lock that user out; it is rewritten in place instead. The new bytes go first, synced, into a
// journal beside it, so a kill in the middle is completed by the next game that takes the lock:
// once the journal has its name the write stands.
bool rewriteInPlace(
    const fs::path &target, const std::optional<struct stat> &existing, std::string_view bytes)
{
    const fs::path journal = journalPath(target);
    if (!writeSyncedCopy(target, existing, bytes, journal))
        return false;
    syncFolder(target.parent_path());
    if (overwriteInPlace(target, bytes))
        ::unlink(journal.c_str());
    return true;
}

// The data is synced before the rename, and a refused sync leaves the old file in place: the
// only sync of a recording but the folder's.
bool replaceFile(const fs::path &file, std::string_view bytes)
{
    const fs::path target = writtenPath(file);
    if (!createPrivateDirectories(target.parent_path()))
        return false;
    std::optional<struct stat> existing;
    if (!mayReplace(target, existing))
        return false;
    if (existing && !mayKeepOwnerAndGroup(*existing))
        return rewriteInPlace(target, existing, bytes);
    if (!writeSyncedCopy(target, existing, bytes, target))
        return false;
    syncFolder(target.parent_path());
    return true;
}

// A journal left by a rewrite in place that was killed: its bytes are the file's, synced.
void completeRewriteInPlace(const fs::path &target)
{
    const fs::path journal = journalPath(target);
    std::string bytes;
    if (readBytes(journal, bytes) == ProfileRead::Read && overwriteInPlace(target, bytes))
        ::unlink(journal.c_str());
}

#endif

} // namespace

ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file)
{
    ProfileValues result { ProfileRead::Missing,
        std::vector<std::optional<std::string>>(keys.size()) };
    try {
        std::optional<ProfileText> text;
        result.status = readText(file, text);
        if (result.status == ProfileRead::Read)
            result.values = readProfileKeys(*text, section, keys);
    } catch (...) {
        result.status = ProfileRead::Failed;
    }
    return result;
}

ProfileWrite UpdatePrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const ProfileUpdate &update,
    const std::filesystem::path &file)
{
    try {
        std::optional<ProfileText> text;
        ProfileValues stored { readText(file, text),
            std::vector<std::optional<std::string>>(keys.size()) };
        switch (stored.status) {
        case ProfileRead::Failed:
            return ProfileWrite::Failed;
        case ProfileRead::TooLarge:
            return ProfileWrite::TooLarge;
        case ProfileRead::Undecodable:
            return ProfileWrite::Undecodable;
        case ProfileRead::Missing:
        case ProfileRead::Read:
            break;
        }
        stored.values = readProfileKeys(*text, section, keys);
        const std::optional<std::vector<ProfileEntry>> entries = update(stored);
        if (!entries)
            return ProfileWrite::Written;
        if (!setProfileKeys(*text, section, *entries))
            return ProfileWrite::Failed;
        std::string bytes = encodeProfile(std::move(*text));
        text.reset();
        if (bytes.size() > maxProfileSize)
            return ProfileWrite::TooLarge;
        return replaceFile(file, bytes) ? ProfileWrite::Written : ProfileWrite::Failed;
    } catch (...) {
        return ProfileWrite::Failed;
    }
}

void recoverInterruptedWrites(const std::filesystem::path &file)
{
    const fs::path target = writtenPath(file);
#ifndef _WIN32
    completeRewriteInPlace(target);
#endif
    const std::string targetName = utf8Name(target);
    std::error_code error;
    for (fs::directory_iterator
             entry(target.parent_path().empty() ? "." : target.parent_path(), error),
         end;
         !error && entry != end; entry.increment(error)) {
        if (isTemporaryNameOf(utf8Name(entry->path()), targetName, systemTemporaryNaming)
            && entry->is_regular_file(error))
            fs::remove(entry->path(), error);
    }
}
