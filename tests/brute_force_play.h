#pragma once

// Optimal play by brute force, knowing nothing of the solver's methods: the rules written out
// again from their description, every die spun in order and every hold chosen by position.
#include "game/optimal_play.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <numeric>
#include <vector>

inline constexpr int bruteLevels = 2;

namespace brute_force {

inline int rulePoints(int category, const Faces &faces, int quintaroValue)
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

inline bool allEqual(const Faces &faces)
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

inline int heldBits(const std::array<bool, 5> &held)
{
    int bits = 0;
    for (int die = 0; die < 5; ++die)
        bits |= held[std::size_t(die)] ? 1 << die : 0;
    return bits;
}

// A sub-game: every category but these and Quintaro closed.
inline unsigned allClosedBut(std::initializer_list<int> categories)
{
    unsigned closed = allOthersClosed;
    for (int category : categories)
        closed &= ~(1u << (category - 1));
    return closed;
}

} // namespace brute_force

using brute_force::allClosedBut;
using brute_force::BruteForce;
using brute_force::everyLanding;
using brute_force::heldBits;
using brute_force::rulePoints;
