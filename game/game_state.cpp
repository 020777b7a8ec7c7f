/*
 * Keeps the one GameState of the running game and gives the window its helpers over the five dice:
 * numbering dice and held labels 1..5, clearing holds, sorting the shown faces into Game.Sorted,
 * and enabling score items and the spin button.
 */
#include "game/game_state.h"

#include "game/exchange_sort.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"

GameState Game;

TRxDice *TForm1::Die(int n) const
{
    return BoundedArray<TRxDice *, 1, 5>({ Dice1, Dice2, Dice3, Dice4, Dice5 })[n];
}

TPanel *TForm1::HeldLabel(int n) const
{
    return BoundedArray<TPanel *, 1, 5>({ Panel2, Panel3, Panel4, Panel5, Panel6 })[n];
}

void TForm1::ClearHolds()
{
    for (int n = 1; n <= 5; ++n) {
        HeldLabel(n)->setVisible(false);
        Game.Held[n] = false;
    }
}

void TForm1::SortDice()
{
    // Sorted counts from 0 and the dice from 1, so die i + 1 fills slot i.
    for (int i = 0; i <= 4; ++i)
        Game.Sorted[i] = Die(i + 1)->value();
    restartingExchangeSort(Game.Sorted);
}

void TForm1::SetScoreItemsEnabled(bool enabled)
{
    for (const CategoryRow &category : categories)
        ScoreItem(category.id)->setEnabled(enabled);
    // Used categories are disabled after the first pass, so enabling the items never reopens one
    // already scored.
    for (const CategoryRow &category : categories) {
        if (Game.Used[category.id])
            ScoreItem(category.id)->setEnabled(false);
    }
}

void TForm1::UncheckScoreItems()
{
    for (const CategoryRow &category : categories)
        ScoreItem(category.id)->setChecked(false);
}

void TForm1::SetSpinEnabled(bool enabled)
{
    spin->setEnabled(enabled);
    spin->setFlat(!enabled);
}
