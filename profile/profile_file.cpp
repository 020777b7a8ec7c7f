#include "profile/profile_file.h"

#include "profile/temporary_names.h"
#include "profile/windows_directory.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <QRandomGenerator>

#include <memory>

#include <windows.h>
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

// A name as UTF-8, whatever the system's own encoding of names.
std::string utf8Name(const fs::path &path)
{
    const std::u8string name = path.filename().u8string();
    return std::string(name.begin(), name.end());
}

#ifdef _WIN32

ProfileRead readBytes(const fs::path &file, std::string &bytes)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found)
        return ProfileRead::Missing;
    if (status.type() != fs::file_type::regular)
        return ProfileRead::Failed;
    // Shared for deleting too: another game replaces the table by a rename while this one reads
    // it, and a handle without FILE_SHARE_DELETE (QFile's) makes that rename fail.
    const HANDLE in = ::CreateFileW(file.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE)
        return ProfileRead::Failed;
    const std::unique_ptr<void, decltype(&::CloseHandle)> closer(in, &::CloseHandle);
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(in, &size))
        return ProfileRead::Failed;
    if (std::uintmax_t(size.QuadPart) > maxProfileSize)
        return ProfileRead::TooLarge;
    bytes.resize(std::size_t(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = DWORD(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!::ReadFile(in, bytes.data() + done, want, &got, nullptr) || got == 0)
            return ProfileRead::Failed;
        done += got;
    }
    return ProfileRead::Read;
}

// A temporary file beside the target, under the name the clean-up knows as ours, that is
// removed unless it took the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path &target)
    {
        std::string name = temporaryTemplate(utf8Name(target));
        const std::size_t random = name.size() - 6;
        static constexpr std::string_view alphabet
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int tries = 0; tries < 100 && m_error == ERROR_FILE_EXISTS; ++tries) {
            for (std::size_t i = random; i < name.size(); ++i)
                name[i] = alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
            m_path = target.parent_path() / fs::path(std::u8string(name.begin(), name.end()));
            m_handle = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                FILE_ATTRIBUTE_NORMAL, nullptr);
            m_error = m_handle == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        }
    }
    ~TemporaryFile()
    {
        close();
        if (m_error == ERROR_SUCCESS && !m_renamed)
            ::DeleteFileW(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // ERROR_SUCCESS when the file was made.
    DWORD error() const { return m_error; }
    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            DWORD done = 0;
            const DWORD want = DWORD(std::min<std::size_t>(bytes.size(), 1u << 20));
            if (!::WriteFile(m_handle, bytes.data(), want, &done, nullptr) || done == 0)
                return false;
            bytes.remove_prefix(done);
        }
        return ::FlushFileBuffers(m_handle);
    }
    bool renameTo(const fs::path &target)
    {
        close();
        m_renamed = ::MoveFileExW(m_path.c_str(), target.c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return m_renamed;
    }

private:
    void close()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

    fs::path m_path;
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    DWORD m_error = ERROR_FILE_EXISTS;
    bool m_renamed = false;
};

ProfileWrite replaceFile(const fs::path &file, std::string_view bytes)
{
    if (!createPrivateDirectories(file.parent_path()))
        return ProfileWrite::FolderNotWritable;
    // A read-only table is refused, as on other systems, though a rename would replace it here;
    // so is one with other names (hard links), which the rename would part.
    const HANDLE existing = ::CreateFileW(file.c_str(), 0,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information {};
        const bool known = ::GetFileInformationByHandle(existing, &information);
        ::CloseHandle(existing);
        if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            return ProfileWrite::Failed;
        if (known && information.nNumberOfLinks > 1)
            return ProfileWrite::HardLinked;
    }
    TemporaryFile temporary(file);
    if (temporary.error() != ERROR_SUCCESS)
        return temporary.error() == ERROR_ACCESS_DENIED ? ProfileWrite::FolderNotWritable
                                                        : ProfileWrite::Failed;
    return temporary.write(bytes) && temporary.renameTo(file) ? ProfileWrite::Written
                                                              : ProfileWrite::Failed;
}

#else

class Descriptor {
public:
    explicit Descriptor(int handle)
        : m_handle(handle)
    {
    }
    ~Descriptor()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_handle; }

private:
    int m_handle;
};

