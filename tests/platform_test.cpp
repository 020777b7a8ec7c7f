#include "runtime/dialogs.h"
#include "runtime/event_dispatch.h"
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "runtime/random.h"
#include "controls/rx_dice.h"
#include "runtime/timer.h"
#include "controls/toolbar.h"
#include "tests/manual_clock.h"
#include "tests/scripted_dialogs.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace {

// Installs a manual clock and scripted dialogs for platform pieces tested on their own.
class PlatformTest : public ::testing::Test {
protected:
    PlatformTest()
    {
        installClock(&clock);
        installDialogs(&dialogs);
    }
    ~PlatformTest() override
    {
        installDialogs(nullptr);
        installClock(nullptr);
    }

    ManualClock clock;
    ScriptedDialogs dialogs;
};

using DieControl = PlatformTest;
using SpinTimer = PlatformTest;
using Dispatch = PlatformTest;

} // namespace

// A tick never shows the same face twice running, and each of the five other faces has one draw.
TEST(DieFace, nextFaceIsEachOtherFaceForExactlyOneDraw)
{
    struct Row {
        int shown;
        std::array<int, 5> nextForDraw;
    };
    const Row rows[] = {
        { 1, { 2, 3, 4, 5, 6 } },
        { 2, { 1, 3, 4, 5, 6 } },
        { 3, { 1, 2, 4, 5, 6 } },
        { 4, { 1, 2, 3, 5, 6 } },
        { 5, { 1, 2, 3, 4, 6 } },
        { 6, { 1, 2, 3, 4, 5 } },
    };
    for (const Row &row : rows) {
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(nextDieFace(row.shown, r), row.nextForDraw[static_cast<std::size_t>(r)])
                << "shown " << row.shown << ", draw " << r;
    }
}

// Over many spins on the real control every final face is equally likely: a chi-square test
// against uniform, at a bound a fair die exceeds less than once in a million runs.
TEST_F(DieControl, finalFacesOfManySpinsAreUniform)
{
    constexpr int spins = 60000;
    constexpr int ticksPerSpin = 25;
    // The chi-square quantile for 5 degrees of freedom with 1e-6 above it is 35.89.
    constexpr double chiSquareBound = 36.0;

    TRxDice die;
    die.setInterval(40);
    RandSeed(20261216);
    std::array<int, 6> finals {};
    for (int spin = 0; spin < spins; ++spin) {
        die.setRotate(true);
        clock.advance(40 * (ticksPerSpin - 1));
        die.setRotate(false);
        clock.advance(40);
        ASSERT_FALSE(die.isTicking());
        ++finals.at(static_cast<std::size_t>(die.value() - 1));
    }

    const double expected = spins / 6.0;
    double chiSquare = 0;
    for (const int count : finals)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, chiSquareBound)
        << "ones to sixes: " << finals[0] << " " << finals[1] << " " << finals[2] << " "
        << finals[3] << " " << finals[4] << " " << finals[5];
}

