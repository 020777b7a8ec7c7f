/*
 * Converts a filesystem path to a QString: native wide text on Windows, Qt's file-name decoding
 * elsewhere.
 */
#include "profile/qt_path.h"

#include <QByteArray>
#include <QFile>
#include <QString>

QString pathToQString(const std::filesystem::path &path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}
