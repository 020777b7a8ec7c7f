#include "platform/dialogs.h"
#include "platform/event_dispatch.h"
#include "platform/mars_caption.h"
#include "platform/menu.h"
#include "platform/rx_dice.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "tests/manual_clock.h"
#include "tests/scripted_dialogs.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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

// A tick never shows the same face twice running: r + 1, or r (2 for r = 0) when that repeats.
TEST(DieFace, nextFaceAlwaysDiffersFromTheShownFace)
{
    struct Row {
        int shown, r, next;
    };
    for (const Row row : { Row { 1, 0, 2 }, Row { 3, 0, 1 }, Row { 3, 2, 2 }, Row { 6, 5, 5 },
             Row { 2, 1, 1 }, Row { 6, 0, 1 }, Row { 4, 5, 6 } })
        EXPECT_EQ(NextDieFace(row.shown, row.r), row.next) << row.shown << "," << row.r;
    for (int shown = 1; shown <= 6; ++shown) {
        for (int r = 0; r <= 5; ++r) {
            const int next = NextDieFace(shown, r);
            EXPECT_NE(next, shown);
            EXPECT_TRUE(next >= 1 && next <= 6);
        }
    }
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
    EXPECT_EQ(timer.interval(), 1000);
    timer.setEnabled(true);
    clock.advance(600);
    timer.setEnabled(true);
    clock.advance(400);
    EXPECT_EQ(fired.count(), 1);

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

// The real question and box map their keys and close boxes: the question's Return is Yes,
// Escape No and the close box neither; the box's Escape and close box are both Cancel.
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
