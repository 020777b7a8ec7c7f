#pragma once

#include "game/categories.h"
#include "tests/manual_clock.h"
#include "tests/scripted_dialogs.h"
#include "ui/Unit1.h"

#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <memory>

class QWidget;
class TMenuItem;
class TPanel;
class TRxDice;
class TToolbarButton97;

// The five dice, left to right, and their Held labels in the same order.
std::array<TRxDice *, 5> diceOf(const TForm1 &form);
std::array<TPanel *, 5> heldLabelsOf(const TForm1 &form);

// Whether the button is drawn raised, and with a drop-down arrow: turning a look off changes
// what a button draws only if it had that look, which is then restored.
bool drawnRaised(TToolbarButton97 &button);
bool drawnWithDropdownArrow(TToolbarButton97 &button);

// The real window on the offscreen platform, with a manual clock, scripted dialogs and an
// empty configuration directory of its own.
class FormTest : public ::testing::Test {
protected:
    FormTest();
    ~FormTest() override;

    // Starts the program afresh on the same configuration directory, as a second run would.
    void restart();
    std::filesystem::path iniFile() const;
    void writeIniFile(const std::string &bytes) const;
    std::string readIniFile() const;

    void click(QWidget *widget);
    // Opens the button's drop-down and clicks the item, as a player would.
    void choose(TToolbarButton97 *button, TMenuItem *item);
    void newGame() { choose(form->filebutton, form->NewGame1); }
    // Presses Spin Dice and lets the one-second spin run out.
    void spinAndSettle();
    QString status() const;
    QString turnPanel() const;
    bool spinAvailable() const;
    // Names of the enabled score items, in menu order.
    QStringList enabledScoreItems() const;
    void setFaces(const Faces &faces);
    void holdAll();
    // Spins once, lays out the faces, holds them all and chooses the item from the Score menu.
    void scoreWith(TMenuItem *item, const Faces &faces);
    // Closes twelve categories behind the scenes and ends the game on Quintaro with this score.
    void endGameWithScore(int finalScore);
    QStringList highScoreCaptions() const;

    QTemporaryDir configDir;
    const std::filesystem::path configPath { configDir.path().toStdU16String() };
    ManualClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};
