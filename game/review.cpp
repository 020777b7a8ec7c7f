/*
 * Records each decision of the game in play against the built position values and turns that
 * record into text for the review window. NoteSpin and NoteChoice feed the one static GameReview
 * as the player spins or chooses, and StartReview starts it anew for a new game. ShowReview
 * formats every decision, the played and best outlook per turn and a summary naming the costliest
 * decisions, sends them to the window and hands the summary to the narrator.
 */
#include "controls/menu.h"
#include "controls/rx_dice.h"
#include "game/categories.h"
#include "game/coach.h"
#include "game/game_review.h"
#include "game/game_state.h"
#include "runtime/timer.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"
#include "ui/review_view.h"

#include <QLocale>
#include <QPointer>
#include <QStringList>

#include <algorithm>

namespace {

// The decisions of the game in play, or of the one just ended, until the next one starts.
GameReview &review()
{
    // Built on first call and kept for the program's life, so currentReview always sees the same
    // record.
    static GameReview review;
    return review;
}

// How many of the costliest decisions the summary names.
constexpr std::size_t costliestNamed = 3;

QString pointsText(double points)
{
    // Two decimals in the user's locale: 3.5 shows as 3.50, or as 3,50 where a comma is the
    // decimal sign.
    return QLocale().toString(points, 'f', 2);
}

// The held faces as digits, lowest first: "3 6 6".
QString heldFacesText(const Faces &faces, const std::array<bool, 5> &held)
{
    QStringList shown;
    // Looping over faces first lists held dice lowest first wherever they sit: faces 6 3 6 1 2
    // with the first three held give "3 6 6".
    for (int face = 1; face <= 6; ++face) {
        for (std::size_t die = 0; die < faces.size(); ++die) {
            if (held[die] && faces[die] == face)
                shown << QString::number(face);
        }
    }
    return shown.join(QLatin1Char(' '));
}

QString facesText(const Faces &faces)
{
    return heldFacesText(faces, { true, true, true, true, true });
}

// "hold 3 6 6 and spin", "choose Sixes (12 points)".
QString moveText(const QStringList &captions, const Alternative &move, const Faces &faces)
{
    if (!move.spin) {
        // %n with move.points picks the plural form; captions must list categories in table order,
        // since it is indexed by category - Ones.
        return TForm1::tr("choose %1 (%n points)", "", move.points)
            .arg(captions.at(move.category - Ones));
    }
    if (std::none_of(move.held.begin(), move.held.end(), [](bool held) { return held; }))
        return TForm1::tr("spin all five");
    return TForm1::tr("hold %1 and spin").arg(heldFacesText(faces, move.held));
}

QString decisionText(const QStringList &captions, const Decision &decision)
{
    // Indexed by spinsLeft, so 0 spins left reads as after the third spin and 2 as after the
    // first.
    static const char *const afterSpin[] = { QT_TRANSLATE_NOOP("TForm1", "after the third spin"),
        QT_TRANSLATE_NOOP("TForm1", "after the second spin"),
        QT_TRANSLATE_NOOP("TForm1", "after the first spin") };
    const QString when
        = TForm1::tr("Turn %1, %2, showing %3")
              .arg(QString::number(decision.turn), TForm1::tr(afterSpin[decision.spinsLeft]),
                  facesText(decision.faces));
    const QString taken = moveText(captions, decision.taken, decision.faces);
    // A cost of exactly zero marks the move taken as the best one.
    if (decision.cost() == 0)
        return TForm1::tr("%1: %2, the best move").arg(when, taken);
    return TForm1::tr("%1: %2; best: %3; cost %4 points")
        .arg(when, taken, moveText(captions, decision.best, decision.faces),
            pointsText(decision.cost()));
}

QString summaryText(const GameReview &review)
{
    const std::vector<Decision> &decisions = review.decisions();
    if (decisions.empty())
        return TForm1::tr("No decisions to review yet");
    const QString all
        = TForm1::tr("%n decisions, costing %1 expected points in all.", "", int(decisions.size()))
              .arg(pointsText(review.totalCost()));
    // An empty list here is read as every decision having been the best move.
    const std::vector<Decision> costliest = review.costliest(costliestNamed);
    if (costliest.empty())
        return all + QLatin1Char(' ') + TForm1::tr("Every one was the best move.");
    QStringList named;
    for (const Decision &decision : costliest) {
        named << TForm1::tr("turn %1 (%2)")
                     .arg(QString::number(decision.turn), pointsText(decision.cost()));
    }
    return all + QLatin1Char(' ')
        + TForm1::tr("Costliest: %1.").arg(named.join(QStringLiteral(", ")));
}

} // namespace

const GameReview &currentReview()
{
    return review();
}

void TForm1::StartReview()
{
    review().start(builtValues());
}

void TForm1::NoteSpin()
{
    // The first spin of a turn is no decision; one pressed while the dice turn is on no faces.
    if (Game.Turn < 2 || Game.Turn > 3 || DiceTurning())
        return;
    // 4 - Game.Turn is the spins still left: 2 at Turn 2, 1 at Turn 3.
    review().spun(builtValues(), currentPosition(), ShownFaces(), heldDice(), 4 - Game.Turn);
}

void TForm1::NoteChoice(int category)
{
    const Position position = currentPosition();
    // Nothing is noted before the first spin, or when no category is left open to choose.
    if (Game.Turn < 2 || (position.closed == allOthersClosed && !position.quintaroOpen))
        return;
    // std::max keeps spinsLeft at 0 once Game.Turn passes 4.
    review().chose(
        builtValues(), position, Game.Score, ShownFaces(), category, std::max(0, 4 - Game.Turn));
}

void TForm1::ShowReview()
{
    // QPointer turns null if the window is destroyed, so a new one is built then; otherwise the
    // same window is refilled and raised.
    static QPointer<TReviewWindow> window;
    if (!window)
        window = new TReviewWindow(this);
    QStringList captions;
    // Captions in category table order, matching how moveText indexes them.
    for (const CategoryRow &category : categories)
        captions << ScoreItem(category.id)->caption();
    QStringList lines;
    for (const Decision &decision : review().decisions())
        lines << decisionText(captions, decision);
    std::vector<double> played;
    std::vector<double> best;
    for (const TurnOutlook &turn : review().outlook()) {
        played.push_back(turn.played);
        best.push_back(turn.best);
    }
    const QString summary = summaryText(review());
    window->setReview(summary, lines, std::move(played), std::move(best));
    window->show();
    window->raise();
    // The narrator is given the same summary the window shows.
    narrator->reviewShown(summary);
}
