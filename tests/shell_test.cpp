#include "game/game_state.h"
#include "runtime/application.h"
#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Shell = FormTest;

const QString exitQuestion = QStringLiteral("Are You Sure You Want To Exit The Game");

ScriptedDialogs::Answer answer(DialogAnswer given)
{
    return { ScriptedDialogs::Kind::MessageDialog, given, {}, {} };
}

// Whether the step, run inside the application's own event loop, ends that loop with code 0 as
// the program's exit would. It is the real loop, not a nested one: an exit ends every loop that
// runs and, until the application's loop returns, makes each one started later return at once.
bool endsTheEventLoop(const std::function<void()> &step)
{
    // Drops the fallback below when the step's own exit left it waiting.
    QObject scope;
    bool ended = true;
    QTimer::singleShot(0, &scope, [&] {
        step();
        QTimer::singleShot(0, &scope, [&] {
            ended = false;
            QCoreApplication::exit(1);
        });
    });
    return QApplication::exec() == 0 && ended;
}

} // namespace

// The first activation clears the initials and turns Spin and Score off, once only: showing
// the window again in the middle of a game leaves the game alone.
TEST_F(Shell, firstActivationPreparesTheWindowOnce)
{
    EXPECT_TRUE(form->name().isEmpty());
    EXPECT_FALSE(form->score->isEnabled());
    EXPECT_FALSE(spinAvailable());

    newGame();
    form->setName(QStringLiteral("KLV"));
    form->hide();
    form->show();
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(form->score->isEnabled());
    EXPECT_EQ(form->name(), "KLV");
}

// No to the exit question changes nothing; the game goes on as it was.
TEST_F(Shell, exitAnsweredNoLeavesTheGameAsItWas)
{
    newGame();
    spinAndSettle();
    dialogs.expect(answer(DialogAnswer::No));
    EXPECT_FALSE(endsTheEventLoop([this] { choose(form->filebutton, form->Exit1); }));

    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].caption, "Quintaro");
    EXPECT_EQ(dialogs.asked()[0].text, exitQuestion);
    EXPECT_EQ(dialogs.asked()[0].buttons, "Yes|No");
    EXPECT_TRUE(spinAvailable());
    EXPECT_TRUE(form->score->isEnabled());
    EXPECT_EQ(status(), "Spin again or Hold");
    EXPECT_TRUE(form->isVisible());
}

// Yes to the exit question ends the program at once, without the close question.
TEST_F(Shell, exitAnsweredYesEndsWithoutASecondQuestion)
{
    dialogs.expect(answer(DialogAnswer::Yes));
    EXPECT_TRUE(endsTheEventLoop([this] { choose(form->filebutton, form->Exit1); }));
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

// Closing the window asks first; only No keeps it open, the dialog's close box lets it close.
TEST_F(Shell, closingTheWindowAsksAndOnlyNoKeepsIt)
{
    struct Row {
        DialogAnswer given;
        bool staysOpen;
    };
    for (const Row row : { Row { DialogAnswer::No, true }, Row { DialogAnswer::None, false },
             Row { DialogAnswer::Yes, false } }) {
        SCOPED_TRACE(static_cast<int>(row.given));
        form->show();
        newGame();
        dialogs.clearAsked();
        dialogs.expect(answer(row.given));
        form->close();
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].text, exitQuestion);
        EXPECT_EQ(form->isVisible(), row.staysOpen);
        if (row.staysOpen) {
            EXPECT_TRUE(spinAvailable()) << "the game goes on";
        }
    }
}

// The drawn title bar's close button makes the same close request as the system's would.
TEST_F(Shell, titleBarCloseButtonRequestsClosing)
{
    dialogs.expect(answer(DialogAnswer::No));
    QTest::mouseClick(
        form->MarsCaption1, Qt::LeftButton, {}, form->MarsCaption1->closeRect().center());
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(form->isVisible());
}

// About opens in every state, and a spin in progress ends on time while it is open.
TEST_F(Shell, aboutOpensInEveryStateAndSpinsEndOnTime)
{
    dialogs.expect({ ScriptedDialogs::Kind::AboutBox, {}, {}, {} });
    click(form->about);

    newGame();
    click(form->spin);
    dialogs.expect({ ScriptedDialogs::Kind::AboutBox, {}, {}, [this] { clock.advance(1000); } });
    click(form->about);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_TRUE(dialogs.asked()[1].text.contains("Quintaro"));
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QUINTARO_VERSION));
    EXPECT_EQ(status(), "Spin again or Hold");
}

// Double-clicking the drawn title bar maximises the window and restores it, keeping the client
// area at its designed size.
TEST_F(Shell, titleBarDoubleClickMaximisesAndRestores)
{
    const QPoint middle(form->MarsCaption1->width() / 2, form->MarsCaption1->height() / 2);
    QTest::mouseDClick(form->MarsCaption1, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->clientArea()->size(), QSize(407, 129));
    QTest::mouseDClick(form->MarsCaption1, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(form->isMaximized());
}
