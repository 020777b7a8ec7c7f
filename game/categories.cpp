#include "game/categories.h"

#include "game/exchange_sort.h"

#include <stdexcept>
#include <string>

// lupdate collects the captions by this marker; the rules themselves are built without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace {

template <int face> int countRule(const Faces &shown, const SortedFaces &, int)
{
    return countScore(face, shown);
}

int chanceRule(const Faces &shown, const SortedFaces &, int)
{
    return chanceScore(shown);
}

template <int (*rule)(const SortedFaces &)>
int patternRule(const Faces &, const SortedFaces &sorted, int)
{
    return rule(sorted);
}

int quintaroRule(const Faces &shown, const SortedFaces &, int quintaroValue)
{
    return isQuintaro(shown) ? quintaroValue : 0;
}

} // namespace

// Declared with the count of the enumeration, so a table a row short or long does not compile.
constexpr std::array<CategoryRow, categoryCount> categories = std::to_array<CategoryRow>({
    { Ones, QT_TRANSLATE_NOOP("TForm1", "Ones"), false, countRule<1> },
    { Twos, QT_TRANSLATE_NOOP("TForm1", "Twos"), false, countRule<2> },
    { Threes, QT_TRANSLATE_NOOP("TForm1", "Threes"), false, countRule<3> },
    { Fours, QT_TRANSLATE_NOOP("TForm1", "Fours"), false, countRule<4> },
    { Fives, QT_TRANSLATE_NOOP("TForm1", "Fives"), false, countRule<5> },
    { Sixes, QT_TRANSLATE_NOOP("TForm1", "Sixes"), false, countRule<6> },
    { Chance, QT_TRANSLATE_NOOP("TForm1", "Chance"), false, chanceRule },
    { TwoPair, QT_TRANSLATE_NOOP("TForm1", "Two Pair"), true, patternRule<twoPairScore> },
    { FullHouse, QT_TRANSLATE_NOOP("TForm1", "Full House"), true, patternRule<fullHouseScore> },
    { FourofaKind, QT_TRANSLATE_NOOP("TForm1", "Four of a Kind"), true,
        patternRule<fourOfAKindScore> },
    { LowStraight, QT_TRANSLATE_NOOP("TForm1", "Low Straight"), true,
        patternRule<lowStraightScore> },
    { HighStraight, QT_TRANSLATE_NOOP("TForm1", "High Straight"), true,
        patternRule<highStraightScore> },
    { Quintaro, QT_TRANSLATE_NOOP("TForm1", "Quintaro"), false, quintaroRule },
});

namespace {

// Only the ids: a sanitized build cannot compare the rules' addresses while compiling; a row
// without its rule fails every hand-worked row of its category instead.
constexpr bool rowsInMenuOrder()
{
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].id != Ones + int(i))
            return false;
    }
    return true;
}
static_assert(rowsInMenuOrder(), "each row holds its own category, in menu order");

} // namespace

const CategoryRow &rowOfCategory(int category)
{
    if (category < categories.front().id || category > categories.back().id) {
        throw std::out_of_range("category " + std::to_string(category) + " out of range "
            + std::to_string(categories.front().id) + ".." + std::to_string(categories.back().id));
    }
    return categories[std::size_t(category - Ones)];
}

int pointsFor(int category, const Faces &faces, const SortedFaces &sorted, int quintaroValue)
{
    return rowOfCategory(category).points(faces, sorted, quintaroValue);
}

int pointsFor(int category, const Faces &faces, int quintaroValue)
{
    SortedFaces sorted(faces);
    restartingExchangeSort(sorted);
    return pointsFor(category, faces, sorted, quintaroValue);
}
