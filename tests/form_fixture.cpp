#include "tests/form_fixture.h"

#include "game/game_state.h"
#include "platform/clock.h"
#include "platform/menu.h"
#include "platform/rx_dice.h"
#include "platform/status_bar.h"
#include "platform/toolbar.h"

#include <QApplication>
#include <QTest>

FormTest::FormTest()
{
    qputenv("XDG_CONFIG_HOME", configDir.path().toLocal8Bit());
    Game = GameState{};
    installClock(&clock);
    installDialogs(&dialogs);
    form = std::make_unique<TForm1>();
    form->show();
    // Lets the queued first activation run.
    QApplication::processEvents();
}

FormTest::~FormTest()
{
    form.reset();
    installDialogs(nullptr);
    installClock(nullptr);
}

void FormTest::click(QWidget *widget)
{
    ASSERT_TRUE(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton);
}

void FormTest::choose(TToolbarButton97 *button, TMenuItem *item)
{
    QMenu *menu = button->dropdownMenu();
    QTest::mousePress(button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible()) << button->text().toStdString() << " did not open its menu";
    QMenu *owner = menu;
    if (!menu->actions().contains(item)) {
        // The item lives in a submenu: open it first.
        for (QAction *entry : menu->actions()) {
            if (entry->menu() && entry->menu()->actions().contains(item)) {
                menu->setActiveAction(entry);
                owner = entry->menu();
                owner->popup(menu->mapToGlobal(menu->actionGeometry(entry).topRight()));
            }
        }
    }
    QApplication::processEvents();
    QTest::mouseClick(owner, Qt::LeftButton, {}, owner->actionGeometry(item).center());
    QApplication::processEvents();
    menu->hide();
}

void FormTest::spinAndSettle()
{
    click(form->spin);
    clock.advance(1000 + 40);
}

QString FormTest::status() const
{
    return form->StatusBar1->Panels[10]->text();
}

QString FormTest::turnPanel() const
{
    return form->StatusBar1->Panels[4]->text();
}

bool FormTest::spinAvailable() const
{
    EXPECT_NE(form->spin->isEnabled(), form->spin->isFlat()) << "Spin is drawn flat only when off";
    return form->spin->isEnabled();
}

QStringList FormTest::enabledScoreItems() const
{
    QStringList names;
    for (QAction *item : form->PopupScore->actions()) {
        if (item->isEnabled())
            names << item->text();
    }
    return names;
}

void FormTest::setFaces(std::initializer_list<int> faces)
{
    int n = 0;
    for (TRxDice *die : { form->Dice1, form->Dice2, form->Dice3, form->Dice4, form->Dice5 })
        die->setValue(std::data(faces)[n++]);
}
