/*
 * Returns Qt's writable generic configuration folder for the user as a filesystem path built from
 * UTF-16.
 */
#include "platform/windows_directory.h"

#include <QStandardPaths>
#include <QString>

std::filesystem::path WindowsDirectory()
{
    const QString directory
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(directory.toStdU16String());
}
