#include "game/game_state.h"
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

namespace {

using Accessibility = FormTest;

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(face, nullptr);
    return face;
}

QStringList childNames(QAccessibleInterface *parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

// Presses the object's first action as a reader would, and lets the queued press run.
void press(QAccessibleInterface *face)
{
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(face->actionInterface()->actionNames().value(0));
    QApplication::processEvents();
}

} // namespace

// The dice area lists what is in sight: the banner while it covers the dice, the five dice as
// they lie, left to right, once it has slid away; the "Held" labels speak through their dice.
// Nothing in it ever reads as not showing, as a reader would not hear when it shows again.
TEST_F(Accessibility, diceAreaListsWhatIsInSightButNoHeldLabels)
{
    QAccessibleInterface *area = accessible(form->Panel1);
    EXPECT_EQ(area->role(), QAccessible::Grouping);
    EXPECT_EQ(childNames(area), QStringList({ "Quintaro" })) << "the banner covers the dice";
    QAccessibleInterface *banner = area->child(0);
    EXPECT_EQ(banner->role(), QAccessible::StaticText);
    QAccessibleInterface *die = accessible(form->Dice1);
    EXPECT_EQ(area->indexOfChild(die), -1);

    newGame();
    EXPECT_EQ(childNames(area),
        QStringList({ "Die 1, six", "Die 2, six", "Die 3, six", "Die 4, six", "Die 5, six" }))
        << "slid away, the banner is out of sight";
    EXPECT_EQ(area->indexOfChild(die), 0);
    for (QAccessibleInterface *shown : { die, banner })
        EXPECT_FALSE(shown->state().invisible);

    dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
    endGameWithScore(0);
    EXPECT_EQ(childNames(area), QStringList({ "Quintaro" })) << "the banner is back over the dice";
    EXPECT_EQ(form->focusWidget(), form->Panel7) << "where am I names the banner, not a die";

    newGame();
    EXPECT_EQ(form->focusWidget(), form->spin) << "the banner slid away takes the focus with it";
}

// A die reads as a checkable button with its face in words; pressed, it does what a click does,
// and under the banner it can be pressed no more than clicked.
TEST_F(Accessibility, dieIsACheckableButtonThatHoldsWhenPressed)
{
    newGame();
    spinAndSettle();
    setFaces({ 5, 1, 2, 3, 4 });
    QAccessibleInterface *die = accessible(form->Dice1);
    EXPECT_EQ(die->role(), QAccessible::Button);
    EXPECT_EQ(die->text(QAccessible::Name), "Die 1, five") << "a review shows the face";
    EXPECT_EQ(die->text(QAccessible::Value), "five");
    EXPECT_EQ(die->valueInterface()->currentValue().toInt(), 5);
    EXPECT_TRUE(die->state().checkable);
    EXPECT_FALSE(die->state().checked);
    EXPECT_TRUE(die->text(QAccessible::Description).contains("key 1"));

    press(die);
    EXPECT_TRUE(Game.Held[1]);
    EXPECT_TRUE(die->state().checked);
    EXPECT_EQ(die->text(QAccessible::Name), "Die 1, five held");
    EXPECT_EQ(status(), "Spin again or Hold");
    click(form->Panel2);
    EXPECT_FALSE(die->state().checked) << "the label's click releases the die it speaks for";

    dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
    endGameWithScore(0);
    const bool heldBefore = Game.Held[1];
    EXPECT_EQ(accessible(form->Panel1)->indexOfChild(die), -1) << "the banner covers the dice";
    press(die);
    EXPECT_EQ(Game.Held[1], heldBefore);
    EXPECT_EQ(status(), "No Game Active");
}

// While a die turns its name leaves out the face, which would be gone before a reader had read it.
TEST_F(Accessibility, aTurningDieIsNamedWithoutAFace)
{
    newGame();
    QAccessibleInterface *die = accessible(form->Dice1);
    click(form->spin);
    EXPECT_EQ(die->text(QAccessible::Name), "Die 1, turning");
    clock.advance(1000 + 40);
    const QString faces[] = { "one", "two", "three", "four", "five", "six" };
    EXPECT_EQ(die->text(QAccessible::Name), "Die 1, " + faces[form->Dice1->value() - 1]);
}

// The four status values are labelled texts that follow what the game writes.
TEST_F(Accessibility, statusValuesReadAsLabelledTexts)
{
    QAccessibleInterface *bar = accessible(form->StatusBar1);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    EXPECT_EQ(childNames(bar),
        QStringList({ "Score 000", "Turn 0", "Quintaro value 50", "Status: No Game Active" }));
    newGame();
    spinAndSettle();
    EXPECT_EQ(childNames(bar),
        QStringList({ "Score 0", "Turn 2", "Quintaro value 50", "Status: Spin again or Hold" }));
    EXPECT_EQ(bar->child(1)->text(QAccessible::Value), "2");
    EXPECT_EQ(bar->child(1)->parent(), bar);
    EXPECT_EQ(bar->indexOfChild(bar->child(3)), 3);
}

// The title bar's four buttons are named, Maximize after what it would do.
TEST_F(Accessibility, titleBarButtonsAreNamed)
{
    QAccessibleInterface *caption = accessible(form->MarsCaption1);
    EXPECT_EQ(childNames(caption), QStringList({ "System menu", "Minimize", "Maximize", "Close" }));
    for (int i = 0; i < caption->childCount(); ++i)
        EXPECT_NE(caption->child(i)->actionInterface(), nullptr);
}

// The Score button lists its menu, whose items carry their check marks and availability; a
// reader's press chooses the item and closes the menu, as the mouse does.
TEST_F(Accessibility, scoreMenuItemsShowTheirStatesAndCanBeChosen)
{
    newGame();
    scoreWith(form->Ones1, { 1, 1, 2, 3, 4 });
    spinAndSettle();
    holdAll();

    QAccessibleInterface *button = accessible(form->score);
    EXPECT_EQ(button->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(button->text(QAccessible::Name), "Score");
    press(button);
    ASSERT_TRUE(form->PopupScore->isVisible());
    QAccessibleInterface *menu = button->child(0);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 13);
    QAccessibleInterface *ones = menu->child(0);
    EXPECT_EQ(ones->text(QAccessible::Name), "Ones");
    EXPECT_TRUE(ones->state().checked);
    EXPECT_TRUE(ones->state().disabled);
    QAccessibleInterface *twos = menu->child(1);
    EXPECT_FALSE(twos->state().checked);
    EXPECT_FALSE(twos->state().disabled);
    // A reader counts only what can be chosen, and hears each choice once, with its points.
    EXPECT_EQ(menu->indexOfChild(ones), -1);
    EXPECT_EQ(menu->indexOfChild(twos), 1);
    EXPECT_EQ(twos->text(QAccessible::Name).left(6), "Twos: ");
    EXPECT_EQ(twos->text(QAccessible::Description), "");
    EXPECT_EQ(accessible(form->Popupfile)->text(QAccessible::Name), "File");

    press(twos);
    EXPECT_FALSE(form->PopupScore->isVisible());
    EXPECT_TRUE(twos->state().checked);
    EXPECT_TRUE(Game.Used[Twos]);
    EXPECT_EQ(status(), "Spin the dice");
}