// Told to stop, a die turns once more at its next tick and then lets its timer go.
TEST_F(DieControl, turnsOnceMoreAfterBeingToldToStop)
{
    TRxDice die;
    die.setInterval(40);
    die.setValue(6);
    EXPECT_EQ(clock.activeTimerCount(), 0) << "no timer runs while the die rests";

    die.setRotate(true);
    int previous = die.value();
    for (int tick = 0; tick < 20; ++tick) {
        clock.advance(40);
        EXPECT_NE(die.value(), previous);
        previous = die.value();
    }

    die.setRotate(false);
    EXPECT_TRUE(die.isTicking());
    clock.advance(40);
    EXPECT_NE(die.value(), previous) << "one more change at the next tick";
    EXPECT_FALSE(die.isTicking());
    previous = die.value();
    clock.advance(400);
    EXPECT_EQ(die.value(), previous);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

// A disabled die ignores clicks; an enabled one reports them.
TEST_F(DieControl, reportsClicksOnlyWhileEnabled)
{
    TRxDice die;
    die.show();
    QSignalSpy clicks(&die, &TRxDice::clicked);
    die.setEnabled(false);
    QTest::mouseClick(&die, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    die.setEnabled(true);
    QTest::mouseClick(&die, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(die.size(), QSize(66, 66));
}

// Enabling a running timer does not restart it; a disabled one never fires.
TEST_F(SpinTimer, enablingARunningTimerDoesNotRestartIt)
{
    TTimer timer;
    QSignalSpy fired(&timer, &TTimer::timeout);
    timer.setEnabled(true);
    clock.advance(600);
    timer.setEnabled(true);
    clock.advance(399);
    EXPECT_EQ(fired.count(), 0);
    clock.advance(1);
    EXPECT_EQ(fired.count(), 1) << "a second after it was first enabled";

    timer.setEnabled(false);
    clock.advance(5000);
    EXPECT_EQ(fired.count(), 1);
}

// A timer the clock refuses raises the error and stays disabled.
TEST_F(SpinTimer, refusedTimerRaisesAnErrorAndStaysOff)
{
    TTimer timer;
    clock.refuseTimersOf(1000);
    try {
        timer.setEnabled(true);
        FAIL() << "no error raised";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    EXPECT_FALSE(timer.isEnabled());
}

// Choosing a menu item reports the click and leaves its check mark to the program.
TEST(MenuItem, choosingAnItemNeverChangesItsMark)
{
    QObject owner;
    TMenuItem item(QStringLiteral("Ones"), &owner);
    QSignalSpy clicks(&item, &TMenuItem::clicked);
    for (const bool marked : { false, true }) {
        item.setChecked(marked);
        item.trigger();
        EXPECT_EQ(item.isChecked(), marked);
    }
    EXPECT_EQ(clicks.count(), 2);
}

// An error escaping a handler is shown with the title as caption and a full stop after the text.
TEST_F(Dispatch, errorInAHandlerIsShownAndTheProgramGoesOn)
{
    dialogs.expect({ ScriptedDialogs::Kind::ErrorBox, {}, {}, {} });
    bool after = false;
    dispatchEvent([] { throw std::runtime_error("Unable to write to Quintaro.Ini"); });
    after = true;
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "Quintaro");
    EXPECT_EQ(dialogs.asked()[0].text, "Unable to write to Quintaro.Ini.");
    EXPECT_TRUE(after);
}

// Flat and raised buttons look different, so a player sees when Spin can be pressed.
TEST(ToolbarButton, flatAndRaisedLooksDiffer)
{
    TToolbarButton97 button;
    button.setCaption(QStringLiteral("Spin Dice"));
    button.resize(63, 19);
    button.setFlat(true);
    const QImage flat = button.grab().toImage();
    button.setFlat(false);
    const QImage raised = button.grab().toImage();
    EXPECT_NE(flat, raised);
}

namespace {

// Acts on the modal dialog once the nested event loop has shown it.
void whenDialogOpens(std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

} // namespace

// The real question and box map their keys and close boxes: the question's Return and Y are Yes,
// Escape and N No and the close box neither; the box's Escape and close box are both Cancel.
TEST(RealDialogs, keysAndCloseBoxesGiveTheirAnswers)
{
    const auto question
        = [] { return MessageDlg(QStringLiteral("Are You Sure You Want To Exit")); };
    const auto box = [] {
        return MessageBoxA(nullptr, QStringLiteral("You Wish To End The Current Game!"),
            QStringLiteral("Confirm New Game"));
    };
    const auto returnKey = [](QWidget *d) { QTest::keyClick(d, Qt::Key_Return); };
    const auto escapeKey = [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); };
    // A letter reaches the dialog through the button that has the focus, as a player's does.
    const auto letter = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers](QWidget *d) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, key, modifiers);
        };
    };
    const auto closeBox = [](QWidget *d) { d->close(); };
    struct Row {
        const char *how;
        std::function<DialogAnswer()> ask;
        std::function<void(QWidget *)> act;
        DialogAnswer expected;
    };
    const Row rows[] = {
        { "question, Return", question, returnKey, DialogAnswer::Yes },
        { "question, Escape", question, escapeKey, DialogAnswer::No },
        { "question, close box", question, closeBox, DialogAnswer::None },
        { "question, Y", question, letter(Qt::Key_Y), DialogAnswer::Yes },
        { "question, Shift+N", question, letter(Qt::Key_N, Qt::ShiftModifier), DialogAnswer::No },
        { "box, Return", box, returnKey, DialogAnswer::Ok },
        { "box, Escape", box, escapeKey, DialogAnswer::Cancel },
        { "box, close box", box, closeBox, DialogAnswer::Cancel },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.how);
        whenDialogOpens(row.act);
        EXPECT_EQ(row.ask(), row.expected);
    }
}

// The real input box returns what was typed, or the default when cancelled or closed.
TEST(RealDialogs, inputBoxReturnsTheDefaultUnlessAccepted)
{
    whenDialogOpens([](QWidget *d) {
        QTest::keyClicks(d->focusWidget(), QStringLiteral("KLV"));
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(InputBox(QStringLiteral("High Score Table."), QStringLiteral("Initials"), QString()),
        "KLV");
    whenDialogOpens([](QWidget *d) { d->close(); });
    EXPECT_EQ(InputBox(QStringLiteral("High Score Table."), QStringLiteral("Initials"),
                  QStringLiteral("dflt")),
        "dflt");
}
