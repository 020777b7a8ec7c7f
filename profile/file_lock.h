#pragma once

#include <filesystem>
#include <memory>

class QLockFile;

// An exclusive lock beside a file, held for the object's lifetime; a crashed holder's lock is
// taken over.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // False when the lock could not be had within a few seconds or its folder cannot be written.
    bool isLocked() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};
