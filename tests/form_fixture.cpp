/*
 * Drives the game's main window for tests as a player would: it clicks the dice, Spin and the
 * Score menu, reads the status panels and checks how buttons are drawn. The constructor installs a
 * test config directory, clock and dialog script before the first window is built; the destructor
 * removes them only after the window is gone. `restart` rebuilds the window and clears the global
 * game and high-score state, so each test or language starts fresh. Higher helpers stack on lower
 * ones: `scoreWith` spins, sets the faces, holds every die and picks the category.
 */
#include "tests/form_fixture.h"

#include "game/game_state.h"
#include "highscores/high_scores.h"
#include "profile/windows_directory.h"
#include "runtime/clock.h"
#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "ui/status_panels.h"
#include "controls/toolbar.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <fstream>
#include <iterator>

namespace {

// Returns whether switching the look to `off` changes the button's picture; only then is the look
// switched back, to `!off`.
bool drawnWith(TToolbarButton97 &button, void (TToolbarButton97::*setLook)(bool), bool off)
{
    const QImage before = button.grab().toImage();
    (button.*setLook)(off);
    const bool had = button.grab().toImage() != before;
    if (had)
        (button.*setLook)(!off);
    return had;
}

} // namespace

std::array<TRxDice *, 5> diceOf(const TForm1 &form)
{
    return { form.Dice1, form.Dice2, form.Dice3, form.Dice4, form.Dice5 };
}

std::array<TPanel *, 5> heldLabelsOf(const TForm1 &form)
{
    return { form.Panel2, form.Panel3, form.Panel4, form.Panel5, form.Panel6 };
}

// Setting the button flat changes its picture only if it was being drawn raised.
bool drawnRaised(TToolbarButton97 &button)
{
    return drawnWith(button, &TToolbarButton97::setFlat, true);
}

bool drawnWithDropdownArrow(TToolbarButton97 &button)
{
    return drawnWith(button, &TToolbarButton97::setDropdownArrow, false);
}

FormTest::FormTest()
{
    // Never the player's own table, on any system.
    installWindowsDirectory(&configPath);
    installClock(&clock);
    installDialogs(&dialogs);
    restart();
}

// The old window is destroyed before the globals are cleared and the new one is built.
void FormTest::restart()
{
    form.reset();
    Game = GameState {};
    HighScores = HighScoreState {};
    form = std::make_unique<TForm1>();
    form->show();
    // Lets the queued first activation run, and what waits for the first frame after it.
    for (int pass = 0; pass < 100 && !form->hasShownFirstFrame(); ++pass)
        QApplication::processEvents();
}

std::filesystem::path FormTest::iniFile() const
{
    return configPath / "Quintaro.Ini";
}

void FormTest::writeIniFile(const std::string &bytes) const
{
    std::ofstream(iniFile(), std::ios::binary) << bytes;
}

std::string FormTest::readIniFile() const
{
    std::ifstream in(iniFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The window is destroyed first, while the directory, dialogs and clock it was built with are
// still installed.
FormTest::~FormTest()
{
    form.reset();
    installWindowsDirectory(nullptr);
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
    // A press, not a click, opens the button's dropdown menu.
    QTest::mousePress(button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible()) << button->text().toStdString() << " did not open its menu";
    QMenu *owner = menu;
    if (!menu->actions().contains(item)) {
        // The item lives in a submenu: open it first.
        for (QAction *entry : menu->actions()) {
            if (entry->menu() && entry->menu()->actions().contains(item)) {
                // Marks the submenu's entry as active and opens the submenu at its top right
                // corner, where the item can then be clicked.
                menu->setActiveAction(entry);
                owner = entry->menu();
                owner->popup(menu->mapToGlobal(menu->actionGeometry(entry).topRight()));
            }
        }
    }
    QApplication::processEvents();
    QTest::mouseClick(owner, Qt::LeftButton, {}, owner->actionGeometry(item).center());
    QApplication::processEvents();
    // Hides the dropdown in case the click left it open.
    menu->hide();
}

void FormTest::spinAndSettle()
{
    click(form->spin);
    // A second for the spin plus one 40 ms tick; the drawing test steps a spin in 40 ms ticks, 25
    // of them in that second.
    clock.advance(1000 + 40);
}

QString FormTest::status() const
{
    return form->StatusBar1->Panels[StatusMessagePanel]->text();
}

QString FormTest::turnPanel() const
{
    return form->StatusBar1->Panels[TurnPanel]->text();
}

bool FormTest::spinAvailable() const
{
    // Checks as a side effect that Spin is drawn raised exactly when it is enabled.
    EXPECT_EQ(form->spin->isEnabled(), drawnRaised(*form->spin))
        << "Spin is drawn flat only when off";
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

void FormTest::setFaces(const Faces &faces)
{
    std::size_t n = 0;
    for (TRxDice *die : diceOf(*form))
        die->setValue(faces[n++]);
}

void FormTest::holdAll()
{
    for (TRxDice *die : diceOf(*form))
        click(die);
}

void FormTest::scoreWith(TMenuItem *item, const Faces &faces)
{
    spinAndSettle();
    // The faces are set after the spin has settled, so they replace what it rolled.
    setFaces(faces);
    holdAll();
    choose(form->score, item);
}

void FormTest::endGameWithScore(int finalScore)
{
    newGame();
    // Leaves Quintaro as the only open category; five faces with no five of a kind score nothing
    // there, so the game ends at `finalScore`.
    for (int category = Ones; category < Quintaro; ++category)
        Game.Used[category] = true;
    Game.Score = finalScore;
    scoreWith(form->Quintaro1, { 1, 2, 3, 4, 5 });
}

QStringList FormTest::highScoreCaptions() const
{
    QStringList captions;
    for (QAction *line : form->HighScores1->menu()->actions())
        captions << line->text();
    return captions;
}
