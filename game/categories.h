#pragma once

#include "game/scoring.h"

#include <array>
#include <cstddef>

// The thirteen scoring categories, numbered as the Score menu lists them; Quintaro comes last.
enum Category {
    Ones = 1,
    Twos,
    Threes,
    Fours,
    Fives,
    Sixes,
    Chance,
    TwoPair,
    FullHouse,
    FourofaKind,
    LowStraight,
    HighStraight,
    Quintaro,
};
inline constexpr int categoryCount = Quintaro;

// What a category gives for the faces as shown, the same faces sorted, and the Quintaro value.
using PointsRule = int (*)(const Faces &shown, const SortedFaces &sorted, int quintaroValue);

// One category: every list of categories in the game is taken from a row of this kind.
struct CategoryRow {
    Category id;
    // The Score menu's caption, marked for translation in the window's context.
    const char *caption;
    // A pattern category reads the sorted faces, which the game sorts just before scoring it;
    // the other rules read only the faces as shown.
    bool pattern;
    PointsRule points;
};

// The categories in menu order: row i holds category Ones + i.
extern const std::array<CategoryRow, categoryCount> categories;

// The row of a category; throws std::out_of_range for a number that names none.
const CategoryRow &rowOfCategory(int category);

// The points the category gives for these faces, sorted by the caller.
int pointsFor(int category, const Faces &faces, const SortedFaces &sorted, int quintaroValue);

// The points the category gives for these faces, which it sorts itself.
int pointsFor(int category, const Faces &faces, int quintaroValue);
