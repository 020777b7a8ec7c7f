#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// The line end the game writes in a file it creates: the system's own, CRLF on Windows.
#ifdef _WIN32
inline const std::string systemEol = "\r\n";
#else
inline const std::string systemEol = "\n";
#endif

// A file's bytes, or nullopt when there is no regular file; read whole, not a character at a
// time, as some files are 64 MiB.
inline std::optional<std::string> readFileBytes(const std::filesystem::path &path)
{
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    std::string bytes(std::size_t(std::filesystem::file_size(path)), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}
