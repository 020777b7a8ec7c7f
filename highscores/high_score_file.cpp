#include "highscores/high_score_file.h"

#include "profile/file_lock.h"
#include "profile/profile_file.h"
#include "profile/windows_directory.h"

#include <functional>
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
        names.push_back(highScoreKey(rank));
    return names;
}

std::vector<std::string> linesOf(const HighScoreTable &table)
{
    std::vector<std::string> lines;
    for (int rank = 1; rank <= 10; ++rank)
        lines.push_back(std::string(highScoreKey(rank)) + '=' + table[rank]);
    return lines;
}

// The table the values make, or nullopt when the file holds none of its keys.
std::optional<HighScoreTable> tableOf(const ProfileValues &read)
{
    bool any = false;
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) {
        const std::optional<std::string> &value = read.values[std::size_t(rank - 1)];
        any = any || value.has_value();
        table[rank] = value.value_or(std::string());
    }
    return any ? std::optional(table) : std::nullopt;
}

// Runs the change on the table as the file holds it, under its lock, in one read and one write.
HighScoreTable updateTable(const std::filesystem::path &file,
    const std::function<std::optional<HighScoreTable>(const std::optional<HighScoreTable> &)>
        &change)
{
    const FileLock lock(file);
    if (!lock.isLocked())
        throw writeError();
    HighScoreTable result;
    const auto update
        = [&](const ProfileValues &stored) -> std::optional<std::vector<std::string>> {
        const std::optional<HighScoreTable> table = tableOf(stored);
        const std::optional<HighScoreTable> changed = change(table);
        result = changed.value_or(table.value_or(HighScoreTable {}));
        return changed ? std::optional(linesOf(*changed)) : std::nullopt;
    };
    if (!UpdatePrivateProfileSection(section, keys(), update, file))
        throw writeError();
    return result;
}

} // namespace

std::filesystem::path highScoreFilePath()
{
    return WindowsDirectory() / iniFileName;
}

std::optional<HighScoreTable> readHighScoreFile(const std::filesystem::path &file)
{
    return tableOf(GetPrivateProfileKeys(section, keys(), file));
}

HighScoreTable writeDefaultHighScoreFile(const std::filesystem::path &file)
{
    return updateTable(file, [](const std::optional<HighScoreTable> &stored) {
        // Another game may have written them, or its first score, since this one looked.
        return stored ? std::nullopt : std::optional(defaultHighScores());
    });
}

HighScoreTable recordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved)
{
    return updateTable(file, [&](const std::optional<HighScoreTable> &stored) {
        if (!stored)
            return std::optional(shown);
        HighScoreTable table = *stored;
        for (const std::string &entry : unsaved)
            table = placeEntry(table, entry);
        return std::optional(table);
    });
}
