#include "profile/windows_directory.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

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
