#include "profile/windows_directory.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#endif

std::filesystem::path WindowsDirectory()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The XDG base-directory rules say a relative path in the variable is to be ignored.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isRelativePath(configHome))
        directory = QDir::homePath() + QStringLiteral("/.config");
#endif
    return std::filesystem::path(directory.toStdU16String());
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
