// The solver's values and advice against a brute force that knows nothing of its methods: the
// rules written out again from their description, every die spun in order and every hold chosen
// by position.
#include "game/built_position_values.h"
#include "game/optimal_play.h"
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

constexpr int bruteLevels = 2;
// Every level up to this one is held to within a hundredth of a point of an unbounded game, and
// a bound half as high again stands in for the unbounded one.
constexpr int exactLevels = 16;
constexpr int deeperLevels = quintaroLevels + quintaroLevels / 2;
constexpr double withinAHundredth = 0.01;

int rulePoints(int category, const Faces &faces, int quintaroValue)
{
    Faces s = faces;
    std::sort(s.begin(), s.end());
    const int total = std::accumulate(s.begin(), s.end(), 0);
    const auto times = [total](int tests) { return tests * total; };
    switch (category) {
    case Ones:
    case Twos:
    case Threes:
    case Fours:
    case Fives:
    case Sixes:
        return category * int(std::count(s.begin(), s.end(), category));
    case Chance:
        return total;
    case TwoPair:
        return times((s[0] == s[1] && s[2] == s[3]) + (s[0] == s[1] && s[3] == s[4])
            + (s[1] == s[2] && s[3] == s[4]));
    case FullHouse:
        return times((s[0] == s[1] && s[2] == s[3] && s[3] == s[4])
            + (s[0] == s[1] && s[1] == s[2] && s[3] == s[4]));
    case FourofaKind:
        return times((s[0] == s[1] && s[1] == s[2] && s[2] == s[3])
            + (s[1] == s[2] && s[2] == s[3] && s[3] == s[4]));
    case LowStraight:
        return s[4] - s[0] == 4 && total == 15 ? 30 : 0;
    case HighStraight:
        return s[4] - s[0] == 4 && total == 20 ? 30 : 0;
    default:
        return s[0] == s[4] ? quintaroValue : 0;
    }
}

bool allEqual(const Faces &faces)
{
    return std::all_of(faces.begin(), faces.end(), [&](int f) { return f == faces[0]; });
}

// Calls each of the 6^n ways n dice can land, in order.
template <typename Visit>
void everyLanding(int n, std::array<int, 5> &landed, const Visit &visit, int at = 0)
{
    if (at == n) {
        visit(landed);
        return;
    }
    for (int face = 1; face <= 6; ++face) {
        landed[std::size_t(at)] = face;
        everyLanding(n, landed, visit, at + 1);
    }
}

// One game from a position on, played out by brute force; level 0 is a closed Quintaro, level L
// one worth 50 L, and a Quintaro scored at the last level leads to the last level again.
class BruteForce {
public:
    explicit BruteForce(int levels = bruteLevels)
        : m_levels(levels)
    {
    }

    double between(unsigned closed, int level)
    {
        if (closed == allOthersClosed && level == 0)
            return 0;
        const auto key = std::make_pair(closed, level);
        if (const auto found = m_between.find(key); found != m_between.end())
            return found->second;
        if (level < m_levels)
            return m_between[key] = turnFromNothing(closed, level);
        // The last level's value is one that a turn from it gives back: start from nothing and go
        // round, each round replaying the turn against the value the last one gave.
        double &value = m_between[key] = 0;
        for (double previous = -1; std::abs(value - previous) > 1e-12;) {
            previous = value;
            m_turns.erase(key);
            value = turnFromNothing(closed, level);
        }
        return value;
    }

    double turn(unsigned closed, int level, const Faces &faces, int spinsLeft)
    {
        return turn(turnsOf(closed, level), faces, spinsLeft);
    }

    double choose(unsigned closed, int level, const Faces &faces, int category)
    {
        const int points = rulePoints(category, faces, 50 * level);
        if (category != Quintaro)
            return points + between(closed | (1u << (category - 1)), level);
        if (!allEqual(faces))
            return between(closed, 0);
        return points + between(closed, std::min(level + 1, m_levels));
    }

