#pragma once

#include "game/scoring.h"

// The points the category would give for these faces, by the same rules as choosing it.
int PointsFor(int category, const Faces &faces, int quintaroValue);
