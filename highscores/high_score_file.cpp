/*
 * Reads and writes a ten-entry high-score table kept under the "High Score" keys of Quintaro.Ini.
 * loadHighScoreFile reads it at start-up and throws when the file exists but cannot be read.
 * readHighScoreFile quietly gives nullopt. Every write goes through updateTable, which resolves
 * links, takes the file lock and asks the caller's claim. It then clears leftovers and lets a
 * change function turn the stored table into the one written, in a single read and write. Failures
 * throw runtime_error carrying a translatable source string, and TableBusy and UnencodableInitials
 * are separate types so callers can treat them on their own.
 */
#include "highscores/high_score_file.h"

#include "profile/file_lock.h"
#include "profile/profile_file.h"
#include "profile/windows_directory.h"

#include <QtGlobal>

#include <stdexcept>
#include <string_view>

namespace {

constexpr const char *iniFileName = "Quintaro.Ini";
constexpr std::string_view section = "High Score";

// The reasons the player is told; the error box finds their translations.
const char *const writeError
    = QT_TRANSLATE_NOOP("dispatchEvent", "Unable to write to Quintaro.Ini");
const char *const readError = QT_TRANSLATE_NOOP("dispatchEvent", "Unable to read Quintaro.Ini");
const char *const tooLargeError = QT_TRANSLATE_NOOP("dispatchEvent",
    "Quintaro.Ini is larger than 64 MiB; the game leaves it untouched and records no scores in it");
const char *const undecodableError = QT_TRANSLATE_NOOP("dispatchEvent",
    "Quintaro.Ini looks like UTF-16 text but cannot be read back as such; the game leaves it "
    "untouched and records no scores in it");
const char *const busyError
    = QT_TRANSLATE_NOOP("dispatchEvent", "Another Quintaro is using the high-score table");
const char *const linkError = QT_TRANSLATE_NOOP("dispatchEvent",
    "Quintaro.Ini is a link that another user owns; the game does not follow it");
// Gives the player a reason for each lock fault; None and Failed both get the general message.
const char *lockError(LockFault fault)
{
    switch (fault) {
    case LockFault::Link:
        return QT_TRANSLATE_NOOP("dispatchEvent",
            "Quintaro.Ini.lock is a link; the game does not open its lock through one");
    case LockFault::Folder:
        return QT_TRANSLATE_NOOP("dispatchEvent", "Quintaro.Ini.lock is a folder, not a file");
    case LockFault::NotAFile:
        return QT_TRANSLATE_NOOP(
            "dispatchEvent", "Quintaro.Ini.lock is a pipe or a device, not a file");
    case LockFault::Denied:
        return QT_TRANSLATE_NOOP("dispatchEvent", "You may not open or create Quintaro.Ini.lock");
    case LockFault::None:
    case LockFault::Failed:
        break;
    }
    return QT_TRANSLATE_NOOP("dispatchEvent", "Unable to open Quintaro.Ini.lock");
}

// Written, Unencodable and Failed fall through to the general message; updateTable throws
// UnencodableInitials for Unencodable before this is reached.
const char *writeFailure(ProfileWrite written)
{
    switch (written) {
    case ProfileWrite::TooLarge:
        return tooLargeError;
    case ProfileWrite::Undecodable:
        return undecodableError;
    case ProfileWrite::NotOwned:
        return QT_TRANSLATE_NOOP("dispatchEvent",
            "Quintaro.Ini belongs to another user, who would lose rights to it if the game "
            "replaced it");
    case ProfileWrite::OtherGroup:
        return QT_TRANSLATE_NOOP("dispatchEvent",
            "Quintaro.Ini belongs to a group you are not in; the game cannot replace it without "
            "taking it from that group");
    case ProfileWrite::HardLinked:
        return QT_TRANSLATE_NOOP("dispatchEvent",
            "Quintaro.Ini has other names (hard links); replacing it would part them");
    case ProfileWrite::FolderNotWritable:
        return QT_TRANSLATE_NOOP("dispatchEvent",
            "The folder of Quintaro.Ini takes no new files from you, so the game cannot replace "
            "it");
    case ProfileWrite::Link:
        return linkError;
    case ProfileWrite::Written:
    case ProfileWrite::Unencodable:
    case ProfileWrite::Failed:
        break;
    }
    return writeError;
}

// The file itself, links followed once: the lock, the temporary file and the read all go beside
// it, so two games that name it by different links are still kept apart.
std::filesystem::path resolved(const std::filesystem::path &file)
{
    // A path that cannot be resolved is reported with the link message.
    const std::optional<std::filesystem::path> real = resolveProfilePath(file);
    if (!real)
        throw std::runtime_error(linkError);
    return *real;
}

std::vector<std::string_view> keys()
{
    std::vector<std::string_view> names;
    // The keys are in rank order, "1st" to "10th", so position rank-1 in the read values belongs
    // to that rank.
    for (int rank = 1; rank <= 10; ++rank)
        names.push_back(highScoreKey(rank));
    return names;
}

std::vector<ProfileEntry> entriesOf(const HighScoreTable &table)
{
    std::vector<ProfileEntry> entries;
    for (int rank = 1; rank <= 10; ++rank)
        entries.emplace_back(std::string(highScoreKey(rank)), table[rank]);
    return entries;
}

// The table the values make, or nullopt when the file holds none of its keys.
std::optional<HighScoreTable> tableOf(const ProfileValues &read)
{
    bool any = false;
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) {
        const std::optional<std::string> &value = read.values[std::size_t(rank - 1)];
        any = any || value.has_value();
        // A key the file lacks becomes an empty entry, which rankValue cannot read, so it counts
        // as a vacant place.
        table[rank] = value.value_or(std::string());
    }
    // A file holding only "3rd" gives a table with one entry and nine empty ones; a file with none
    // of the keys gives nullopt, which tells writers to store a whole table.
    return any ? std::optional(table) : std::nullopt;
}

