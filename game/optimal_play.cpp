#include "game/optimal_play.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr int faceCount = 6;
constexpr int otherCategories = Quintaro - Ones;
constexpr int maskCount = 1 << otherCategories;
// Every multiset of at most five dice: C(11, 5).
constexpr int handCount = 462;
// More than a last level that leads to itself ever needs to settle.
constexpr int fixedPointRounds = 100;

unsigned bitOf(int category)
{
    return 1u << (category - Ones);
}

// A multiset of up to five faces, and its neighbours with one die more or one die fewer.
struct Hand {
    std::array<int, faceCount> count {};
    int size = 0;
    std::array<int, faceCount> more {};
    std::array<int, faceCount> fewer {};
    // For five dice: the faces in ascending order, what each category but Quintaro gives for
    // them, and whether they are five of a kind.
    Faces faces {};
    std::array<int, otherCategories> points {};
    bool quintaro = false;
};

int keyOf(const std::array<int, faceCount> &count)
{
    int key = 0;
    for (int face = faceCount - 1; face >= 0; --face)
        key = key * faceCount + count[std::size_t(face)];
    return key;
}

// The hands ordered by size, so that the empty hand comes first and every five-dice one last.
class Hands {
public:
    static const Hands &all()
    {
        static const Hands hands;
        return hands;
    }

    const Hand &operator[](int index) const { return m_hands[std::size_t(index)]; }
    int indexOf(const std::array<int, faceCount> &count) const
    {
        return m_index[std::size_t(keyOf(count))];
    }
    static int size() { return handCount; }

private:
    Hands()
    {
        std::array<int, faceCount> count {};
        collect(0, 0, count);
        std::stable_sort(m_hands.begin(), m_hands.end(),
            [](const Hand &a, const Hand &b) { return a.size < b.size; });
        if (m_hands.size() != handCount)
            throw std::logic_error("the hands of five dice are miscounted");
        m_index.assign(std::size_t(keyOf({ 5, 5, 5, 5, 5, 5 })) + 1, -1);
        for (int i = 0; i < handCount; ++i)
            m_index[std::size_t(keyOf(m_hands[std::size_t(i)].count))] = i;
        for (Hand &hand : m_hands)
            link(hand);
    }

    void collect(int face, int size, std::array<int, faceCount> &count)
    {
        if (face == faceCount) {
            Hand hand;
            hand.count = count;
            hand.size = size;
            m_hands.push_back(hand);
            return;
        }
        for (int n = 0; size + n <= 5; ++n) {
            count[std::size_t(face)] = n;
            collect(face + 1, size + n, count);
        }
        count[std::size_t(face)] = 0;
    }

    void link(Hand &hand) const
    {
        for (std::size_t face = 0; face < faceCount; ++face) {
            std::array<int, faceCount> other = hand.count;
            ++other[face];
            hand.more[face] = hand.size < 5 ? indexOf(other) : -1;
            other[face] -= 2;
            hand.fewer[face] = other[face] >= 0 ? indexOf(other) : -1;
        }
        if (hand.size != 5)
            return;
        std::size_t die = 0;
        for (std::size_t face = 0; face < faceCount; ++face) {
            for (int n = 0; n < hand.count[face]; ++n)
                hand.faces[die++] = int(face) + 1;
        }
        for (int category = Ones; category < Quintaro; ++category)
            hand.points[std::size_t(category - Ones)] = pointsFor(category, hand.faces, 0);
        hand.quintaro = isQuintaro(hand.faces);
    }

    std::vector<Hand> m_hands;
    std::vector<int> m_index;
};

using HandValues = std::array<double, handCount>;

// What the game is worth after each choice this turn could end with.
struct Outlook {
    unsigned closed = 0;
    bool quintaroOpen = false;
    int quintaroValue = 0;
    std::array<double, otherCategories> afterChoosing {};
    double afterQuintaro = 0;
    double afterClosingQuintaro = 0;
};

// value(closed, level) gives the expected points still to come between turns.
template <typename Value>
Outlook outlookOf(const Value &value, unsigned closed, int level, int levels, int quintaroValue)
{
    Outlook outlook;
    outlook.closed = closed;
    outlook.quintaroOpen = level > 0;
    outlook.quintaroValue = quintaroValue;
    for (int category = Ones; category < Quintaro; ++category) {
        if (!(closed & bitOf(category)))
            outlook.afterChoosing[std::size_t(category - Ones)]
                = value(closed | bitOf(category), level);
    }
    if (outlook.quintaroOpen) {
        outlook.afterQuintaro = value(closed, std::min(level + 1, levels));
        outlook.afterClosingQuintaro = value(closed, 0);
    }
    return outlook;
}

