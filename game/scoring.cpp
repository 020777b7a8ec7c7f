#include "game/scoring.h"

#include "game/exchange_sort.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace {

int Total(const SortedFaces &s)
{
    return std::accumulate(s.begin(), s.end(), 0);
}

int StraightScore(const SortedFaces &s, int requiredTotal)
{
    return s[4] - s[0] == 4 && Total(s) == requiredTotal ? 30 : 0;
}

} // namespace

int PointsFor(int category, const Faces &faces, int quintaroValue)
{
    SortedFaces sorted(faces);
    RestartingExchangeSort(sorted);
    switch (category) {
    case Ones:
    case Twos:
    case Threes:
    case Fours:
    case Fives:
    case Sixes:
        return CountScore(1 + category - Ones, faces);
    case Chance:
        return ChanceScore(faces);
    case TwoPair:
        return TwoPairScore(sorted);
    case FullHouse:
        return FullHouseScore(sorted);
    case FourofaKind:
        return FourOfAKindScore(sorted);
    case LowStraight:
        return LowStraightScore(sorted);
    case HighStraight:
        return HighStraightScore(sorted);
    case Quintaro:
        return IsQuintaro(faces) ? quintaroValue : 0;
    }
    throw std::out_of_range("category " + std::to_string(category) + " out of range 1..13");
}

int CountScore(int face, const Faces &faces)
{
    int score = 0;
    for (int f : faces) {
        if (f == face)
            score += face;
    }
    return score;
}

int ChanceScore(const Faces &faces)
{
    return std::accumulate(faces.begin(), faces.end(), 0);
}

int TwoPairScore(const SortedFaces &s)
{
    // Each layout counts on its own, so faces matching several layouts score several times.
    const int layouts = (s[0] == s[1] && s[2] == s[3]) + (s[0] == s[1] && s[3] == s[4])
        + (s[1] == s[2] && s[3] == s[4]);
    return layouts * Total(s);
}

int FullHouseScore(const SortedFaces &s)
{
    const int layouts = (s[0] == s[1] && s[2] == s[3] && s[3] == s[4])
        + (s[0] == s[1] && s[1] == s[2] && s[3] == s[4]);
    return layouts * Total(s);
}

int FourOfAKindScore(const SortedFaces &s)
{
    const int layouts = (s[0] == s[1] && s[1] == s[2] && s[2] == s[3])
        + (s[1] == s[2] && s[2] == s[3] && s[3] == s[4]);
    return layouts * Total(s);
}

int LowStraightScore(const SortedFaces &s)
{
    return StraightScore(s, 15);
}

int HighStraightScore(const SortedFaces &s)
{
    return StraightScore(s, 20);
}

bool IsQuintaro(const Faces &faces)
{
    for (std::size_t i = 1; i < faces.size(); ++i) {
        if (faces[i] != faces[i - 1])
            return false;
    }
    return true;
}

int NextQuintaroValue(int quintaroValue)
{
    return quintaroValue + 50;
}
