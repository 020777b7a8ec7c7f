#include "profile/windows_directory.h"

#include "runtime/seam.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <functional>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace {

std::filesystem::path perUserDirectory()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The variables' own bytes: a name that is not UTF-8 must not lead to another folder. The
    // XDG base-directory rules say a relative path in the variable is to be ignored.
    const char *configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return configHome;
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::filesystem::path(home) / ".config";
    return std::filesystem::path(QFile::encodeName(QDir::homePath()).toStdString()) / ".config";
#else
    return std::filesystem::path(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdU16String());
#endif
}

// Earlier versions kept their table in the Windows directory itself; Windows gives a program of
// their kind, which it lets write no system folder, a copy in the player's VirtualStore, which
// that program then sees in its place.
std::vector<std::filesystem::path> earlierDirectories()
{
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryW(buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    const std::filesystem::path windows(std::wstring(buffer, length));
    return { perUserDirectory() / "VirtualStore" / windows.relative_path(), windows };
#else
    return {};
#endif
}

struct Folders {
    std::filesystem::path current;
    std::vector<std::filesystem::path> earlier;
};

const std::function<Folders()> systemFolders = [] {
    return Folders { perUserDirectory(), earlierDirectories() };
};
std::function<Folders()> testFolders;
Seam<const std::function<Folders()>> folders(systemFolders);

} // namespace

std::filesystem::path WindowsDirectory()
{
    return folders.current()().current;
}

std::vector<std::filesystem::path> EarlierWindowsDirectories()
{
    return folders.current()().earlier;
}

void installWindowsDirectory(
    const std::filesystem::path *directory, const std::vector<std::filesystem::path> &earlier)
{
    testFolders = directory ? [given = Folders { *directory, earlier }] { return given; }
                            : std::function<Folders()>();
    folders.install(directory ? &testFolders : nullptr);
}

bool createPrivateDirectories(const std::filesystem::path &directory)
{
    std::error_code error;
    if (directory.empty() || std::filesystem::is_directory(directory, error))
        return true;
    if (!createPrivateDirectories(directory.parent_path()))
        return false;
#ifdef _WIN32
    std::filesystem::create_directory(directory, error);
#else
    // EEXIST: another game made it a moment ago.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
#endif
    return std::filesystem::is_directory(directory, error);
}
