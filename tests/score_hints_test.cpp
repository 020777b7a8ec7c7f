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
    for (const HandPoints &hand : HandWorkedPoints) {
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
    EXPECT_EQ(form->FullHouse1->hint(), "Full House: 0 points");
    EXPECT_EQ(form->HighStraight1->hint(), "High Straight: 30 points");
    EXPECT_EQ(form->HighStraight1->toolTip(), "High Straight: 30 points");
    // A reader hears the hint in the item's name's place, so the category is said once.
    QAccessibleInterface *twoPair = QAccessible::queryAccessibleInterface(form->TwoPair1);
    EXPECT_EQ(twoPair->text(QAccessible::Name), "Two Pair: 20 points");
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
    EXPECT_EQ(QToolTip::text(), "High Straight: 30 points");
    form->PopupScore->setActiveAction(form->Twos1);
    EXPECT_EQ(QToolTip::text(), "Twos: 4 points");
    form->PopupScore->hide();
}
