#pragma once

// The status bar's panels that show the game's values; the others are their labels and gaps.
enum StatusPanelIndex : int {
    ScorePanel = 1,
    TurnPanel = 4,
    QuintaroValuePanel = 7,
    StatusMessagePanel = 10,
};

// What the status message panel can say.
enum class StatusMessage { NoGameActive, SpinTheDice, Spinning, SpinAgainOrHold, SelectAScore };