// The best category for each five-dice hand, given what Quintaro pays for each hand.
void chooseNow(const Outlook &outlook, const std::vector<int> &quintaroPoints, HandValues &best)
{
    const Hands &hands = Hands::all();
    for (int i = 0; i < handCount; ++i) {
        const Hand &hand = hands[i];
        if (hand.size != 5)
            continue;
        double value = -std::numeric_limits<double>::infinity();
        for (int c = 0; c < otherCategories; ++c) {
            if (!(outlook.closed & (1u << c)))
                value = std::max(
                    value, hand.points[std::size_t(c)] + outlook.afterChoosing[std::size_t(c)]);
        }
        if (outlook.quintaroOpen) {
            value = std::max(value,
                hand.quintaro ? quintaroPoints[std::size_t(i)] + outlook.afterQuintaro
                              : outlook.afterClosingQuintaro);
        }
        best[std::size_t(i)] = value;
    }
}

// From values of five-dice hands, the value of keeping each smaller hand and spinning the rest:
// spinning n dice is spinning one die n times.
HandValues spinOnce(const HandValues &afterSpin)
{
    const Hands &hands = Hands::all();
    HandValues kept = afterSpin;
    for (int i = handCount - 1; i >= 0; --i) {
        const Hand &hand = hands[i];
        if (hand.size == 5)
            continue;
        double sum = 0;
        for (int next : hand.more)
            sum += kept[std::size_t(next)];
        kept[std::size_t(i)] = sum / faceCount;
    }
    return kept;
}

// For each five-dice hand, the best of keeping any part of it (all of it: choosing now).
HandValues bestKeep(const HandValues &kept)
{
    const Hands &hands = Hands::all();
    HandValues best = kept;
    for (int i = 0; i < handCount; ++i) {
        for (int smaller : hands[i].fewer) {
            if (smaller >= 0)
                best[std::size_t(i)] = std::max(best[std::size_t(i)], best[std::size_t(smaller)]);
        }
    }
    return best;
}

// The value of keeping each hand and spinning the rest with spinsLeft - 1 spins after this one.
HandValues keepValues(const HandValues &choose, int spinsLeft)
{
    HandValues kept = spinOnce(choose);
    for (int spin = 1; spin < spinsLeft; ++spin)
        kept = spinOnce(bestKeep(kept));
    return kept;
}

std::vector<int> quintaroPointsAt(int quintaroValue)
{
    const Hands &hands = Hands::all();
    std::vector<int> points(handCount, 0);
    for (int i = 0; i < handCount; ++i) {
        if (hands[i].size == 5)
            points[std::size_t(i)] = pointsFor(Quintaro, hands[i].faces, quintaroValue);
    }
    return points;
}

int quintaroValueAt(int level)
{
    int value = firstQuintaroValue;
    for (int l = 1; l < level; ++l)
        value = nextQuintaroValue(value);
    return value;
}

std::array<int, faceCount> countOf(const Faces &faces)
{
    std::array<int, faceCount> count {};
    for (int face : faces) {
        if (face < 1 || face > faceCount)
            throw std::out_of_range("face " + std::to_string(face) + " out of range 1..6");
        ++count[std::size_t(face - 1)];
    }
    return count;
}

// The dice to hold so that the held faces are the multiset kept, leftmost first.
std::array<bool, 5> diceHolding(const Faces &faces, std::array<int, faceCount> kept)
{
    std::array<bool, 5> held {};
    for (std::size_t die = 0; die < faces.size(); ++die) {
        int &left = kept[std::size_t(faces[die] - 1)];
        if (left > 0) {
            held[die] = true;
            --left;
        }
    }
    return held;
}

void addSpins(const HandValues &kept, const Faces &faces, std::vector<Alternative> &alternatives)
{
    const Hands &hands = Hands::all();
    const std::array<int, faceCount> shown = countOf(faces);
    for (int i = 0; i < handCount; ++i) {
        const Hand &hand = hands[i];
        bool within = hand.size < 5;
        for (std::size_t face = 0; face < faceCount && within; ++face)
            within = hand.count[face] <= shown[face];
        if (!within)
            continue;
        Alternative spin;
        spin.spin = true;
        spin.held = diceHolding(faces, hand.count);
        spin.expected = kept[std::size_t(i)];
        alternatives.push_back(spin);
    }
}

