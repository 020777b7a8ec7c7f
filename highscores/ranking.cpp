#include "highscores/ranking.h"

#include <stdexcept>

#include "platform/integer_conversion.h"

namespace {

constexpr std::string_view Separator = " - ";
constexpr std::string_view Suffix = " pts";

} // namespace

std::optional<int> RankValue(std::string_view entry)
{
    // Initials never hold white space, so the first separator is the one before the score.
    const std::size_t separator = entry.find(Separator);
    if (separator == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = separator + Separator.size();
    const std::size_t suffix = entry.find(Suffix, start);
    if (suffix == std::string_view::npos)
        return std::nullopt;
    return TryStrToInt(entry.substr(start, suffix - start));
}

int FindPlace(const HighScoreTable &table, int score)
{
    for (int place = table.low(); place <= table.high(); ++place) {
        const std::optional<int> rank = RankValue(table[place]);
        if (!rank || *rank < score)
            return place;
    }
    return 0;
}

void MakeRoom(HighScoreTable &table, int place)
{
    if (place < table.low() || place > table.high())
        throw std::out_of_range("no high-score place " + std::to_string(place));

    // An unreadable entry is lost anyway, so it goes first and the readable ones all survive.
    int dropped = table.high();
    for (int i = place; i <= table.high(); ++i) {
        if (!RankValue(table[i])) {
            dropped = i;
            break;
        }
    }
    for (int i = dropped; i > place; --i)
        table[i] = table[i - 1];
}

std::string FormatEntry(std::string_view initials, int score)
{
    std::string entry(initials);
    entry += Separator;
    entry += std::to_string(score);
    entry += Suffix;
    return entry;
}

const HighScoreTable &DefaultHighScores()
{
    static const HighScoreTable table(
        { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts", "eee - 160 pts",
            "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts", "iii - 120 pts", "jjj - 110 pts" });
    return table;
}

std::string_view HighScoreKey(int rank)
{
    static const BoundedArray<std::string_view, 1, 10> keys(
        { "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th" });
    return keys[rank];
}
