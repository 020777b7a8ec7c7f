#include "profile/profile_file.h"

#include "profile/file_faults.h"
#include "profile/profile_text.h"
#include "profile/qt_path.h"

#include <QFile>
#include <QSaveFile>

#include <system_error>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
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
    QFile in(pathToQString(file));
    if (!in.open(QIODevice::ReadOnly))
        return ProfileRead::Failed;
    // Read straight into place: a huge file is held once, not twice.
    bytes.resize(static_cast<std::size_t>(in.size()));
    const qint64 got = in.read(bytes.data(), in.size());
    if (got < 0 || in.error() != QFileDevice::NoError)
        return ProfileRead::Failed;
    bytes.resize(static_cast<std::size_t>(got));
    return ProfileRead::Read;
}

#ifndef _WIN32
// Windows refuses a read-only file whoever asks, so the owner's write bit decides, even for root.
bool mayReplace(const fs::path &file, std::optional<struct stat> &existing)
{
    struct stat info { };
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT;
    existing = info;
    return (info.st_mode & S_IWUSR) != 0;
}

// The new file takes the old one's place, so it takes its mode and, where allowed, its owner.
bool keepModeAndOwner(int handle, const std::optional<struct stat> &existing)
{
    if (!existing)
        return true;
    if (::fchmod(handle, existing->st_mode & 07777) != 0)
        return false;
    if (::fchown(handle, existing->st_uid, existing->st_gid) != 0 && errno != EPERM)
        return false;
    return true;
}
#endif

bool replaceFile(const fs::path &file, std::string_view bytes)
{
    const fs::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code error;
        fs::create_directories(directory, error);
        if (error)
            return false;
    }
#ifndef _WIN32
    std::optional<struct stat> existing;
    if (!mayReplace(file, existing))
        return false;
#endif
    // QSaveFile writes beside the target of a symbolic link and syncs once before its rename.
    QSaveFile out(pathToQString(file));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    bool written = !fileStepFails(FileStep::Write) && out.write(bytes.data(), size) == size;
#ifndef _WIN32
    written = written && out.flush() && keepModeAndOwner(out.handle(), existing);
#endif
    if (!written || fileStepFails(FileStep::Commit)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

ProfileValues GetPrivateProfileKeys(std::string_view section,
    const std::vector<std::string_view> &keys, const std::filesystem::path &file)
{
    ProfileValues result { ProfileRead::Missing,
        std::vector<std::optional<std::string>>(keys.size()) };
    try {
        std::string bytes;
        result.status = readBytes(file, bytes);
        if (result.status == ProfileRead::Read)
            result.values = readProfileKeys(decodeProfile(std::move(bytes)), section, keys);
    } catch (...) {
        result.status = ProfileRead::Failed;
    }
    return result;
}

bool UpdatePrivateProfileSection(std::string_view section,
    const std::vector<std::string_view> &keys, const ProfileUpdate &update,
    const std::filesystem::path &file)
{
    try {
        std::string bytes;
        ProfileValues stored { readBytes(file, bytes),
            std::vector<std::optional<std::string>>(keys.size()) };
        if (stored.status == ProfileRead::Failed)
            return false;
        ProfileText text = decodeProfile(std::move(bytes));
        stored.values = readProfileKeys(text, section, keys);
        const std::optional<std::vector<std::string>> lines = update(stored);
        if (!lines)
            return true;
        std::vector<ProfileEntry> entries;
        for (const std::string &line : *lines) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos)
                return false;
            entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
        return replaceProfileSection(text, section, entries)
            && replaceFile(file, encodeProfile(std::move(text)));
    } catch (...) {
        return false;
    }
}
