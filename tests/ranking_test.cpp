/*
 * Tests high-score ranking: rankValue reading the score from an entry's text, findPlace and
 * placeEntry inserting a formatted entry into a ten-place table, the built-in default table, and
 * the ordinal keys that entries are stored under. tableOf and entriesOf convert between plain
 * vectors and HighScoreTable. enter mirrors the game's order of calls: findPlace, then
 * formatEntry, then placeEntry only when the place is nonzero.
 */
#include "highscores/ranking.h"
#include "tests/default_table.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// expected is nullopt when the entry must have no rank at all.
struct RankRow {
    std::string_view entry;
    std::optional<int> expected;
};

// expectedPlace is the 1-based place findPlace must report; 0 means the score does not enter the
// table.
struct Arrival {
    std::string_view initials;
    int score;
    int expectedPlace;
    // The entry as the player reads it, written out by hand.
    std::string_view entry;
};

struct EnterRow {
    const char *name;
    std::vector<std::string> start;
    std::vector<Arrival> arrivals;
    std::vector<std::string> expected;
};

// The table is indexed by rank from 1 to 10. entries.at throws std::out_of_range if fewer than ten
// entries are given, and entries past the tenth are ignored.
HighScoreTable tableOf(const std::vector<std::string> &entries)
{
    HighScoreTable table;
    for (int rank = 1; rank <= 10; ++rank)
        table[rank] = entries.at(rank - 1);
    return table;
}

std::vector<std::string> entriesOf(const HighScoreTable &table)
{
    // Copies the entries in the table's own iteration order, which the expected vectors give from
    // first place down.
    return { table.begin(), table.end() };
}

// Enters a score the way the game does after the last round.
void enter(HighScoreTable &table, const Arrival &arrival)
{
    const int place = findPlace(table, arrival.score);
    EXPECT_EQ(place, arrival.expectedPlace) << "score " << arrival.score;
    const std::string entry = formatEntry(arrival.initials, arrival.score);
    EXPECT_EQ(entry, arrival.entry);
    // Place 0 leaves the table untouched, as a score that does not qualify must.
    if (place == 0)
        return;
    // placeEntry is given only the formatted text, not the place. It must find the position from
    // the score inside the entry, and the next check proves it agrees with findPlace.
    table = placeEntry(table, entry);
    EXPECT_EQ(table[place], arrival.entry);
}

// The built-in list, which the rows show as aaa at 200 points down to jjj at 110 in steps of 10.
const std::vector<std::string> &defaults = defaultTableEntries;

// Starts from the defaults and overwrites one rank. at throws for a rank outside 1 to the list's
// size.
std::vector<std::string> defaultsWith(int rank, const std::string &entry)
{
    std::vector<std::string> entries = defaults;
    entries.at(rank - 1) = entry;
    return entries;
}

} // namespace

// The rank is the whole number between the first " - " and the " pts" after it,
// whatever the initials hold; anything unreadable has no rank at all.
TEST(HighScoreRanking, rankValueReadsTheWholeScoreAfterTheInitials)
{
    // "A-B - 150 pts" ranks 150 because its hyphen has no spaces around it, so the first " - "
    // comes after the initials. Missing spaces, a missing " pts", letters inside the digits, or no
    // digits at all each make the entry unreadable.
    const RankRow rows[] = {
        { "ABC - 163 pts", 163 },
        { "ABC - 1050 pts", 1050 },
        { "A-B - 150 pts", 150 },
        { "É.B - 120 pts", 120 },
        { "X.Y - 0 pts", 0 },
        { "", std::nullopt },
        { "hello", std::nullopt },
        { "ABC 163 pts", std::nullopt },
        { "ABC - 163", std::nullopt },
        { "ABC - 163pts", std::nullopt },
        { "zzz - abc pts", std::nullopt },
        { "ABC - 16x3 pts", std::nullopt },
        { "ABC -  pts", std::nullopt },
    };
    for (const RankRow &row : rows) {
        // Quotes the entry in the trace, so an empty entry still shows up visibly.
        SCOPED_TRACE("\"" + std::string(row.entry) + "\"");
        EXPECT_EQ(rankValue(row.entry), row.expected);
    }
}

