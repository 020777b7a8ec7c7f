#pragma once

#include "game/optimal_play.h"

#include <array>
#include <cstddef>
#include <vector>

// One decision the player made with the faces on the table: the move taken and the best one.
struct Decision {
    // The game's turn, from 1, and the spins that were left when it was made.
    int turn = 0;
    int spinsLeft = 0;
    Faces faces {};
    Alternative taken;
    Alternative best;
    // The expected points the move gave away against the best, never below 0.
    double cost() const;
};

// The final score expected at the start of a turn, as the game went, and as it would stand had
// every decision so far been the best one (what the decisions cost given back).
struct TurnOutlook {
    int turn = 0;
    double played = 0;
    double best = 0;
};

// Every decision of one game set against optimal play, kept until the next game starts.
class GameReview {
public:
    void start(const PositionValues &values);
    // The dice held when Spin was pressed with spinsLeft spins left (1 or 2).
    void spun(const PositionValues &values, const Position &position, const Faces &faces,
        const std::array<bool, 5> &held, int spinsLeft);
    // A category chosen, score being the score before it.
    void chose(const PositionValues &values, const Position &position, int score,
        const Faces &faces, int category, int spinsLeft);

    const std::vector<Decision> &decisions() const { return m_decisions; }
    double totalCost() const;
    // The decisions that cost most, costliest first, of those that cost anything at all.
    std::vector<Decision> costliest(std::size_t count) const;
    const std::vector<TurnOutlook> &outlook() const { return m_outlook; }

private:
    void decide(const PositionValues &values, const Position &position, const Faces &faces,
        int spinsLeft, bool spin, const std::array<bool, 5> &held, int category);

    std::vector<Decision> m_decisions;
    std::vector<TurnOutlook> m_outlook;
    int m_turn = 1;
};
