#include "game/game_review.h"

#include <algorithm>
#include <numeric>

namespace {

// How many dice of each face a hold keeps: holds of the same faces are the same move.
std::array<int, 6> keptFaces(const Faces &faces, const std::array<bool, 5> &held)
{
    std::array<int, 6> kept {};
    for (std::size_t die = 0; die < faces.size(); ++die)
        kept[std::size_t(faces[die] - 1)] += held[die];
    return kept;
}

// Differences below this are rounding in the sums, not a worse move.
constexpr double noCost = 1e-9;

} // namespace

double Decision::cost() const
{
    const double cost = best.expected - taken.expected;
    return cost > noCost ? cost : 0;
}

void GameReview::start(const PositionValues &values)
{
    m_decisions.clear();
    m_turn = 1;
    const double newGame = values(Position {});
    m_outlook.assign(1, TurnOutlook { 1, newGame, newGame });
}

void GameReview::spun(const PositionValues &values, const Position &position, const Faces &faces,
    const std::array<bool, 5> &held, int spinsLeft)
{
    decide(values, position, faces, spinsLeft, true, held, 0);
}

void GameReview::chose(const PositionValues &values, const Position &position, int score,
    const Faces &faces, int category, int spinsLeft)
{
    const std::size_t before = m_decisions.size();
    decide(values, position, faces, spinsLeft, false, {}, category);
    if (m_decisions.size() == before)
        return;
    // A choice's expected points are its own and what the position it leads to is worth.
    const double played = score + m_decisions.back().taken.expected;
    ++m_turn;
    m_outlook.push_back(TurnOutlook { m_turn, played, played + totalCost() });
}

void GameReview::decide(const PositionValues &values, const Position &position, const Faces &faces,
    int spinsLeft, bool spin, const std::array<bool, 5> &held, int category)
{
    const std::vector<Alternative> alternatives
        = alternativesFor(values, position, faces, spinsLeft);
    const auto taken
        = std::find_if(alternatives.begin(), alternatives.end(), [&](const Alternative &a) {
              return spin ? a.spin && keptFaces(faces, a.held) == keptFaces(faces, held)
                          : !a.spin && a.category == category;
          });
    // Only a handler called on its own can take a move the rules do not offer: no decision.
    if (taken == alternatives.end())
        return;
    Decision decision;
    decision.turn = m_turn;
    decision.spinsLeft = spinsLeft;
    decision.faces = faces;
    decision.taken = *taken;
    decision.best = alternatives.front();
    m_decisions.push_back(decision);
}

double GameReview::totalCost() const
{
    return std::accumulate(m_decisions.begin(), m_decisions.end(), 0.0,
        [](double sum, const Decision &d) { return sum + d.cost(); });
}

std::vector<Decision> GameReview::costliest(std::size_t count) const
{
    std::vector<Decision> costly;
    std::copy_if(m_decisions.begin(), m_decisions.end(), std::back_inserter(costly),
        [](const Decision &d) { return d.cost() > 0; });
    std::stable_sort(costly.begin(), costly.end(),
        [](const Decision &a, const Decision &b) { return a.cost() > b.cost(); });
    costly.resize(std::min(count, costly.size()));
    return costly;
}