    // Holds the dice whose bits are set in held and spins the others.
    double spin(unsigned closed, int level, const Faces &faces, int held, int spinsLeft)
    {
        return spin(turnsOf(closed, level), faces, held, spinsLeft);
    }

private:
    double turnFromNothing(unsigned closed, int level)
    {
        Turns &turns = turnsOf(closed, level);
        double sum = 0;
        std::array<int, 5> landed {};
        everyLanding(
            5, landed, [&](const std::array<int, 5> &faces) { sum += turn(turns, faces, 2); });
        return sum / 7776;
    }

    // What a turn is worth from each hand with each number of spins left, and what each hold
    // is worth, in one position; both depend on the faces alone, not on the dice showing them.
    struct Turns {
        unsigned closed;
        int level;
        std::vector<double> hands = std::vector<double>(3 * 16807, -1);
        std::vector<double> holds = std::vector<double>(3 * 16807, -1);
    };

    // The faces in ascending order as digits 1..6 of one number, after spinsLeft, with 0 for
    // each missing die.
    static std::size_t keyOf(std::vector<int> faces, int spinsLeft)
    {
        std::sort(faces.begin(), faces.end());
        std::size_t key = std::size_t(spinsLeft);
        for (std::size_t missing = faces.size(); missing < 5; ++missing)
            key *= 7;
        for (int face : faces)
            key = key * 7 + std::size_t(face);
        return key;
    }

    Turns &turnsOf(unsigned closed, int level)
    {
        const auto key = std::make_pair(closed, level);
        auto found = m_turns.find(key);
        if (found == m_turns.end())
            found = m_turns.emplace(key, Turns { closed, level }).first;
        return found->second;
    }

    static bool open(unsigned closed, int level, int category)
    {
        return category == Quintaro ? level > 0 : !(closed & (1u << (category - 1)));
    }

    // The best of choosing now and, with spins left, of every hold by position.
    double turn(Turns &turns, const Faces &faces, int spinsLeft)
    {
        double &value = turns.hands[keyOf({ faces.begin(), faces.end() }, spinsLeft)];
        if (value >= 0)
            return value;
        double best = -1;
        for (int category = Ones; category <= Quintaro; ++category) {
            if (open(turns.closed, turns.level, category))
                best = std::max(best, choose(turns.closed, turns.level, faces, category));
        }
        for (int held = 0; spinsLeft > 0 && held < 31; ++held)
            best = std::max(best, spin(turns, faces, held, spinsLeft));
        return value = best;
    }

    double spin(Turns &turns, const Faces &faces, int held, int spinsLeft)
    {
        std::vector<int> kept;
        for (int die = 0; die < 5; ++die) {
            if (held & (1 << die))
                kept.push_back(faces[std::size_t(die)]);
        }
        double &value = turns.holds[keyOf(kept, spinsLeft)];
        if (value >= 0)
            return value;
        double sum = 0;
        int count = 0;
        std::array<int, 5> landed {};
        everyLanding(5 - int(kept.size()), landed, [&](const std::array<int, 5> &spun) {
            Faces next = faces;
            int drawn = 0;
            for (int die = 0; die < 5; ++die) {
                if (!(held & (1 << die)))
                    next[std::size_t(die)] = spun[std::size_t(drawn++)];
            }
            sum += turn(turns, next, spinsLeft - 1);
            ++count;
        });
        return value = sum / count;
    }

    int m_levels;
    std::map<std::pair<unsigned, int>, double> m_between;
    std::map<std::pair<unsigned, int>, Turns> m_turns;
};

int heldBits(const std::array<bool, 5> &held)
{
    int bits = 0;
    for (int die = 0; die < 5; ++die)
        bits |= held[std::size_t(die)] ? 1 << die : 0;
    return bits;
}

unsigned allClosedBut(std::initializer_list<int> categories)
{
    unsigned closed = allOthersClosed;
    for (int category : categories)
        closed &= ~(1u << (category - 1));
    return closed;
}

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
    for (const HandPoints &hand : HandWorkedPoints) {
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
