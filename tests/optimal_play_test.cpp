// The solver's values and advice against a brute force that knows nothing of its methods.
#include "game/built_position_values.h"
#include "game/optimal_play.h"
#include "tests/brute_force_play.h"
#include "tests/hand_worked_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Every level up to this one is held to within a hundredth of a point of an unbounded game, and
// a bound half as high again stands in for the unbounded one.
constexpr int exactLevels = 16;
constexpr int deeperLevels = quintaroLevels + quintaroLevels / 2;
constexpr double withinAHundredth = 0.01;

const PositionValues &smallSolve()
{
    static const PositionValues values = PositionValues::solve(bruteLevels);
    return values;
}

std::vector<Faces> everyHandOnce()
{
    std::vector<Faces> hands;
    std::array<int, 5> landed {};
    everyLanding(5, landed, [&](const std::array<int, 5> &faces) {
        if (std::is_sorted(faces.begin(), faces.end()))
            hands.push_back(faces);
    });
    // Unsorted faces too, so that holds are named by the dice on the table.
    hands.push_back({ 5, 2, 5, 6, 2 });
    hands.push_back({ 3, 1, 4, 1, 5 });
    return hands;
}

} // namespace

// The brute force's own rules agree with every hand worked out by hand.
TEST(OptimalPlay, bruteForceRulesAgreeWithTheHandWorkedHands)
{
    for (const HandPoints &hand : handWorkedPoints) {
        for (int category = Ones; category <= Quintaro; ++category)
            EXPECT_EQ(rulePoints(category, hand.faces, 50), hand.points[std::size_t(category - 1)])
                << "category " << category;
    }
}

// In sub-games of one or two open categories, with Quintaro closed or at every level, each
// position's value and the value of every alternative with every hand and every number of spins
// left is the brute force's, and the best comes first.
TEST(OptimalPlay, everyValueAndAlternativeMatchesTheBruteForceInSmallGames)
{
    const std::vector<Faces> hands = everyHandOnce();
    // Each category once, beside one of another kind.
    for (const auto &[first, second] : std::vector<std::pair<int, int>> { { Ones, FullHouse },
             { Twos, LowStraight }, { Threes, TwoPair }, { Fours, HighStraight },
             { Fives, FourofaKind }, { Sixes, Chance } }) {
        BruteForce brute;
        for (const unsigned closed : { allClosedBut({ first, second }), allClosedBut({ first }),
                 allClosedBut({ second }), allOthersClosed }) {
            for (int level = 0; level <= bruteLevels; ++level) {
                if (closed == allOthersClosed && level == 0)
                    continue;
                SCOPED_TRACE(
                    "closed " + std::to_string(closed) + ", level " + std::to_string(level));
                const Position position { closed, level > 0, 50 * std::max(level, 1) };
                ASSERT_NEAR(smallSolve()(position), brute.between(closed, level), 1e-9);
                for (const Faces &faces : hands) {
                    for (int spinsLeft = 0; spinsLeft <= 2; ++spinsLeft) {
                        const std::vector<Alternative> alternatives
                            = alternativesFor(smallSolve(), position, faces, spinsLeft);
                        ASSERT_NEAR(alternatives.front().expected,
                            brute.turn(closed, level, faces, spinsLeft), 1e-9)
                            << ::testing::PrintToString(faces) << " spins left " << spinsLeft;
                        for (const Alternative &alternative : alternatives) {
                            const double expected = alternative.spin
                                ? brute.spin(
                                    closed, level, faces, heldBits(alternative.held), spinsLeft)
                                : brute.choose(closed, level, faces, alternative.category);
                            ASSERT_NEAR(alternative.expected, expected, 1e-9);
                            if (!alternative.spin) {
                                ASSERT_EQ(alternative.points,
                                    rulePoints(
                                        alternative.category, faces, position.quintaroValue));
                            }
                        }
                    }
                }
            }
        }
    }
}

// Every hold the rules allow is offered once: each part of the hand short of all five, and
// every open category; with no spin left only the categories.
TEST(OptimalPlay, everyHoldIsOfferedOnceAndNoneWithoutASpinLeft)
{
    const Position position { allClosedBut({ Ones, Chance }), true, 50 };
    struct Row {
        Faces faces;
        int spinsLeft;
        std::size_t holds;
    };
    // Distinct parts short of the whole: 2^5 - 1 for five different faces, 5 for five equal ones.
    for (const Row &row : { Row { { 1, 2, 3, 4, 5 }, 1, 31 }, Row { { 6, 6, 6, 6, 6 }, 2, 5 },
             Row { { 2, 2, 3, 3, 3 }, 1, 11 }, Row { { 1, 2, 3, 4, 5 }, 0, 0 } }) {
        const std::vector<Alternative> alternatives
            = alternativesFor(smallSolve(), position, row.faces, row.spinsLeft);
        const auto spins = std::count_if(
            alternatives.begin(), alternatives.end(), [](const Alternative &a) { return a.spin; });
        EXPECT_EQ(std::size_t(spins), row.holds);
        EXPECT_EQ(alternatives.size() - std::size_t(spins), 3u) << "Ones, Chance and Quintaro";
        EXPECT_TRUE(std::is_sorted(alternatives.begin(), alternatives.end(),
            [](const Alternative &a, const Alternative &b) { return a.expected > b.expected; }));
    }
}

