#include "game/coach.h"
#include "game/game_state.h"
#include "game/categories.h"
#include "game/scoring.h"
#include "controls/menu.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"

#include <QLocale>

void TForm1::ShowScoreHints()
{
    const Faces faces = ShownFaces();
    bool anyChoosable = false;
    for (const CategoryRow &category : categories) {
        TMenuItem *item = ScoreItem(category.id);
        const int points = pointsFor(category.id, faces, Game.QuintaroValue);
        item->setHint(item->isEnabled()
                ? tr("%1: %n points, expected final score %2",
                      "what choosing the category would add, and the final score then expected "
                      "under optimal play",
                      points)
                      .arg(item->caption(),
                          QLocale().toString(expectedFinalScore(category.id, faces), 'f', 1))
                : QString());
        anyChoosable = anyChoosable || item->isEnabled();
    }
    if (!anyChoosable)
        narrator->nothingToScore();
}
