#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "controls/toolbar.h"
#include "game/game_state.h"
#include "tests/form_fixture.h"
#include "ui/narrator.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The real window, with what it gives a screen reader to say kept.
class Narration : public FormTest {
protected:
    Narration() { listen(); }

    void listen()
    {
        QObject::connect(form->narrator, &Narrator::spoken,
            [this](const QString &utterance) { m_heard.append(utterance); });
    }

    // What was said since the last call, once the events handled so far are done with; one
    // utterance from the next by " | ".
    std::string said()
    {
        QApplication::processEvents();
        return std::exchange(m_heard, {}).join(" | ").toStdString();
    }

    // The faces in words as the dice show them, each with its hold, in the dice's order.
    std::string faces() const
    {
        static const char *const words[] = { "one", "two", "three", "four", "five", "six" };
        QStringList parts;
        for (int n = 1; n <= 5; ++n) {
            const QString word = words[diceOf(*form)[n - 1]->value() - 1];
            parts << (Game.Held[n] ? word + " held" : word);
        }
        return parts.join(", ").toStdString();
    }

private:
    QStringList m_heard;
};

} // namespace

// While the dice turn only "Spinning" is said; the faces wait until the last die rests, and then
// lead what the spin brought, the held die among them.
TEST_F(Narration, facesAreSaidOnceTheLastDieRestsAndLeadTheSpinsNews)
{
    newGame();
    EXPECT_EQ(said(), "File menu. | Score 0. Turn 1. Status: Spin the dice.");
    spinAndSettle();
    said();
    click(form->Dice2);
    said();

    click(form->spin);
    EXPECT_EQ(said(), "Status: Spinning.");
    // Each die's last turn after the timer always changes its face, so faces said any sooner
    // would not be these, or would come apart from the turn and the status.
    clock.advance(1000 + 40);
    EXPECT_EQ(said(), faces() + ". Turn 3. Status: Spin again or Hold.");
    EXPECT_TRUE(std::regex_match(faces(), std::regex("\\w+, \\w+ held(, \\w+){3}"))) << faces();
}

// Each event of the game is said at once, with only the status values that are news.
TEST_F(Narration, eachEventIsSaidWithTheStatusValuesItChanged)
{
    newGame();
    spinAndSettle();
    said();

    click(form->Dice3);
    EXPECT_EQ(said(), "Die 3 held.") << "the status is unchanged, so not said";
    click(form->Dice3);
    EXPECT_EQ(said(), "Die 3 released.");

    setFaces({ 1, 1, 2, 3, 4 });
    holdAll();
    EXPECT_EQ(said(),
        "Die 1 held. Die 2 held. Die 3 held. Die 4 held. Die 5 held. "
        "Turn 0. Status: Select a Score.");
    choose(form->score, form->Ones1);
    EXPECT_EQ(said(),
        "Score menu. | Ones: 2 points. Score 2. Turn 1. "
        "Status: Spin the dice.");

    choose(form->score, form->Twos1);
    EXPECT_EQ(said(),
        "Score menu. Nothing to score yet: spin three times, or hold all five dice. | "
        "Score menu closed, nothing chosen.");
}

// The end of the game is said with the last points and the final score.
TEST_F(Narration, theEndOfTheGameIsSaidWithTheFinalScore)
{
    dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
    endGameWithScore(100);
    // The answer to the question after it comes at once here, so its news follows in the same
    // utterance; in the game the question's own event loop says it first.
    const std::string all = said();
    const std::string last = all.substr(all.rfind(" | ") + 3);
    EXPECT_EQ(last.rfind("Quintaro: 0 points. Score 100. Game over. Final score 100. ", 0), 0u)
        << all;
}

// A key that changes nothing says why, and leaves the game as it was.
TEST_F(Narration, aKeyThatChangesNothingSaysWhy)
{
    struct Row {
        const char *state;
        std::function<void()> reach;
        Qt::Key key;
        std::string why;
    };
    const std::string noGame = "No game: choose New Game in the File menu.";
    const std::vector<Row> rows {
        { "no game", [] {}, Qt::Key_Space, noGame },
        { "no game", [] {}, Qt::Key_Return, noGame },
        { "no game", [] {}, Qt::Key_3, noGame },
        { "no game", [] {}, Qt::Key_Tab, noGame },
        { "before the first spin", [this] { newGame(); }, Qt::Key_2,
            "Nothing to hold before the first spin: spin the dice." },
        { "while the dice spin",
            [this] {
                newGame();
                click(form->spin);
            },
            Qt::Key_Space, "The dice are still spinning." },
        { "after the third spin",
            [this] {
                newGame();
                for (int spin = 0; spin < 3; ++spin)
                    spinAndSettle();
            },
            Qt::Key_Space, "No spins left: choose a score in the Score menu." },
        { "with all five held",
            [this] {
                newGame();
                spinAndSettle();
                holdAll();
            },
            Qt::Key_Return, "All five dice are held: choose a score, or release a die." },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        restart();
        listen();
        row.reach();
        said();
        const auto before = std::make_tuple(Game.Turn, Game.Score, status(), turnPanel());
        QTest::keyClick(form->windowHandle(), row.key);
        EXPECT_EQ(said(), row.why);
        EXPECT_EQ(std::make_tuple(Game.Turn, Game.Score, status(), turnPanel()), before);
    }
}

// In the Score menu a key that changes nothing says why: an arrow with nowhere else to go, and
// Escape with nothing selected; the advice key gives the advice there as at the table.
TEST_F(Narration, aMenuKeyThatChangesNothingSaysWhy)
{
    struct Row {
        const char *state;
        std::function<void()> reach;
        std::vector<Qt::Key> keys;
        std::string why;
    };
    const std::vector<Row> rows {
        { "nothing to score", [this] { newGame(); }, { Qt::Key_Down },
            "Nothing to score yet: spin three times, or hold all five dice\\." },
        { "one category left",
            [this] {
                newGame();
                for (int category = Ones; category < Quintaro; ++category)
                    Game.Used[category] = true;
                spinAndSettle();
                holdAll();
            },
            { Qt::Key_Down, Qt::Key_Up }, "Quintaro is the only category left to choose\\." },
        { "nothing selected", [this] { newGame(); }, { Qt::Key_Escape },
            "Score menu closed, nothing chosen\\." },
        { "advice asked for",
            [this] {
                newGame();
                spinAndSettle();
            },
            { Qt::Key_H }, "[A-Z][^|]*: expected final score \\d+\\.\\d\\." },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.state);
        restart();
        listen();
        row.reach();
        form->PopupScore->popup(QPoint(0, 0));
        said();
        const auto before = std::make_tuple(Game.Turn, Game.Score, status(), turnPanel());
        for (const Qt::Key key : row.keys)
            QTest::keyClick(form->PopupScore, key);
        const std::string heard = said();
        EXPECT_TRUE(std::regex_match(heard, std::regex(row.why))) << heard;
        EXPECT_EQ(std::make_tuple(Game.Turn, Game.Score, status(), turnPanel()), before);
        form->PopupScore->hide();
    }
}
