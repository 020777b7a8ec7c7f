#include "game/game_state.h"
#include "game/scoring.h"
#include "controls/menu.h"
#include "ui/Unit1.h"

void TForm1::ShowScoreHints()
{
    const Faces faces = ShownFaces();
    for (int category = Ones; category <= Quintaro; ++category) {
        TMenuItem *item = ScoreItem(category);
        const int points = pointsFor(category, faces, Game.QuintaroValue);
        item->setHint(item->isEnabled()
                ? tr("%1: %n points", "what choosing the category would add", points)
                      .arg(item->caption())
                : QString());
    }
}
