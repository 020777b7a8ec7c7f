// Feeds the ranking rules arbitrary tables and scores; any broken promise aborts.
#include "highscores/ranking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

int readableCount(const HighScoreTable &table)
{
    return int(std::count_if(
        table.begin(), table.end(), [](const std::string &e) { return rankValue(e).has_value(); }));
}

} // namespace

// The input is a score (four bytes), three bytes of initials and ten entries, one per line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 7)
        return 0;
    int score = 0;
    std::memcpy(&score, data, sizeof score);
    std::string_view rest(reinterpret_cast<const char *>(data) + 7, size - 7);
    const std::string initials(reinterpret_cast<const char *>(data) + 4, 3);
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        table[rank] = std::string(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }

    const std::string entry = formatEntry(initials, score);
    const std::optional<std::int64_t> rank = rankValue(entry);
    const int place = findPlace(table, score);
    const HighScoreTable placed = placeEntry(table, entry);

    // The readable scores come first, in descending order, and vacant places are empty.
    std::optional<std::int64_t> previous;
    bool vacant = false;
    for (const std::string &e : placed) {
        const std::optional<std::int64_t> r = rankValue(e);
        require(!(vacant && r));
        if (!r) {
            require(e.empty());
            vacant = true;
            continue;
        }
        require(!previous || *previous >= *r);
        previous = r;
    }
    // The entry is at its place when it enters, and nothing readable is lost but the one pushed
    // off.
    const bool enters = rank && *rank == score && place != 0;
    if (enters)
        require(placed[place] == entry);
    require(readableCount(placed) == std::min(10, readableCount(table) + (rank ? 1 : 0)));
    if (rank && *rank == score && place == 0)
        require(std::count(placed.begin(), placed.end(), entry)
            == std::count(table.begin(), table.end(), entry));
    return 0;
}
