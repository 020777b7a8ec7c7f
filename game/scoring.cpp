/*
 * Scores five dice for each category: the counting categories and Chance work on faces in any
 * order, the pattern categories on the ascending SortedFaces, and the Quintaro helpers test for
 * five of a kind and step its value up by 50.
 */
#include "game/scoring.h"

#include <numeric>

namespace {

int total(const SortedFaces &s)
{
    return std::accumulate(s.begin(), s.end(), 0);
}

int straightScore(const SortedFaces &s, int requiredTotal)
{
    // For example 1 2 3 4 5 spans 4 and totals 15, while 2 3 4 5 6 spans 4 and totals 20.
    return s[4] - s[0] == 4 && total(s) == requiredTotal ? 30 : 0;
}

} // namespace

int countScore(int face, const Faces &faces)
{
    int score = 0;
    for (int f : faces) {
        if (f == face)
            score += face;
    }
    return score;
}

int chanceScore(const Faces &faces)
{
    return std::accumulate(faces.begin(), faces.end(), 0);
}

int twoPairScore(const SortedFaces &s)
{
    // Each layout counts on its own, so faces matching several layouts score several times.
    const int layouts = (s[0] == s[1] && s[2] == s[3]) + (s[0] == s[1] && s[3] == s[4])
        + (s[1] == s[2] && s[3] == s[4]);
    // Five 4s match all three layouts and score 3 × 20 = 60; 2 2 3 3 5 matches one and scores 15.
    return layouts * total(s);
}

int fullHouseScore(const SortedFaces &s)
{
    const int layouts = (s[0] == s[1] && s[2] == s[3] && s[3] == s[4])
        + (s[0] == s[1] && s[1] == s[2] && s[3] == s[4]);
    return layouts * total(s);
}

int fourOfAKindScore(const SortedFaces &s)
{
    const int layouts = (s[0] == s[1] && s[1] == s[2] && s[2] == s[3])
        + (s[1] == s[2] && s[2] == s[3] && s[3] == s[4]);
    return layouts * total(s);
}

int lowStraightScore(const SortedFaces &s)
{
    return straightScore(s, 15);
}

int highStraightScore(const SortedFaces &s)
{
    return straightScore(s, 20);
}

bool isQuintaro(const Faces &faces)
{
    for (std::size_t i = 1; i < faces.size(); ++i) {
        if (faces[i] != faces[i - 1])
            return false;
    }
    return true;
}

int nextQuintaroValue(int quintaroValue)
{
    return quintaroValue + 50;
}
