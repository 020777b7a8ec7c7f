#pragma once

#include <QAccessible>
#include <QObject>

#include <deque>

class QString;
class QWidget;
class TPanel;
class TRxDice;
class TStatusBar;

// Lets screen readers see the controls of this library; call once, after the application object.
void installAccessibility();

// The label shows the die's hold: readers hear it as the die's checked state, not on its own.
void linkHoldLabel(TRxDice *die, TPanel *label);

// Tells readers which control holds the window's focus, as if it had just moved there; nothing
// while the window is not the active one, as under a dialog.
void tellWhereTheFocusIs(QWidget *window);

// A face 1..6 in words, as a die reads it, with "held" when it is held.
QString faceInWords(int face, bool held);

// The bar's voice: readers hear each new text of its named panels as a change of that value,
// and what is given to say() as a notification of the bar, spoken when it shows even while the
// focus is elsewhere, and without naming its role.
class StatusBarVoice final : public QObject {
public:
    explicit StatusBarVoice(TStatusBar *bar);
    ~StatusBarVoice() override;

    void say(const QString &text);

private:
    TStatusBar *m_bar;
    // The last things said, oldest first, each a notification of its own: a reader reads the
    // words when it comes to the event, which on a busy machine is after the next one is said.
    std::deque<QAccessible::Id> m_notices;
};
