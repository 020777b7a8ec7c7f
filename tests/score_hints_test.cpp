#include "game/coach.h"
#include "game/game_state.h"
#include "controls/menu.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"
#include "tests/hand_worked_points.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QToolTip>

namespace {

using ScoreHints = FormTest;

} // namespace

// Each category's hint names the points that choosing it then adds, worked out by hand for
// single and pattern categories, straights and Quintaro alike, and the caption stays as it was.
TEST_F(ScoreHints, hintNamesThePointsChoosingTheCategoryAdds)
{
    for (const HandPoints &hand : handWorkedPoints) {
        for (int category = Ones; category <= Quintaro; ++category) {
            restart();
            newGame();
            auto *item = static_cast<TMenuItem *>(form->PopupScore->actions().at(category - 1));
            const QString caption = item->caption();
            SCOPED_TRACE(caption.toStdString() + " with " + ::testing::PrintToString(hand.faces));
            scoreWith(item, hand.faces);
            const QString hint = item->hint();
            ASSERT_TRUE(hint.startsWith(caption + ": ")) << hint.toStdString();
            const int points = hint.mid(caption.size() + 2).section(QLatin1Char(' '), 0, 0).toInt();
            EXPECT_EQ(points, hand.points[std::size_t(category - Ones)]) << hint.toStdString();
            EXPECT_EQ(Game.Score, points) << hint.toStdString();
            EXPECT_EQ(item->caption(), caption);
        }
    }
}

// Only open categories carry a hint, shown as the tooltip and read as the accessible
// description; closed ones, and all of them while none can be chosen, carry none.
TEST_F(ScoreHints, onlyOpenCategoriesCarryAHint)
{
    newGame();
    scoreWith(form->Chance1, { 6, 6, 6, 5, 5 });
    spinAndSettle();
    QTest::mousePress(form->score, Qt::LeftButton);
    QApplication::processEvents();
    for (QAction *action : form->PopupScore->actions())
        EXPECT_TRUE(static_cast<TMenuItem *>(action)->hint().isEmpty()) << "nothing to choose yet";
    form->PopupScore->hide();

    setFaces({ 2, 2, 5, 5, 6 });
    holdAll();
    QTest::mousePress(form->score, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(form->FullHouse1->hint().startsWith("Full House: 0 points, expected final score "));
    EXPECT_TRUE(
        form->HighStraight1->hint().startsWith("High Straight: 30 points, expected final score "));
    EXPECT_EQ(form->HighStraight1->toolTip(), form->HighStraight1->hint());
    // A reader hears the hint in the item's name's place, so the category is said once.
    QAccessibleInterface *twoPair = QAccessible::queryAccessibleInterface(form->TwoPair1);
    EXPECT_TRUE(twoPair->text(QAccessible::Name).startsWith("Two Pair: 20 points, expected final score "));
    EXPECT_EQ(twoPair->text(QAccessible::Name), form->TwoPair1->hint());
    EXPECT_EQ(twoPair->text(QAccessible::Description), "");
    EXPECT_TRUE(form->Chance1->hint().isEmpty()) << "Chance is closed";
    EXPECT_EQ(form->Chance1->toolTip(), "Chance");
    form->PopupScore->hide();
}

// Moving through the open Score menu by keys shows each open category's hint as a tooltip, as
// the pointer does.
TEST_F(ScoreHints, keyboardChoiceShowsTheHintAsATooltip)
{
    newGame();
    scoreWith(form->Chance1, { 6, 6, 6, 5, 5 });
    spinAndSettle();
    setFaces({ 2, 2, 5, 5, 6 });
    holdAll();
    QTest::mousePress(form->score, Qt::LeftButton);
    QApplication::processEvents();
    QCursor::setPos(form->mapToGlobal(QPoint(-50, -50)));

    form->PopupScore->setActiveAction(form->HighStraight1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), form->HighStraight1->hint());
    form->PopupScore->setActiveAction(form->Twos1);
    EXPECT_TRUE(QToolTip::text().startsWith("Twos: 4 points, expected final score "));
    form->PopupScore->hide();
}

// Each open category's hint adds the final score expected after choosing it, worked out by hand
// with Sixes and Chance left: the other one then expects 30 x (1 - (5/6)^3) or 5 x 14/3 points.
TEST_F(ScoreHints, hintAddsTheFinalScoreExpectedAfterTheChoice)
{
    newGame();
    spinAndSettle();
    Game.Used.fill(true);
    Game.Used[Sixes] = false;
    Game.Used[Chance] = false;
    Game.Score = 100;
    setFaces({ 6, 6, 6, 6, 6 });
    holdAll();
    QTest::mousePress(form->score, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(form->Sixes1->hint(), "Sixes: 30 points, expected final score 153.3");
    EXPECT_EQ(form->Chance1->hint(), "Chance: 30 points, expected final score 142.6");
    form->PopupScore->hide();
}

// Hints are written with one decimal, or with as many more as it takes for every two open
// categories whose expected final scores differ to show different numbers; equal ones stay equal.
TEST(ScoreHintDigits, enoughDigitsToTellEveryTwoValuesApart)
{
    struct Row {
        std::vector<double> values;
        int digits;
    };
    const Row rows[] = {
        { {}, 1 },
        { { 84.4613 }, 1 },
        { { 84.4613, 84.4508 }, 2 },
        { { 84.4613, 84.4613 + 1e-9, 90.0 }, 1 },
        { { 10.2501, 3.0, 10.25 }, 4 },
        { { 1.04, 1.06 }, 1 },
        { { 1.0000001, 1.0000019 }, 6 },
        { { 200.16, 200.141, 150.0, 200.144 }, 3 },
    };
    for (const Row &row : rows)
        EXPECT_EQ(digitsToTellApart(row.values), row.digits) << ::testing::PrintToString(row.values);
}