// A new score goes below every readable entry of at least its score; unreadable entries are
// vacant places, gathered at the bottom, so the readable ones always stay in descending order.
TEST(HighScoreRanking, enteringAScoreKeepsTheTableInOrder)
{
    // Trace of the vacant third row: the readable scores are 200, 190, 170, 160, 150 and so on.
    // KLV's 150 ties fff's and goes below it, at place 6. The unreadable third is dropped, so
    // everything from ggg down moves up one and jjj stays tenth.
    const EnterRow rows[] = {
        { "a tie goes below the entry it ties", defaults, { { "NEW", 200, 2, "NEW - 200 pts" } },
            { "aaa - 200 pts", "NEW - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "ddd - 170 pts",
                "eee - 160 pts", "fff - 150 pts", "ggg - 140 pts", "hhh - 130 pts",
                "iii - 120 pts" } },
        { "a tie with the tenth does not enter", defaults, { { "NEW", 110, 0, "NEW - 110 pts" } },
            defaults },
        { "just beating the tenth replaces it alone", defaults,
            { { "NEW", 111, 10, "NEW - 111 pts" } }, defaultsWith(10, "NEW - 111 pts") },
        { "an unreadable third is vacant and the score goes by rank",
            defaultsWith(3, "ccc - abc pts"), { { "KLV", 150, 6, "KLV - 150 pts" } },
            { "aaa - 200 pts", "bbb - 190 pts", "ddd - 170 pts", "eee - 160 pts", "fff - 150 pts",
                "KLV - 150 pts", "ggg - 140 pts", "hhh - 130 pts", "iii - 120 pts",
                "jjj - 110 pts" } },
        { "a score that only fits a vacant place takes it", defaultsWith(4, ""),
            { { "NEW", 100, 10, "NEW - 100 pts" } },
            { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "eee - 160 pts", "fff - 150 pts",
                "ggg - 140 pts", "hhh - 130 pts", "iii - 120 pts", "jjj - 110 pts",
                "NEW - 100 pts" } },
        { "an entry that is not a score at all is vacant", defaultsWith(7, "hello"),
            { { "NEW", 175, 4, "NEW - 175 pts" } },
            { "aaa - 200 pts", "bbb - 190 pts", "ccc - 180 pts", "NEW - 175 pts", "ddd - 170 pts",
                "eee - 160 pts", "fff - 150 pts", "hhh - 130 pts", "iii - 120 pts",
                "jjj - 110 pts" } },
        { "hand-edited scores out of order are put in order",
            { "a - 100 pts", "b - 300 pts", "c - 100 pts", "d - 200 pts", "", "", "", "", "", "" },
            { { "NEW", 150, 3, "NEW - 150 pts" } },
            { "b - 300 pts", "d - 200 pts", "NEW - 150 pts", "a - 100 pts", "c - 100 pts", "", "",
                "", "", "" } },
        { "a four-digit score ranks by all its digits",
            { "", "hello", "zzz - abc pts", "x - 5", "y 5 pts", "", "", "", "", "" },
            { { "ABC", 1050, 1, "ABC - 1050 pts" }, { "Ã.B", 106, 2, "Ã.B - 106 pts" } },
            { "ABC - 1050 pts", "Ã.B - 106 pts", "", "", "", "", "", "", "", "" } },
        { "a table of unreadable entries takes any score first",
            { "", "hello", "zzz - abc pts", "x - 5", "y 5 pts", "", "", "", "", "" },
            { { "NEW", 0, 1, "NEW - 0 pts" } },
            { "NEW - 0 pts", "", "", "", "", "", "", "", "", "" } },
        { "negative scores rank below zero", defaultsWith(10, ""),
            { { "NEG", -5, 10, "NEG - -5 pts" }, { "ZER", 0, 10, "ZER - 0 pts" } },
            defaultsWith(10, "ZER - 0 pts") },
    };
    for (const EnterRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from its own table and applies its arrivals in turn, so later arrivals
        // see the earlier ones in place.
        HighScoreTable table = tableOf(row.start);
        for (const Arrival &arrival : row.arrivals)
            enter(table, arrival);
        EXPECT_EQ(entriesOf(table), row.expected);
    }
}

// A fresh installation starts from the built-in list, 200 points down to 110.
TEST(HighScoreRanking, defaultTableStartsFromTheBuiltInList)
{
    // defaultHighScores must match the same list the ranking rows build from.
    EXPECT_EQ(entriesOf(defaultHighScores()), defaults);
}

// Entries are stored under ordinal keys, including the irregular first three and the tenth.
TEST(HighScoreRanking, highScoreKeysAreOrdinals)
{
    // Ranks 1 to 3 use irregular suffixes, while 4 and 10 take "th".
    EXPECT_EQ(highScoreKey(1), "1st");
    EXPECT_EQ(highScoreKey(2), "2nd");
    EXPECT_EQ(highScoreKey(3), "3rd");
    EXPECT_EQ(highScoreKey(4), "4th");
    EXPECT_EQ(highScoreKey(10), "10th");
    // Rank 0 is outside the table, and highScoreKey throws std::out_of_range for it.
    EXPECT_THROW(highScoreKey(0), std::out_of_range);
}
