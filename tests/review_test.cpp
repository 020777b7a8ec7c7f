// The review of a game through the real window: each decision's cost against a brute force of
// the test's own, and a game played as the solver advises costing nothing.
#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "controls/toolbar.h"
#include "game/coach.h"
#include "game/game_review.h"
#include "game/game_state.h"
#include "highscores/high_scores.h"
#include "highscores/ranking.h"
#include "runtime/random.h"
#include "tests/brute_force_play.h"
#include "tests/form_fixture.h"
#include "ui/review_view.h"

#include <QApplication>
#include <QImage>
#include <QTest>

namespace {

class Review : public FormTest {
protected:
    TMenuItem *item(int category) const
    {
        return static_cast<TMenuItem *>(form->PopupScore->actions().at(category - 1));
    }

    void holdOnly(const std::array<bool, 5> &held)
    {
        for (int n = 1; n <= 5; ++n) {
            if (Game.Held[n] != held[std::size_t(n - 1)])
                click(diceOf(*form)[std::size_t(n - 1)]);
        }
    }

    // Chooses the category; the game's end, if it comes, is answered with No to playing again.
    void chooseEnding(int category, bool ends)
    {
        if (ends) {
            const int finalScore = Game.Score + pointsFor(category, facesOf(), Game.QuintaroValue);
            if (findPlace(HighScores.HighScore, finalScore) != 0) {
                dialogs.expect({ ScriptedDialogs::Kind::InputBox, DialogAnswer::Ok,
                    QStringLiteral("BOT"), {} });
            }
            dialogs.expect({ ScriptedDialogs::Kind::MessageDialog, DialogAnswer::No, {}, {} });
        }
        item(category)->trigger();
        ASSERT_TRUE(dialogs.scriptDone());
    }

    Faces facesOf() const
    {
        Faces faces {};
        for (std::size_t n = 0; n < 5; ++n)
            faces[n] = diceOf(*form)[n]->value();
        return faces;
    }

    Alternative adviceNow() const
    {
        return alternativesFor(
            builtValues(), currentPosition(), facesOf(), std::max(0, 4 - Game.Turn))
            .front();
    }

    bool endsTheGame(int category) const
    {
        const Position position = currentPosition();
        if (category == Quintaro)
            return position.closed == allOthersClosed && !isQuintaro(facesOf());
        return (position.closed | 1u << (category - 1)) == allOthersClosed
            && !position.quintaroOpen;
    }

    TReviewWindow *reviewWindow() const { return form->findChild<TReviewWindow *>(); }
};

} // namespace

