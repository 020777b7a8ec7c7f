#include "highscores/high_score_file.h"

#include "platform/file_lock.h"
#include "platform/profile_file.h"
#include "platform/windows_directory.h"

#include <stdexcept>
#include <string_view>

namespace {

constexpr const char *iniFileName = "Quintaro.Ini";
constexpr std::string_view section = "High Score";

std::runtime_error writeError()
{
    return std::runtime_error(std::string("Unable to write to ") + iniFileName);
}

std::vector<std::string_view> keys()
{
    std::vector<std::string_view> names;
    for (int rank = 1; rank <= 10; ++rank)
        names.push_back(HighScoreKey(rank));
    return names;
}

void writeTable(const std::filesystem::path &file, const HighScoreTable &table)
{
    std::vector<std::string> lines;
    for (int rank = 1; rank <= 10; ++rank)
        lines.push_back(std::string(HighScoreKey(rank)) + '=' + table[rank]);
    if (!WritePrivateProfileSectionA(section, lines, file))
        throw writeError();
}

} // namespace

std::filesystem::path HighScoreFilePath()
{
    return WindowsDirectory() / iniFileName;
}

std::optional<HighScoreTable> ReadHighScoreFile(const std::filesystem::path &file)
{
    const ProfileValues read = GetPrivateProfileKeys(section, keys(), file);
    bool any = false;
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) {
        const std::optional<std::string> &value = read.values[std::size_t(rank - 1)];
        any = any || value.has_value();
        table[rank] = value.value_or(std::string());
    }
    return any ? std::optional(table) : std::nullopt;
}

HighScoreTable WriteDefaultHighScoreFile(const std::filesystem::path &file)
{
    const FileLock lock(file);
    if (!lock.isLocked())
        throw writeError();
    if (const std::optional<HighScoreTable> stored = ReadHighScoreFile(file))
        return *stored;
    writeTable(file, DefaultHighScores());
    return DefaultHighScores();
}

HighScoreTable RecordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved)
{
    const FileLock lock(file);
    if (!lock.isLocked())
        throw writeError();
    const std::optional<HighScoreTable> stored = ReadHighScoreFile(file);
    HighScoreTable table = stored.value_or(shown);
    if (stored) {
        for (const std::string &entry : unsaved)
            table = PlaceEntry(table, entry);
    }
    writeTable(file, table);
    return table;
}
