#include "game/coach.h"

#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "game/built_position_values.h"
#include "game/game_state.h"
#include "game/optimal_play.h"
#include "runtime/timer.h"
#include "ui/Unit1.h"
#include "ui/narrator.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QToolTip>

#include <algorithm>
#include <stdexcept>

namespace {

// What the held dice of one face are called, by face and by how many of them are held.
const char *const heldFaceNames[6][4] = {
    { QT_TRANSLATE_NOOP("TForm1", "the one"), QT_TRANSLATE_NOOP("TForm1", "the two ones"),
        QT_TRANSLATE_NOOP("TForm1", "the three ones"),
        QT_TRANSLATE_NOOP("TForm1", "the four ones") },
    { QT_TRANSLATE_NOOP("TForm1", "the two"), QT_TRANSLATE_NOOP("TForm1", "the two twos"),
        QT_TRANSLATE_NOOP("TForm1", "the three twos"),
        QT_TRANSLATE_NOOP("TForm1", "the four twos") },
    { QT_TRANSLATE_NOOP("TForm1", "the three"), QT_TRANSLATE_NOOP("TForm1", "the two threes"),
        QT_TRANSLATE_NOOP("TForm1", "the three threes"),
        QT_TRANSLATE_NOOP("TForm1", "the four threes") },
    { QT_TRANSLATE_NOOP("TForm1", "the four"), QT_TRANSLATE_NOOP("TForm1", "the two fours"),
        QT_TRANSLATE_NOOP("TForm1", "the three fours"),
        QT_TRANSLATE_NOOP("TForm1", "the four fours") },
    { QT_TRANSLATE_NOOP("TForm1", "the five"), QT_TRANSLATE_NOOP("TForm1", "the two fives"),
        QT_TRANSLATE_NOOP("TForm1", "the three fives"),
        QT_TRANSLATE_NOOP("TForm1", "the four fives") },
    { QT_TRANSLATE_NOOP("TForm1", "the six"), QT_TRANSLATE_NOOP("TForm1", "the two sixes"),
        QT_TRANSLATE_NOOP("TForm1", "the three sixes"),
        QT_TRANSLATE_NOOP("TForm1", "the four sixes") },
};

QString scoreText(double expected)
{
    return QLocale().toString(expected, 'f', 1);
}

// "the two fives and the six": the held dice by face, lowest first.
QString heldText(const Faces &faces, const std::array<bool, 5> &held)
{
    std::array<int, 6> count {};
    for (std::size_t die = 0; die < faces.size(); ++die) {
        if (held[die])
            ++count[std::size_t(faces[die] - 1)];
    }
    QStringList groups;
    for (std::size_t face = 0; face < count.size(); ++face) {
        if (count[face] > 0)
            groups << QCoreApplication::translate("TForm1", heldFaceNames[face][count[face] - 1]);
    }
    const QString last = groups.takeLast();
    return groups.isEmpty() ? last
                            : TForm1::tr("%1 and %2").arg(groups.join(QStringLiteral(", ")), last);
}

} // namespace

const PositionValues &builtValues()
{
    static const PositionValues values(builtPositionValues(), quintaroLevels);
    return values;
}

Position currentPosition()
{
    Position position;
    for (const CategoryRow &category : categories) {
        if (category.id != Quintaro && Game.Used[category.id])
            position.closed |= 1u << (category.id - Ones);
    }
    position.quintaroOpen = !Game.Used[Quintaro];
    position.quintaroValue = Game.QuintaroValue;
    return position;
}

double expectedFinalScore(int category, const Faces &faces)
{
    for (const Alternative &choice : alternativesFor(builtValues(), currentPosition(), faces, 0)) {
        if (choice.category == category)
            return Game.Score + choice.expected;
    }
    throw std::logic_error("the category is closed");
}

QString TForm1::AdviceText() const
{
    const Position position = currentPosition();
    if (Game.Turn < 1 || (position.closed == allOthersClosed && !position.quintaroOpen))
        return tr("No game to advise on");
    if (Timer1->isEnabled())
        return tr("The dice are still spinning");
    if (Game.Turn == 1) {
        return tr("Spin the dice: expected final score %1")
            .arg(scoreText(Game.Score + builtValues()(position)));
    }
    const Faces faces = ShownFaces();
    const Alternative best
        = alternativesFor(builtValues(), position, faces, std::max(0, 4 - Game.Turn)).front();
    const QString expected = scoreText(Game.Score + best.expected);
    if (!best.spin) {
        return tr("Choose %1 (%n points): expected final score %2", "", best.points)
            .arg(ScoreItem(best.category)->caption(), expected);
    }
    if (std::none_of(best.held.begin(), best.held.end(), [](bool held) { return held; }))
        return tr("Spin all five dice: expected final score %1").arg(expected);
    return tr("Hold %1 and spin: expected final score %2")
        .arg(heldText(faces, best.held), expected);
}

void TForm1::ShowAdvice()
{
    const QString advice = AdviceText();
    QToolTip::showText(Panel1->mapToGlobal(QPoint(Dice1->x(), Panel1->height())), advice, Panel1);
    // Readers hear the advice when it is asked for, and find it again on the dice area it lies by.
    narrator->adviceGiven(advice);
    Panel1->setAccessibleDescription(advice);
    QAccessibleEvent changed(Panel1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// Advice holds for the dice it was given on: a spin or a choice takes it off the screen, and off
// the dice area where a reader would find it again.
void TForm1::WithdrawAdvice()
{
    if (QToolTip::isVisible() && QToolTip::text() == Panel1->accessibleDescription())
        QToolTip::hideText();
    if (Panel1->accessibleDescription().isEmpty())
        return;
    Panel1->setAccessibleDescription(QString());
    QAccessibleEvent changed(Panel1, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
