#include "game/coach.h"
#include "game/game_state.h"
#include "game/scoring.h"
#include "controls/accessibility.h"
#include "controls/menu.h"
#include "ui/Unit1.h"

#include <QLocale>

#include <array>
#include <vector>

void TForm1::ShowScoreHints()
{
    const Faces faces = ShownFaces();
    std::array<double, Quintaro + 1> expected {};
    std::vector<double> open;
    for (int category = Ones; category <= Quintaro; ++category) {
        if (ScoreItem(category)->isEnabled()) {
            expected[std::size_t(category)] = expectedFinalScore(category, faces);
            open.push_back(expected[std::size_t(category)]);
        }
    }
    const int digits = digitsToTellApart(open);
    for (int category = Ones; category <= Quintaro; ++category) {
        TMenuItem *item = ScoreItem(category);
        const int points = pointsFor(category, faces, Game.QuintaroValue);
        item->setHint(item->isEnabled()
                ? tr("%1: %n points, expected final score %2",
                      "what choosing the category would add, and the final score then expected "
                      "under optimal play",
                      points)
                      .arg(item->caption(),
                          QLocale().toString(expected[std::size_t(category)], 'f', digits))
                : QString());
    }
    if (open.empty())
        announce(tr("Nothing to score yet: spin three times, or hold all five dice"));
}