// A game of Sixes and Chance with three mistakes: a two held for nothing, Chance chosen with a
// spin left that would have raised it, four sixes spun away. Each decision costs what the brute
// force works out, the total is their sum, and the costliest come first; R shows it all in a
// window of its own, leaving the game's window as it was.
TEST_F(Review, scriptedMistakesCostWhatTheBruteForceWorksOut)
{
    newGame();
    Game.Used.fill(true);
    Game.Used[Sixes] = false;
    Game.Used[Chance] = false;
    struct Step {
        Faces faces;
        std::array<bool, 5> held;
        int choice;
    };
    // After each spin: the faces it shows, then what is held for the next spin or the choice.
    const std::vector<std::vector<Step>> turns {
        { { { 6, 6, 2, 3, 1 }, { false, false, true, false, false }, 0 },
            { { 5, 6, 2, 6, 6 }, { true, true, true, true, true }, Chance } },
        { { { 6, 6, 6, 6, 1 }, {}, 0 }, { { 1, 2, 3, 4, 5 }, {}, 0 },
            { { 6, 6, 6, 1, 1 }, {}, Sixes } },
    };
    BruteForce brute;
    std::vector<double> costs;
    unsigned closed = allClosedBut({ Sixes, Chance });
    for (std::size_t turn = 0; turn < turns.size(); ++turn) {
        int spinsLeft = 2;
        for (const Step &step : turns[turn]) {
            spinAndSettle();
            setFaces(step.faces);
            holdOnly(step.held);
            const double best = brute.turn(closed, 0, step.faces, spinsLeft);
            if (step.choice != 0) {
                costs.push_back(best - brute.choose(closed, 0, step.faces, step.choice));
                chooseEnding(step.choice, turn + 1 == turns.size());
                closed |= 1u << (step.choice - 1);
                break;
            }
            costs.push_back(
                best - brute.spin(closed, 0, step.faces, heldBits(step.held), spinsLeft));
            --spinsLeft;
        }
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(costs[0], 0.1) << "the two held for nothing";
    EXPECT_GT(costs[1], 0.1) << "Chance with a spin left";
    EXPECT_GT(costs[2], 0.1) << "four sixes spun away";
    EXPECT_NEAR(costs[3], 0, 1e-9) << "with no six, spinning all five is best";
    EXPECT_NEAR(costs[4], 0, 1e-9) << "Sixes is the only choice";

    const GameReview &review = currentReview();
    ASSERT_EQ(review.decisions().size(), costs.size());
    double total = 0;
    for (std::size_t n = 0; n < costs.size(); ++n) {
        EXPECT_NEAR(review.decisions()[n].cost(), costs[n], 1e-9) << "decision " << n;
        EXPECT_EQ(review.decisions()[n].turn, n < 2 ? 1 : 2);
        total += costs[n];
    }
    EXPECT_NEAR(review.totalCost(), total, 1e-9);
    const std::vector<Decision> costliest = review.costliest(3);
    ASSERT_EQ(costliest.size(), 3u);
    EXPECT_TRUE(std::is_sorted(costliest.begin(), costliest.end(),
        [](const Decision &a, const Decision &b) { return a.cost() > b.cost(); }));
    EXPECT_NEAR(costliest[0].cost(), std::max({ costs[0], costs[1], costs[2] }), 1e-9);
    // Three turn starts: the game's, and after each choice; the best line gives the costs back.
    ASSERT_EQ(review.outlook().size(), 3u);
    EXPECT_NEAR(review.outlook().back().played, 25 + 18, 1e-9);
    EXPECT_NEAR(review.outlook().back().best - review.outlook().back().played, total, 1e-9);

    EXPECT_EQ(reviewWindow(), nullptr) << "nothing is shown unasked";
    const QImage look = form->grab().toImage();
    QTest::keyClick(form->windowHandle(), Qt::Key_R);
    QApplication::processEvents();
    TReviewWindow *window = reviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isActiveWindow()) << "a reader can go through the list at once";
    EXPECT_TRUE(window->summary().startsWith(QStringLiteral("5 decisions, costing ")))
        << window->summary().toStdString();
    EXPECT_TRUE(window->summary().contains(QStringLiteral("Costliest: turn ")));
    const QStringList lines = window->decisions();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].section(QStringLiteral("; best"), 0, 0),
        "Turn 1, after the first spin, showing 1 2 3 6 6: hold 2 and spin");
    EXPECT_TRUE(lines[1].contains("choose Chance (25 points); best: hold "))
        << lines[1].toStdString();
    EXPECT_EQ(lines[4],
        "Turn 2, after the third spin, showing 1 1 6 6 6: choose Sixes (18 points), "
        "the best move");
    // Closed again, the review leaves the game's window as it found it.
    window->close();
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(form->grab().toImage(), look) << "the game's window changed";
}

// Whole games played as the solver advises, with dice drawn from a seeded generator: no decision
// costs anything, and the line as played is best play's throughout.
TEST_F(Review, aGameThatFollowsTheAdviceCostsNothing)
{
    RandSeed(27);
    for (int game = 0; game < 3; ++game) {
        newGame();
        while (form->score->isEnabled() && !HasFatalFailure()) {
            spinAndSettle();
            Alternative best = adviceNow();
            while (best.spin) {
                holdOnly(best.held);
                spinAndSettle();
                best = adviceNow();
            }
            if (Game.Turn < 4)
                holdOnly({ true, true, true, true, true });
            chooseEnding(best.category, endsTheGame(best.category));
        }
        ASSERT_FALSE(HasFatalFailure());
        const GameReview &review = currentReview();
        EXPECT_GT(review.decisions().size(), 13u);
        EXPECT_EQ(review.totalCost(), 0);
        EXPECT_TRUE(review.costliest(3).empty());
        for (const TurnOutlook &turn : review.outlook())
            EXPECT_EQ(turn.best, turn.played);
        QTest::keyClick(form->windowHandle(), Qt::Key_R);
        ASSERT_NE(reviewWindow(), nullptr);
        EXPECT_TRUE(
            reviewWindow()->summary().endsWith(QStringLiteral("Every one was the best move.")));
    }
}
