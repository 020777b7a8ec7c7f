#include "game/scoring.h"

#include <numeric>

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
