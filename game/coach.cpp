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

// Counts in words, so that a count is never read as a face, which is always a digit. "one" is
// only ever said as "one of the ... dice".
const char *const countWords[6] = { "", QT_TRANSLATE_NOOP("TForm1", "one"),
    QT_TRANSLATE_NOOP("TForm1", "two"), QT_TRANSLATE_NOOP("TForm1", "three"),
    QT_TRANSLATE_NOOP("TForm1", "four"), QT_TRANSLATE_NOOP("TForm1", "five") };

QString countWord(int count)
{
    return QCoreApplication::translate("TForm1", countWords[count]);
}

QString scoreText(double expected)
{
    return QLocale().toString(expected, 'f', 1);
}

// How many dice show each face, how many of them are held, and how many the advice holds.
struct DiceOfFace {
    int shown = 0;
    int held = 0;
    int advised = 0;
};

std::array<DiceOfFace, 6> diceByFace(
    const Faces &faces, const std::array<bool, 5> &held, const std::array<bool, 5> &advised)
{
    std::array<DiceOfFace, 6> dice {};
    for (std::size_t die = 0; die < faces.size(); ++die) {
        DiceOfFace &face = dice[std::size_t(faces[die] - 1)];
        ++face.shown;
        face.held += held[die];
        face.advised += advised[die];
    }
    return dice;
}

// count of the among dice showing face; other says that more dice show the face than these.
// "the die showing 5", "the two held dice showing 6", "one of the other three dice showing 2".
QString diceText(int count, int among, int face, bool other, bool held)
{
    const QString shown = QString::number(face);
    if (count == among && count == 1) {
        return other ? (held ? TForm1::tr("the held die showing %1").arg(shown)
                             : TForm1::tr("the other die showing %1").arg(shown))
                     : TForm1::tr("the die showing %1").arg(shown);
    }
    if (count == among) {
        return (other ? (held ? TForm1::tr("the %1 held dice showing %2")
                              : TForm1::tr("the other %1 dice showing %2"))
                      : TForm1::tr("the %1 dice showing %2"))
            .arg(countWord(count), shown);
    }
    return (other ? (held ? TForm1::tr("%1 of the %2 held dice showing %3")
                          : TForm1::tr("%1 of the other %2 dice showing %3"))
                  : TForm1::tr("%1 of the %2 dice showing %3"))
        .arg(countWord(count), countWord(among), shown);
}

QString listText(QStringList groups)
{
    const QString last = groups.takeLast();
    return groups.isEmpty() ? last
                            : TForm1::tr("%1 and %2").arg(groups.join(QStringLiteral(", ")), last);
}

// From the dice held now to the hold advised, which to release and which to hold, lowest face
// first; released dice are held ones, newly held ones are not, so "other" and "held" are said
// only where dice of the same face lie on the other side.
QString holdChangeText(const Faces &faces, const std::array<bool, 5> &held,
    const std::array<bool, 5> &advised, const QString &expected)
{
    QStringList release;
    QStringList hold;
    const std::array<DiceOfFace, 6> dice = diceByFace(faces, held, advised);
    for (int face = 1; face <= 6; ++face) {
        const DiceOfFace &d = dice[std::size_t(face - 1)];
        const int free = d.shown - d.held;
        if (d.advised < d.held)
            release << diceText(d.held - d.advised, d.held, face, free > 0, true);
        else if (d.advised > d.held)
            hold << diceText(d.advised - d.held, free, face, d.held > 0, false);
    }
    if (release.isEmpty() && hold.isEmpty()) {
        return std::any_of(held.begin(), held.end(), [](bool h) { return h; })
            ? TForm1::tr("Keep the held dice and spin: expected final score %1").arg(expected)
            : TForm1::tr("Spin all five dice: expected final score %1").arg(expected);
    }
    if (hold.isEmpty())
        return TForm1::tr("Release %1 and spin: expected final score %2")
            .arg(listText(release), expected);
    if (release.isEmpty())
        return TForm1::tr("Hold %1 and spin: expected final score %2")
            .arg(listText(hold), expected);
    return TForm1::tr("Release %1, hold %2 and spin: expected final score %3")
        .arg(listText(release), listText(hold), expected);
}

} // namespace

std::array<bool, 5> heldDice()
{
    std::array<bool, 5> held {};
    for (int n = 1; n <= 5; ++n)
        held[std::size_t(n - 1)] = Game.Held[n];
    return held;
}

// Each die turns once more after the spin timer has stopped the spin.
bool TForm1::DiceTurning() const
{
    bool turning = Timer1->isEnabled();
    for (int n = 1; n <= 5; ++n)
        turning = turning || Die(n)->isTicking();
    return turning;
}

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

int digitsToTellApart(std::vector<double> values)
{
    constexpr int mostDigits = 6;
    std::sort(values.begin(), values.end());
    int digits = 1;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] - values[i - 1] < 1e-6)
            continue;
        while (digits < mostDigits
            && QString::number(values[i], 'f', digits)
                == QString::number(values[i - 1], 'f', digits))
            ++digits;
    }
    return digits;
}

QString TForm1::AdviceText() const
{
    const Position position = currentPosition();
    if (Game.Turn < 1 || (position.closed == allOthersClosed && !position.quintaroOpen))
        return tr("No game to advise on");
    if (DiceTurning())
        return tr("The dice are still spinning");
    if (Game.Turn == 1) {
        return tr("Spin the dice: expected final score %1")
            .arg(scoreText(Game.Score + builtValues()(position)));
    }
    const Faces faces = ShownFaces();
    const std::array<bool, 5> held = heldDice();
    const int spinsLeft = std::max(0, 4 - Game.Turn);
    const Alternative best = alternativesFor(builtValues(), position, faces, spinsLeft).front();
    const QString expected = scoreText(Game.Score + best.expected);
    if (best.spin)
        return holdChangeText(faces, held, best.held, expected);
    // Before the third spin a score can be chosen only with all five dice held.
    const bool allHeld = std::all_of(held.begin(), held.end(), [](bool h) { return h; });
    const QString caption = ScoreItem(best.category)->caption();
    if (spinsLeft > 0 && !allHeld) {
        return tr("Hold all five and choose %1 (%n points): expected final score %2", "",
            best.points)
            .arg(caption, expected);
    }
    return tr("Choose %1 (%n points): expected final score %2", "", best.points)
        .arg(caption, expected);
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
