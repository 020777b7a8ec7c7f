/*
 * Parses, ranks and formats entries like "ABC - 163 pts" in a ten-place table indexed from 1.
 * rankValue reads the number between the last " - " and the trailing " pts". findPlace and
 * placeEntry rank only the entries it can read and treat the rest as vacant places. mergeEntries
 * applies placeEntry once per entry.
 */
#include "highscores/ranking.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/integer_conversion.h"

namespace {

constexpr std::string_view entrySeparator = " - ";
constexpr std::string_view entrySuffix = " pts";

} // namespace

std::optional<std::int64_t> rankValue(std::string_view entry)
{
    if (!entry.ends_with(entrySuffix))
        return std::nullopt;
    entry.remove_suffix(entrySuffix.size());
    // The last separator is used, so initials holding " - " still parse: "a - b - 150 pts" gives
    // "150".
    const std::size_t separator = entry.rfind(entrySeparator);
    if (separator == std::string_view::npos)
        return std::nullopt;
    return TryStrToInt64(entry.substr(separator + entrySeparator.size()));
}

int findPlace(const HighScoreTable &table, std::int64_t score)
{
    const auto atLeast = std::count_if(table.begin(), table.end(), [score](const std::string &e) {
        const std::optional<std::int64_t> rank = rankValue(e);
        return rank && *rank >= score;
    });
    // In the default table a score of 175 is met by 200, 190 and 180, giving place 4. A score of
    // 180 also gives 4, because a tie goes below. A score of 100 is met by all ten, giving 0.
    return std::size_t(atLeast) < table.size() ? int(atLeast) + 1 : 0;
}

HighScoreTable placeEntry(const HighScoreTable &table, std::string_view entry)
{
    std::vector<std::pair<std::int64_t, std::string>> readable;
    for (const std::string &e : table) {
        if (const std::optional<std::int64_t> rank = rankValue(e))
            readable.emplace_back(*rank, e);
    }
    // A hand-edited file may hold its scores out of order; the table it gets back is in order.
    std::stable_sort(readable.begin(), readable.end(),
        [](const auto &a, const auto &b) { return a.first > b.first; });
    // An entry whose score cannot be read is not placed at all.
    if (const std::optional<std::int64_t> rank = rankValue(entry)) {
        const auto place = std::find_if(
            readable.begin(), readable.end(), [&](const auto &e) { return e.first < *rank; });
        readable.emplace(place, *rank, std::string(entry));
    }
    HighScoreTable placed;
    // Only the first ten are copied, so an eleventh, lowest entry falls off; with fewer than ten,
    // the places left stay empty.
    for (int i = placed.low(); i <= placed.high() && std::size_t(i) <= readable.size(); ++i)
        placed[i] = readable[std::size_t(i - 1)].second;
    return placed;
}

HighScoreTable mergeEntries(HighScoreTable stored, const std::vector<std::string> &entries)
{
    for (const std::string &entry : entries)
        stored = placeEntry(stored, entry);
    return stored;
}

std::string formatEntry(std::string_view initials, int score)
{
    std::string entry(initials);
    entry += entrySeparator;
    entry += std::to_string(score);
    entry += entrySuffix;
    return entry;
}

const HighScoreTable &defaultHighScores()
{
    // The defaults descend strictly from 200 to 110 in steps of 10, so any score above 110 earns a
    // place.
    static const HighScoreTable table(
        { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts", "eee - 160 pts",
            "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts", "iii - 120 pts", "jjj - 110 pts" });
    return table;
}

std::string_view highScoreKey(int rank)
{
    static const BoundedArray<std::string_view, 1, 10> keys(
        { "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th" });
    return keys[rank];
}
