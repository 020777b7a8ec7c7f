#include "game/score_hints.h"

#include "game/exchange_sort.h"
#include "game/game_state.h"
#include "controls/menu.h"
#include "ui/Unit1.h"

#include <stdexcept>
#include <string>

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
        return CountScore(category, faces);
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

void TForm1::ShowScoreHints()
{
    const Faces faces = ShownFaces();
    for (int category = Ones; category <= Quintaro; ++category) {
        TMenuItem *item = ScoreItem(category);
        const int points = PointsFor(category, faces, Game.QuintaroValue);
        item->setHint(item->isEnabled()
                ? tr("%1: %n points", "what choosing the category would add", points)
                      .arg(item->caption())
                : QString());
    }
}
