#pragma once

class TPanel;
class TRxDice;
class TStatusBar;

// Lets screen readers see the controls of this library; call once, after the application object.
void installAccessibility();

// The label shows the die's hold: readers hear it as the die's checked state, not on its own.
void linkHoldLabel(TRxDice *die, TPanel *label);

// Tells readers that the panel shows a new text, when it is a value they see.
void announceStatusPanel(TStatusBar *bar, int panel);
