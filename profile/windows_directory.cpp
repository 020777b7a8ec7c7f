#include "profile/windows_directory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#endif

std::filesystem::path WindowsDirectory()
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