void addChoices(const Outlook &outlook, const Faces &faces, std::vector<Alternative> &alternatives)
{
    for (int category = Ones; category <= Quintaro; ++category) {
        const bool open
            = category == Quintaro ? outlook.quintaroOpen : !(outlook.closed & bitOf(category));
        if (!open)
            continue;
        Alternative choice;
        choice.category = category;
        choice.points = pointsFor(category, faces, outlook.quintaroValue);
        double after = 0;
        if (category != Quintaro)
            after = outlook.afterChoosing[std::size_t(category - Ones)];
        else
            after = isQuintaro(faces) ? outlook.afterQuintaro : outlook.afterClosingQuintaro;
        choice.expected = choice.points + after;
        alternatives.push_back(choice);
    }
}

} // namespace

PositionValues::PositionValues(std::span<const double> values, int levels)
    : m_values(values)
    , m_levels(levels)
{
    if (levels < 1 || values.size() != std::size_t(levels + 1) * maskCount)
        throw std::invalid_argument("position values of the wrong size for their levels");
}

PositionValues::PositionValues(std::vector<double> values, int levels)
    : m_owned(std::move(values))
    , m_values(m_owned)
    , m_levels(levels)
{
}

PositionValues PositionValues::solve(int levels)
{
    if (levels < 1)
        throw std::invalid_argument("Quintaro needs at least one level");
    std::vector<double> values(std::size_t(levels + 1) * maskCount, 0.0);
    const auto value = [&](unsigned closed, int level) {
        return values[std::size_t(level) * maskCount + closed];
    };
    std::vector<std::vector<int>> quintaroPoints(std::size_t(levels) + 1);
    for (int level = 1; level <= levels; ++level)
        quintaroPoints[std::size_t(level)] = quintaroPointsAt(quintaroValueAt(level));

    // A position leads only to positions with more closed, or to the same ones with Quintaro at
    // the next level, closed, or at the last level again: so masks from full to empty, closed
    // Quintaro before open ones, the last level first.
    for (int closed = maskCount - 1; closed >= 0; --closed) {
        for (int step = 0; step <= levels; ++step) {
            const int level = step == 0 ? 0 : levels + 1 - step;
            if (level == 0 && unsigned(closed) == allOthersClosed)
                continue;
            double &solved = values[std::size_t(level) * maskCount + std::size_t(closed)];
            const auto solveOnce = [&] {
                const Outlook outlook = outlookOf(value, unsigned(closed), level, levels,
                    level > 0 ? quintaroValueAt(level) : 0);
                HandValues choose {};
                chooseNow(outlook, quintaroPoints[std::size_t(level)], choose);
                return keepValues(choose, 3)[0];
            };
            if (level < levels) {
                solved = solveOnce();
                continue;
            }
            // The last level leads to itself only through a Quintaro this turn, whose chance is
            // about one in twenty, so going round from nothing settles within a few rounds.
            solved = 0;
            for (int round = 0; round < fixedPointRounds; ++round) {
                const double next = solveOnce();
                const bool settled = std::abs(next - solved) <= 1e-12 * std::max(1.0, next);
                solved = next;
                if (settled)
                    break;
            }
        }
    }
    return PositionValues(std::move(values), levels);
}

int PositionValues::levelOf(const Position &position) const
{
    if (!position.quintaroOpen)
        return 0;
    int level = 1;
    for (int value = firstQuintaroValue; value < position.quintaroValue && level < m_levels;
         value = nextQuintaroValue(value))
        ++level;
    return level;
}

double PositionValues::operator()(const Position &position) const
{
    if (position.closed > allOthersClosed)
        throw std::out_of_range("closed categories beyond the twelve");
    return m_values[std::size_t(levelOf(position)) * maskCount + position.closed];
}

std::vector<Alternative> alternativesFor(
    const PositionValues &values, const Position &position, const Faces &faces, int spinsLeft)
{
    if (spinsLeft < 0 || spinsLeft > 2)
        throw std::out_of_range("spins left out of range 0..2");
    if (position.closed == allOthersClosed && !position.quintaroOpen)
        throw std::logic_error("no category is left to choose");
    const int levels = values.levels();
    const auto value = [&](unsigned closed, int level) {
        return values.values()[std::size_t(level) * maskCount + closed];
    };
    const Outlook outlook = outlookOf(
        value, position.closed, values.levelOf(position), levels, position.quintaroValue);

    std::vector<Alternative> alternatives;
    addChoices(outlook, faces, alternatives);
    if (spinsLeft > 0) {
        HandValues choose {};
        chooseNow(outlook, quintaroPointsAt(position.quintaroValue), choose);
        addSpins(keepValues(choose, spinsLeft), faces, alternatives);
    }
    std::stable_sort(alternatives.begin(), alternatives.end(),
        [](const Alternative &a, const Alternative &b) { return a.expected > b.expected; });
    return alternatives;
}
