#include "game/categories.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/exchange_sort.h"
#include "tests/hand_worked_points.h"

namespace {

SortedFaces sortFaces(const Faces &faces)
{
    SortedFaces sorted;
    for (int i = 0; i < 5; ++i)
        sorted[i] = faces[i];
    restartingExchangeSort(sorted);
    return sorted;
}

struct CountRow {
    int face;
    Faces faces;
    int expected;
};

struct PatternRow {
    Faces faces;
    int twoPair;
    int fullHouse;
    int fourOfAKind;
    int lowStraight;
    int highStraight;
};

struct QuintaroRow {
    Faces faces;
    bool isQuintaro;
};

} // namespace

// Ones..Sixes count only the dice showing that face, wherever they lie.
TEST(DiceScoring, countCategoriesAddTheFaceForEachDieShowingIt)
{
    const CountRow rows[] = {
        { 1, { 1, 1, 3, 4, 1 }, 3 },
        { 6, { 1, 2, 3, 4, 5 }, 0 },
        { 5, { 5, 2, 5, 5, 1 }, 15 },
        { 6, { 6, 6, 6, 6, 6 }, 30 },
        { 3, { 2, 3, 4, 3, 6 }, 6 },
    };
    for (const CountRow &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.faces) + " face " + std::to_string(row.face));
        EXPECT_EQ(countScore(row.face, row.faces), row.expected);
    }
}

// Chance is worth the sum of all five faces.
TEST(DiceScoring, chanceIsTheSumOfTheFaces)
{
    EXPECT_EQ(chanceScore({ 6, 6, 6, 5, 5 }), 28);
    EXPECT_EQ(chanceScore({ 1, 2, 3, 4, 6 }), 16);
}

// Pattern categories add the total once per layout that holds on the sorted faces;
// the faces go in scrambled, so a wrong sort shows up as a wrong score.
TEST(DiceScoring, patternCategoriesScoreTheWorkedExamplesAfterSorting)
{
    const PatternRow rows[] = {
        { { 5, 2, 6, 2, 5 }, 20, 0, 0, 0, 30 },
        { { 5, 3, 5, 3, 3 }, 38, 19, 0, 0, 0 },
        { { 2, 5, 2, 2, 2 }, 13, 0, 13, 0, 0 },
        { { 4, 4, 4, 4, 4 }, 60, 40, 40, 0, 0 },
        { { 4, 2, 5, 1, 3 }, 0, 0, 0, 30, 0 },
        { { 5, 4, 1, 4, 1 }, 15, 0, 0, 30, 0 },
        { { 6, 4, 2, 4, 4 }, 0, 0, 0, 0, 30 },
        { { 5, 5, 1, 5, 5 }, 21, 0, 21, 0, 0 },
        { { 1, 1, 1, 1, 1 }, 15, 10, 10, 0, 0 },
        { { 6, 6, 6, 6, 6 }, 90, 60, 60, 0, 0 },
        { { 6, 1, 4, 2, 3 }, 0, 0, 0, 0, 0 },
        { { 6, 3, 5, 2, 4 }, 0, 0, 0, 0, 30 },
        { { 3, 5, 3, 1, 3 }, 0, 0, 0, 30, 0 },
        // The spread must be exactly four: one and six with a straight's total is no straight.
        { { 6, 1, 1, 6, 1 }, 30, 15, 0, 0, 0 },
        { { 5, 1, 6, 3, 5 }, 0, 0, 0, 0, 0 },
    };
    for (const PatternRow &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.faces));
        const SortedFaces sorted = sortFaces(row.faces);
        EXPECT_EQ(twoPairScore(sorted), row.twoPair);
        EXPECT_EQ(fullHouseScore(sorted), row.fullHouse);
        EXPECT_EQ(fourOfAKindScore(sorted), row.fourOfAKind);
        EXPECT_EQ(lowStraightScore(sorted), row.lowStraight);
        EXPECT_EQ(highStraightScore(sorted), row.highStraight);
    }
}

// A Quintaro needs every die to match its neighbour; one odd die in any position spoils it.
TEST(DiceScoring, quintaroNeedsEveryDieToShowTheSameFace)
{
    const QuintaroRow rows[] = {
        { { 2, 2, 2, 2, 2 }, true },
        { { 6, 6, 6, 6, 6 }, true },
        { { 5, 2, 2, 2, 2 }, false },
        { { 2, 5, 2, 2, 2 }, false },
        { { 2, 2, 5, 2, 2 }, false },
        { { 2, 2, 2, 5, 2 }, false },
        { { 2, 2, 2, 2, 5 }, false },
    };
    for (const QuintaroRow &row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.faces));
        EXPECT_EQ(isQuintaro(row.faces), row.isQuintaro);
    }
}

// Within a game the first Quintaro is worth 50 and each later one 50 more.
TEST(DiceScoring, successiveQuintarosAreWorthFiftyMoreEachTime)
{
    std::vector<int> values { firstQuintaroValue };
    for (int i = 0; i < 3; ++i)
        values.push_back(nextQuintaroValue(values.back()));
    EXPECT_EQ(values, (std::vector<int> { 50, 100, 150, 200 }));
}

// Each category asks its own rule: the hand-worked points of every category for whole hands,
// the faces given as shown, unsorted.
TEST(DiceScoring, pointsForGivesEachCategorysPointsForTheHand)
{
    for (const HandPoints &hand : handWorkedPoints) {
        SCOPED_TRACE(::testing::PrintToString(hand.faces));
        for (int category = Ones; category <= Quintaro; ++category) {
            EXPECT_EQ(pointsFor(category, hand.faces, firstQuintaroValue),
                hand.points[std::size_t(category - Ones)])
                << "category " << category;
        }
    }
    EXPECT_EQ(pointsFor(Quintaro, { 2, 2, 2, 2, 2 }, 150), 150);
}

// A number that names no category is refused, saying which numbers do.
TEST(DiceScoring, pointsForRefusesANumberThatNamesNoCategory)
{
    const std::pair<int, std::string> rows[] = {
        { 0, "category 0 out of range 1..13" },
        { 14, "category 14 out of range 1..13" },
        { -1, "category -1 out of range 1..13" },
    };
    for (const auto &[category, message] : rows) {
        try {
            pointsFor(category, { 1, 2, 3, 4, 5 }, 50);
            ADD_FAILURE() << "category " << category << " was scored";
        } catch (const std::out_of_range &error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}