// The table built into the game holds, for a closed Quintaro, exactly what the solver works
// out, since those values do not depend on Quintaro's bound.
TEST(OptimalPlay, builtTableMatchesTheSolverWhereTheBoundDoesNotReach)
{
    const PositionValues built(builtPositionValues(), quintaroLevels);
    const PositionValues oneLevel = PositionValues::solve(1);
    const std::size_t masks = std::size_t(allOthersClosed) + 1;
    ASSERT_EQ(built.values().size(), masks * (quintaroLevels + 1));
    EXPECT_TRUE(std::equal(
        oneLevel.values().begin(), oneLevel.values().begin() + masks, built.values().begin()));
    // A new game is worth more than one that has lost its Quintaro, which is worth more than 0.
    EXPECT_GT(built(Position {}), built(Position { 0, false, 50 }));
    EXPECT_GT(built(Position { 0, false, 50 }), 0);
}

// Far up the Quintaro chain, in a game with one category besides Quintaro left, the built table
// gives each position and every alternative the value a brute force with a deeper bound works
// out, at every level from the fourth to the sixteenth.
TEST(OptimalPlay, highLevelsMatchTheBruteForceWithADeeperBound)
{
    const PositionValues built(builtPositionValues(), quintaroLevels);
    BruteForce brute(deeperLevels);
    const unsigned closed = allClosedBut({ Sixes });
    const std::vector<Faces> hands { { 6, 6, 6, 6, 6 }, { 6, 6, 6, 6, 2 }, { 2, 2, 6, 2, 2 },
        { 1, 2, 3, 4, 5 }, { 3, 6, 3, 1, 6 } };
    for (int level = 4; level <= exactLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        for (const unsigned mask : { closed, allOthersClosed }) {
            const Position position { mask, true, 50 * level };
            ASSERT_NEAR(built(position), brute.between(mask, level), withinAHundredth);
            for (const Faces &faces : hands) {
                for (int spinsLeft = 0; spinsLeft <= 2; ++spinsLeft) {
                    for (const Alternative &alternative :
                        alternativesFor(built, position, faces, spinsLeft)) {
                        const double expected = alternative.spin
                            ? brute.spin(mask, level, faces, heldBits(alternative.held), spinsLeft)
                            : brute.choose(mask, level, faces, alternative.category);
                        ASSERT_NEAR(alternative.expected, expected, withinAHundredth)
                            << ::testing::PrintToString(faces) << " spins left " << spinsLeft;
                    }
                }
            }
        }
    }
}

// Whatever else is closed, every position between turns at levels 4 to 16, and every alternative
// in positions drawn at random at those levels, is within a hundredth of a point of what a bound
// half as high again gives; above the last level the values are the last level's.
TEST(OptimalPlay, theBoundMovesNoValueAtTheLevelsAGameReaches)
{
    const PositionValues built(builtPositionValues(), quintaroLevels);
    const PositionValues deeper = PositionValues::solve(deeperLevels);
    for (int level = 4; level <= exactLevels; ++level) {
        for (unsigned closed = 0; closed <= allOthersClosed; ++closed) {
            const Position position { closed, true, 50 * level };
            ASSERT_NEAR(built(position), deeper(position), withinAHundredth)
                << "closed " << closed << ", level " << level;
        }
    }
    std::mt19937 random(27);
    std::uniform_int_distribution<int> face(1, 6);
    for (int n = 0; n < 2000; ++n) {
        const int level = std::uniform_int_distribution<int>(4, exactLevels)(random);
        const Position position { std::uniform_int_distribution<unsigned>(0, allOthersClosed)(random),
            true, 50 * level };
        const Faces faces { face(random), face(random), face(random), face(random), face(random) };
        const int spinsLeft = std::uniform_int_distribution<int>(0, 2)(random);
        const std::vector<Alternative> ours = alternativesFor(built, position, faces, spinsLeft);
        const std::vector<Alternative> theirs = alternativesFor(deeper, position, faces, spinsLeft);
        ASSERT_EQ(ours.size(), theirs.size());
        for (const Alternative &alternative : ours) {
            const auto same = std::find_if(theirs.begin(), theirs.end(), [&](const Alternative &a) {
                return a.spin == alternative.spin && a.held == alternative.held
                    && a.category == alternative.category;
            });
            ASSERT_NE(same, theirs.end());
            ASSERT_NEAR(alternative.expected, same->expected, withinAHundredth)
                << ::testing::PrintToString(faces) << " closed " << position.closed << " level "
                << level << " spins left " << spinsLeft;
        }
    }
    const Position last { 0, true, 50 * quintaroLevels };
    EXPECT_EQ(built(Position { 0, true, 50 * (quintaroLevels + 5) }), built(last));
    EXPECT_GT(built(last), built(Position { 0, true, 50 * (quintaroLevels - 1) }));
}
