#pragma once

#include "tests/manual_clock.h"
#include "tests/scripted_dialogs.h"
#include "ui/Unit1.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QWidget;
class TMenuItem;
class TToolbarButton97;

// The real window on the offscreen platform, with a manual clock, scripted dialogs and an
// empty configuration directory of its own.
class FormTest : public ::testing::Test
{
protected:
    FormTest();
    ~FormTest() override;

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
    void setFaces(std::initializer_list<int> faces);

    QTemporaryDir configDir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};