using TableChange
    = std::function<std::optional<HighScoreTable>(const std::optional<HighScoreTable> &)>;

// Runs the change on the table as the file holds it, under its lock, in one read and one write.
HighScoreTable updateTable(
    const std::filesystem::path &name, const LockClaim &claim, const TableChange &change)
{
    const std::filesystem::path file = resolved(name);
    FileLock lock(file);
    // A lock file that cannot be opened is reported before any wait for the lock.
    if (lock.fault() != LockFault::None)
        throw std::runtime_error(lockError(lock.fault()));
    // A blocking lock is had the moment another game lets go; a polled one may miss that moment
    // again and again while several games take turns.
    if (!lock.lock())
        throw std::runtime_error(lockError(LockFault::Failed));
    // The claim is asked only once the lock is held; false means the caller stopped waiting, so
    // nothing is written.
    if (claim && !claim())
        throw TableBusy();
    // Leftovers are removed only under the lock, so no other game's write still in progress is
    // taken away.
    removeLeftovers(file);
    HighScoreTable result;
    const auto update
        = [&](const ProfileValues &stored) -> std::optional<std::vector<ProfileEntry>> {
        const std::optional<HighScoreTable> table = tableOf(stored);
        const std::optional<HighScoreTable> changed = change(table);
        // result is what the file holds afterwards: the changed table, else the stored one, else
        // an empty table when there was neither.
        result = changed.value_or(table.value_or(HighScoreTable {}));
        // When the change declines, nullopt gives no entries to write.
        return changed ? std::optional(entriesOf(*changed)) : std::nullopt;
    };
    const ProfileWrite written = UpdatePrivateProfileKeys(section, keys(), update, file);
    // Given its own type so the caller can take back the initials that cannot be encoded and ask
    // again.
    if (written == ProfileWrite::Unencodable)
        throw UnencodableInitials();
    if (written != ProfileWrite::Written)
        throw std::runtime_error(writeFailure(written));
    return result;
}

} // namespace

TableBusy::TableBusy()
    : std::runtime_error(busyError)
{
}

UnencodableInitials::UnencodableInitials()
    : std::runtime_error(QT_TRANSLATE_NOOP("dispatchEvent",
        "Quintaro.Ini is written in the Windows-1252 code page, which cannot hold these initials"))
{
}

std::filesystem::path highScoreFilePath()
{
    return WindowsDirectory() / iniFileName;
}

std::optional<HighScoreTable> readHighScoreFile(const std::filesystem::path &file)
{
    const std::optional<std::filesystem::path> real = resolveProfilePath(file);
    // An unresolvable path gives nullopt here instead of an exception, and a failed read reaches
    // tableOf with no values, which also gives nullopt.
    return real ? tableOf(GetPrivateProfileKeys(section, keys(), *real)) : std::nullopt;
}

std::optional<HighScoreTable> loadHighScoreFile(const std::filesystem::path &name)
{
    const std::filesystem::path file = resolved(name);
    // tryLock does not wait. Leftovers are cleared only when no other game holds the lock at this
    // moment, and the lock is let go at the end of this statement.
    if (FileLock lock(file); lock.tryLock())
        removeLeftovers(file);
    const ProfileValues read = GetPrivateProfileKeys(section, keys(), file);
    // A missing file is not an error: tableOf then gives nullopt, so defaults get written.
    switch (read.status) {
    case ProfileRead::Failed:
        throw std::runtime_error(readError);
    case ProfileRead::Link:
        throw std::runtime_error(linkError);
    case ProfileRead::TooLarge:
        throw std::runtime_error(tooLargeError);
    case ProfileRead::Undecodable:
        throw std::runtime_error(undecodableError);
    case ProfileRead::Missing:
    case ProfileRead::Read:
        break;
    }
    return tableOf(read);
}

std::optional<HighScoreTable> earlierHighScores()
{
    for (const std::filesystem::path &folder : EarlierWindowsDirectories()) {
        // The first earlier folder whose file holds any key wins; later folders are not read.
        if (std::optional<HighScoreTable> table = readHighScoreFile(folder / iniFileName))
            return table;
    }
    return std::nullopt;
}

HighScoreTable writeDefaultHighScoreFile(
    const std::filesystem::path &file, const LockClaim &claim, const HighScoreTable &first)
{
    // A stored table is kept as it is and returned; only a file without one gets `first`.
    return updateTable(file, claim, [&](const std::optional<HighScoreTable> &stored) {
        // Another game may have written them, or its first score, since this one looked.
        return stored ? std::nullopt : std::optional(first);
    });
}

HighScoreTable recordInHighScoreFile(const std::filesystem::path &file, const HighScoreTable &shown,
    const std::vector<std::string> &unsaved, const LockClaim &claim)
{
    return updateTable(file, claim, [&](const std::optional<HighScoreTable> &stored) {
        // Entries are merged into the table as it is now, so scores another game wrote since this
        // one read are kept.
        return std::optional(stored ? mergeEntries(*stored, unsaved) : shown);
    });
}
