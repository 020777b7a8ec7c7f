#pragma once

#include <array>

class QString;
class QWidget;
class TPanel;
class TPopupMenu;
class TRxDice;
class TStatusBar;

// Lets screen readers see the controls of this library; call once, after the application object.
void installAccessibility();

// The label shows the die's hold: readers hear it as the die's checked state, not on its own.
void linkHoldLabel(TRxDice *die, TPanel *label);

// Readers hear what the program announces through this bar, and each new text of its named panels.
void announceChanges(TStatusBar *bar);

// Says the text to a screen reader, if one listens; what is said while one event is handled is
// said together, in order.
void announce(const QString &text);

// Readers hear the faces of these dice in order whenever they come to rest after a spin.
void announceDice(const std::array<const TRxDice *, 5> &dice);

// Readers hear the menu's name when it opens.
void announceOpening(TPopupMenu *menu);

// Readers learn when the cover slides over the dice beside it, or away.
void watchCovering(QWidget *cover);

// The dice's faces in words, in order, each with its hold.
QString diceInWords(const std::array<const TRxDice *, 5> &dice);
