#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <initializer_list>

class TPopupMenu;
class TStatusBar;

// What the game says to a screen reader, and when: told of each event of the game, it says what
// came of it once the event is handled, with the status values that changed; everything said
// for one event goes out as one utterance, so that no part cuts off another. Readers hear it
// through the status bar's voice.
class Narrator final : public QObject {
    Q_OBJECT

public:
    explicit Narrator(TStatusBar *bar);

    // Readers hear the menu's name when it opens.
    void followMenus(std::initializer_list<TPopupMenu *> menus);

    // The spin is over, but the dice still turn until each comes to rest.
    void diceStopping();
    // The dice rest: their faces in order, each with its hold, lead what is said of the spin.
    void diceSettled(const std::array<int, 5> &faces, const std::array<bool, 5> &held);
    void holdChanged(int die, bool held);
    // The total is said even when the points leave it as it was.
    void pointsScored(const QString &category, int points, int total);
    void gameOver(int finalScore);
    void nothingToScore();
    // The one category an arrow in the Score menu cannot move away from.
    void onlyChoice(const QString &category);
    void adviceGiven(const QString &advice);
    void reviewShown(const QString &summary);

    // Why a key changed nothing.
    enum class Refusal { NoGame, StillSpinning, AllHeld, NoSpinsLeft, NothingToHoldYet };
    void keyRefused(Refusal why);

signals:
    // One utterance: everything said for one event, in order.
    void spoken(const QString &utterance);

private:
    void say(const QString &text);
    void panelChanged(int panel);
    void flushSoon();
    void flush();
    QStringList sentences();

    TStatusBar *m_bar;
    QStringList m_pending;
    QList<int> m_panels;
    QHash<int, QString> m_lastSaid;
    bool m_diceStopping = false;
    bool m_focusToTell = false;
};
