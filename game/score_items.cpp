#include "controls/menu.h"
#include "game/categories.h"
#include "runtime/event_dispatch.h"
#include "ui/Unit1.h"

#include <array>

namespace {

// The window's half of a category: its item of the Score menu and the handler choosing it runs.
struct ScoreItemRow {
    TMenuItem *TForm1::*item;
    void (TForm1::*choose)();
};

// Row i belongs to row i of the category table; a table a row short does not compile.
const std::array<ScoreItemRow, categoryCount> scoreItems = std::to_array<ScoreItemRow>({
    { &TForm1::Ones1, &TForm1::Ones1Click },
    { &TForm1::Twos1, &TForm1::Twos1Click },
    { &TForm1::Threes1, &TForm1::Threes1Click },
    { &TForm1::Fours1, &TForm1::Fours1Click },
    { &TForm1::Fives1, &TForm1::Fives1Click },
    { &TForm1::Sixes1, &TForm1::Sixes1Click },
    { &TForm1::Chance1, &TForm1::Chance1Click },
    { &TForm1::TwoPair1, &TForm1::TwoPair1Click },
    { &TForm1::FullHouse1, &TForm1::FullHouse1Click },
    { &TForm1::FourofaKind1, &TForm1::FourofaKind1Click },
    { &TForm1::LowStraight1, &TForm1::LowStraight1Click },
    { &TForm1::HighStraight1, &TForm1::HighStraight1Click },
    { &TForm1::Quintaro1, &TForm1::Quintaro1Click },
});

const ScoreItemRow &scoreItemRowOf(int category)
{
    return scoreItems[std::size_t(rowOfCategory(category).id - Ones)];
}

} // namespace

void TForm1::CreateScoreItems()
{
    for (const CategoryRow &category : categories) {
        auto *item = new TMenuItem(tr(category.caption), PopupScore);
        PopupScore->add(item);
        this->*scoreItemRowOf(category.id).item = item;
    }
}

void TForm1::ConnectScoreItems()
{
    for (const ScoreItemRow &row : scoreItems)
        connectHandler(this->*row.item, &TMenuItem::clicked, this, row.choose);
}

TMenuItem *TForm1::ScoreItem(int category) const
{
    return this->*scoreItemRowOf(category).item;
}
