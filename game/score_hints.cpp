/*
 * Sets the hint of each Score menu item from the faces shown: the points the category would give
 * now and, for enabled items only, the final score expected under optimal play. The expected
 * scores are printed with just as many decimals as digitsToTellApart finds needed to tell the open
 * categories apart.
 */
#include "game/coach.h"
#include "game/game_state.h"
#include "game/categories.h"
#include "game/scoring.h"
#include "controls/menu.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"

#include <QLocale>

#include <array>
#include <vector>

void TForm1::ShowScoreHints()
{
    const Faces faces = ShownFaces();
    // Indexed by category id and sized one past categoryCount.
    std::array<double, categoryCount + 1> expected {};
    std::vector<double> open;
    for (const CategoryRow &category : categories) {
        if (ScoreItem(category.id)->isEnabled()) {
            expected[std::size_t(category.id)] = expectedFinalScore(category.id, faces);
            open.push_back(expected[std::size_t(category.id)]);
        }
    }
    // Only enabled categories count towards the decimals, since disabled ones get an empty hint.
    const int digits = digitsToTellApart(open);
    for (const CategoryRow &category : categories) {
        TMenuItem *item = ScoreItem(category.id);
        const int points = pointsFor(category.id, faces, Game.QuintaroValue);
        item->setHint(item->isEnabled()
                ? tr("%1: %n points, expected final score %2",
                      "what choosing the category would add, and the final score then expected "
                      "under optimal play",
                      points)
                      .arg(item->caption(),
                          QLocale().toString(expected[std::size_t(category.id)], 'f', digits))
                : QString());
    }
    // With no item enabled there is nothing to choose, which the narrator announces.
    if (open.empty())
        narrator->nothingToScore();
}
