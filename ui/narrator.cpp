/*
 * Gathers what the game says for one event and sends it as one utterance through the status bar's
 * voice. say queues text and, when the queue was empty, schedules a flush for the next turn of the
 * event loop; panelChanged records which named panels changed. flush builds the sentences, emits
 * spoken and, after a menu has closed, tells where the focus is. While the dice are stopping,
 * flush keeps everything queued until diceSettled puts the faces at the front and schedules it
 * again.
 */
#include "ui/narrator.h"

#include "controls/accessibility.h"
#include "controls/menu.h"
#include "controls/status_bar.h"

#include <QTimer>

#include <algorithm>
#include <utility>

Narrator::Narrator(TStatusBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    // The voice is parented to the bar, and each utterance reaches it through spoken.
    auto *voice = new StatusBarVoice(bar);
    connect(this, &Narrator::spoken, voice, &StatusBarVoice::say);
    connect(bar, &TStatusBar::panelChanged, this, &Narrator::panelChanged);
}

void Narrator::followMenus(std::initializer_list<TPopupMenu *> menus)
{
    for (TPopupMenu *menu : menus) {
        connect(menu, &QMenu::aboutToShow, this,
            [this, menu] { say(tr("%1 menu").arg(menu->accessibleName())); });
        // A closing menu leaves the focus where it was without a word: readers hear what the
        // choice brought first, whole, and then where they are.
        connect(menu, &QMenu::aboutToHide, this, [this, menu] {
            // Closed with nothing selected, a menu would leave the reader where it was, silent.
            if (!menu->activeAction())
                say(tr("%1 menu closed, nothing chosen").arg(menu->accessibleName()));
            // Set even when nothing was chosen, so the next flush tells the reader where the focus
            // is after whatever the choice brought.
            m_focusToTell = true;
            flushSoon();
        });
    }
}

void Narrator::diceStopping()
{
    m_diceStopping = true;
}

void Narrator::diceSettled(const std::array<int, 5> &faces, const std::array<bool, 5> &held)
{
    m_diceStopping = false;
    QStringList words;
    for (std::size_t i = 0; i < faces.size(); ++i)
        words.append(faceInWords(faces[i], held[i]));
    // Prepended, so the faces come before anything queued while the dice were stopping.
    m_pending.prepend(words.join(QStringLiteral(", ")));
    flushSoon();
}

void Narrator::holdChanged(int die, bool held)
{
    say(held ? tr("Die %1 held").arg(die) : tr("Die %1 released").arg(die));
}

void Narrator::pointsScored(const QString &category, int points, int total)
{
    say(tr("%1: %n points", "what choosing the category added", points).arg(category));
    say(tr("Score %1").arg(total));
}

void Narrator::gameOver(int finalScore)
{
    say(tr("Game over. Final score %1").arg(finalScore));
}

void Narrator::nothingToScore()
{
    say(tr("Nothing to score yet: spin three times, or hold all five dice"));
}

void Narrator::onlyChoice(const QString &category)
{
    say(tr("%1 is the only category left to choose").arg(category));
}

void Narrator::adviceGiven(const QString &advice)
{
    say(advice);
}

void Narrator::reviewShown(const QString &summary)
{
    say(summary);
}

void Narrator::keyRefused(Refusal why)
{
    switch (why) {
    case Refusal::NoGame:
        return say(tr("No game: choose New Game in the File menu"));
    case Refusal::StillSpinning:
        return say(tr("The dice are still spinning"));
    case Refusal::AllHeld:
        return say(tr("All five dice are held: choose a score, or release a die"));
    case Refusal::NoSpinsLeft:
        return say(tr("No spins left: choose a score in the Score menu"));
    case Refusal::NothingToHoldYet:
        return say(tr("Nothing to hold before the first spin: spin the dice"));
    }
}

void Narrator::say(const QString &text)
{
    if (text.isEmpty())
        return;
    // Only the first text of a batch schedules a flush, because a flush empties the queue. A queue
    // held back while the dice stop stays non-empty, so diceSettled schedules that flush itself.
    if (m_pending.isEmpty())
        flushSoon();
    m_pending.append(text);
}

void Narrator::panelChanged(int panel)
{
    // A panel with no accessible name is never spoken; the name is a format whose %1 takes the
    // panel's text.
    if (m_bar->Panels[panel]->accessibleName().isEmpty())
        return;
    // A flush is already due if either list holds something.
    if (m_pending.isEmpty() && m_panels.isEmpty())
        flushSoon();
    if (!m_panels.contains(panel))
        m_panels.append(panel);
}

void Narrator::flushSoon()
{
    QTimer::singleShot(0, this, &Narrator::flush);
}

// What was said, then the panels that changed in the bar's order, each as it reads now and only
// if that is news; no sentence twice.
QStringList Narrator::sentences()
{
    QStringList texts = m_pending;
    // Sorted so the panels are read in the bar's order, not the order they changed.
    std::sort(m_panels.begin(), m_panels.end());
    for (const int panel : std::as_const(m_panels)) {
        const TStatusPanel &shown = *m_bar->Panels[panel];
        // For example, name "Score %1" with text "040" reads "Score 040".
        const QString text = shown.accessibleName().arg(shown.text());
        // A reading the panel last said is dropped, but it is stored either way.
        if (m_lastSaid.value(panel) != text)
            texts.append(text);
        m_lastSaid.insert(panel, text);
    }
    m_pending.clear();
    m_panels.clear();
    QStringList sentences;
    for (const QString &text : std::as_const(texts)) {
        // A full stop is added unless the text already ends in punctuation, so "Die 2 held"
        // becomes "Die 2 held.".
        const QString sentence = text.back().isPunct() ? text : text + QLatin1Char('.');
        if (!sentences.contains(sentence))
            sentences.append(sentence);
    }
    return sentences;
}

void Narrator::flush()
{
    // What the end of a spin brings is said with the faces, once the dice have settled.
    if (m_diceStopping)
        return;
    const QStringList said = sentences();
    if (!said.isEmpty())
        emit spoken(said.join(QLatin1Char(' ')));
    // The flag is cleared as it is read, so the focus is told once for each closed menu.
    if (std::exchange(m_focusToTell, false))
        tellWhereTheFocusIs(m_bar->window());
}
