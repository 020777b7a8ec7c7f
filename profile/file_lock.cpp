#include "profile/file_lock.h"

#include "profile/qt_path.h"

#include <QLockFile>
#include <QString>

#include <system_error>

namespace {

// Long enough for a recording on a busy disk, short enough that a hung holder is reported.
constexpr int waitMs = 10000;

} // namespace

FileLock::FileLock(const std::filesystem::path &file)
{
    // The first recording may come before the folder exists.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::path lockPath = file;
    lockPath += ".lock";
    m_lock = std::make_unique<QLockFile>(pathToQString(lockPath));
    // Only a dead holder makes a lock stale; a slow live one is waited for.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(waitMs);
}

FileLock::~FileLock() = default;

bool FileLock::isLocked() const
{
    return m_lock->isLocked();
}