// Never through a link, and never blocking on a pipe left at the path.
ProfileRead readBytes(const fs::path &file, std::string &bytes)
{
    const Descriptor in(
        ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.get() < 0)
        return errno == ENOENT ? ProfileRead::Missing
            : errno == ELOOP   ? ProfileRead::Link
                               : ProfileRead::Failed;
    struct stat info { };
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return ProfileRead::Failed;
    if (std::uintmax_t(info.st_size) > maxProfileSize)
        return ProfileRead::TooLarge;
    // Read straight into place: a huge file is held once, not twice; one that grew since is cut
    // one byte past the limit and refused below.
    bytes.resize(std::size_t(info.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t done = ::read(in.get(), bytes.data() + got, bytes.size() - got);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return ProfileRead::Failed;
        if (done == 0)
            break;
        got += std::size_t(done);
        if (got == bytes.size() && got <= maxProfileSize)
            bytes.resize(std::min<std::size_t>(2 * got, std::size_t(maxProfileSize) + 1));
    }
    if (got > maxProfileSize)
        return ProfileRead::TooLarge;
    bytes.resize(got);
    return ProfileRead::Read;
}

bool isMember(gid_t group)
{
    if (group == ::getegid())
        return true;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    const int count = std::max(::getgroups(int(groups.size()), groups.data()), 0);
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// Whether a new file in the old one's place keeps what the old one gave: its mode and group, its
// one name, and another owner's rights, which that owner keeps only where the group has them too.
// Windows refuses a read-only file whoever asks, so the owner's write bit decides, even for root.
ProfileWrite mayReplace(const struct stat &existing)
{
    if (S_ISLNK(existing.st_mode))
        return ProfileWrite::Link;
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)
        return ProfileWrite::Failed;
    if (existing.st_nlink > 1)
        return ProfileWrite::HardLinked;
    if (::geteuid() == 0)
        return ProfileWrite::Written;
    if (!isMember(existing.st_gid))
        return existing.st_uid == ::geteuid() ? ProfileWrite::OtherGroup : ProfileWrite::NotOwned;
    if (existing.st_uid != ::geteuid()
        && (existing.st_mode >> 3 & 07) != (existing.st_mode >> 6 & 07))
        return ProfileWrite::NotOwned;
    return ProfileWrite::Written;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file takes the old one's place, so it takes its mode, group and, for root, its owner;
// not a set-id or sticky bit, which a data file has no use for and should not pass on.
bool keepModeAndGroup(int handle, const std::optional<struct stat> &existing)
{
    if (!existing)
        return ::fchmod(handle, newFileMode()) == 0;
    const uid_t owner = ::geteuid() == 0 ? existing->st_uid : uid_t(-1);
    return ::fchown(handle, owner, existing->st_gid) == 0
        && ::fchmod(handle, existing->st_mode & 0777) == 0;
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
    const Descriptor folder(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

// A temporary file beside the target that is removed unless it took the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path &target)
        : m_path((target.parent_path() / temporaryTemplate(target.filename().string())).string())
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

bool isRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The data is synced before the rename, and a refused sync leaves the old file in place: the
// only sync of a recording but the folder's.
ProfileWrite replaceFile(const fs::path &target, std::string_view bytes)
{
    if (!createPrivateDirectories(target.parent_path()))
        return ProfileWrite::FolderNotWritable;
    std::optional<struct stat> existing;
    if (struct stat info { }; ::lstat(target.c_str(), &info) == 0)
        existing = info;
    else if (errno != ENOENT)
        return ProfileWrite::Failed;
    if (existing) {
        if (const ProfileWrite refused = mayReplace(*existing); refused != ProfileWrite::Written)
            return refused;
    }
    TemporaryFile temporary(target);
    const int handle = temporary.handle();
    if (handle < 0)
        return isRefusal(errno) ? ProfileWrite::FolderNotWritable : ProfileWrite::Failed;
    if (!writeSparse(handle, bytes) || !keepModeAndGroup(handle, existing)
        || ::fdatasync(handle) != 0)
        return ProfileWrite::Failed;
    // A sticky folder keeps another user's file from being replaced by anyone but its owner.
    if (!temporary.renameTo(target))
        return existing && isRefusal(errno) ? ProfileWrite::NotOwned : ProfileWrite::Failed;
    syncFolder(target.parent_path());
    return ProfileWrite::Written;
}

// A link is followed only where its owner is the player or root: another user's link could send
// the player's write, or read, to any file the player may touch.
std::optional<fs::path> followLinks(fs::path file)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info { };
        if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return file;
        if (info.st_uid != ::geteuid() && info.st_uid != 0)
            return std::nullopt;
        std::error_code error;
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            return std::nullopt;
        file = file.parent_path() / target;
    }
    return std::nullopt;
}

#endif

} // namespace

std::optional<fs::path> resolveProfilePath(const fs::path &file)
{
#ifdef _WIN32
    return file;
#else
    return followLinks(file);
#endif
}

ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file)
{
    ProfileValues result { ProfileRead::Missing,
        std::vector<std::optional<std::string>>(keys.size()) };
    try {
        std::string bytes;
        result.status = readBytes(file, bytes);
        if (result.status != ProfileRead::Read)
            return result;
        const std::optional<ProfileText> text = decodeProfile(std::move(bytes));
        if (!text)
            result.status = ProfileRead::Undecodable;
        else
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
        std::string bytes;
        ProfileValues stored { readBytes(file, bytes),
            std::vector<std::optional<std::string>>(keys.size()) };
        switch (stored.status) {
        case ProfileRead::Failed:
            return ProfileWrite::Failed;
        case ProfileRead::Link:
            return ProfileWrite::Link;
        case ProfileRead::TooLarge:
            return ProfileWrite::TooLarge;
        case ProfileRead::Undecodable:
        case ProfileRead::Missing:
        case ProfileRead::Read:
            break;
        }
        std::optional<ProfileText> text = decodeProfile(std::move(bytes));
        if (!text)
            return ProfileWrite::Undecodable;
        stored.values = readProfileKeys(*text, section, keys);
        const std::optional<std::vector<ProfileEntry>> entries = update(stored);
        if (!entries)
            return ProfileWrite::Written;
        switch (setProfileKeys(*text, section, *entries)) {
        case ProfileSet::Set:
            break;
        case ProfileSet::Unencodable:
            return ProfileWrite::Unencodable;
        case ProfileSet::Invalid:
            return ProfileWrite::Failed;
        }
        bytes = encodeProfile(std::move(*text));
        text.reset();
        return replaceFile(file, bytes);
    } catch (...) {
        return ProfileWrite::Failed;
    }
}

void removeLeftovers(const std::filesystem::path &file)
{
    std::error_code error;
    // Only the name goes, never what a link there points to.
    fs::remove(file.string() + ".journal", error);
    const std::string target = utf8Name(file);
    for (fs::directory_iterator
             entry(file.parent_path().empty() ? "." : file.parent_path(), error),
         end;
         !error && entry != end; entry.increment(error)) {
        const fs::file_type type = entry->symlink_status(error).type();
        if (isTemporaryNameOf(utf8Name(entry->path()), target)
            && (type == fs::file_type::regular || type == fs::file_type::symlink))
            fs::remove(entry->path(), error);
    }
}
