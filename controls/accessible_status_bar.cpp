/*
 * Exposes the status bar to readers and gives it a voice. A part is made for every panel up front,
 * but the bar lists only the panels with an accessible name, in panel order. Each time the list is
 * asked for, namedPanels maps a child index to a panel, so naming or unnaming a panel changes the
 * list without rebuilding parts. StatusBarVoice turns a panel's change into a name-change event on
 * the matching child. Its say() registers a short-lived notification part, announces it as shown
 * and keeps only the latest few alive.
 */
#include "controls/accessibility.h"

#include "controls/accessible_parts.h"
#include "controls/status_bar.h"

#include <QAccessibleWidget>

namespace {

// The status bar's panels that have a name, in order: the values, not their painted labels.
QList<int> namedPanels(const TStatusBar *bar)
{
    QList<int> panels;
    for (int i = 0; i < TStatusBar::panelCount; ++i) {
        // An empty accessible name marks a panel as a painted label rather than a value, so it is
        // left out.
        if (!bar->Panels[i]->accessibleName().isEmpty())
            panels.append(i);
    }
    return panels;
}

class StatusValue final : public PartInterface {
public:
    StatusValue(TStatusBar *bar, int panel)
        : PartInterface(bar)
        , m_panel(panel)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const TStatusPanel &panel = *bar()->Panels[m_panel];
        // The accessible name is a pattern whose %1 takes the panel's text: the name "Score %1"
        // with the text "42" reads "Score 42".
        if (t == QAccessible::Name)
            return panel.accessibleName().arg(panel.text());
        return t == QAccessible::Value ? panel.text() : QString();
    }
    QRect rect() const override { return globalRect(bar(), bar()->panelRect(m_panel)); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !bar()->isVisible();
        return state;
    }

private:
    TStatusBar *bar() const { return static_cast<TStatusBar *>(m_owner.data()); }

    int m_panel;
};

class AccessibleStatusBar final : public ScaledWidget {
public:
    explicit AccessibleStatusBar(TStatusBar *bar)
        : ScaledWidget(bar, QAccessible::StatusBar)
    {
        // One part per panel, named or not, so a part's position in m_values is its panel number.
        for (int i = 0; i < TStatusBar::panelCount; ++i)
            m_values.add(new StatusValue(bar, i));
    }

    int childCount() const override { return static_cast<int>(namedPanels(bar()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<int> panels = namedPanels(bar());
        // The child index is turned into a panel number first: with panels 0 and 2 named, child 1
        // is the part at position 2.
        return index >= 0 && index < panels.size()
            ? m_values.at(static_cast<std::size_t>(panels[index]))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexAmongChildren(this, child);
    }

private:
    TStatusBar *bar() const { return static_cast<TStatusBar *>(widget()); }

    Parts m_values;
};

// How many of the last notifications a reader that lags behind can still read.
constexpr std::size_t keptNotices = 16;

// One thing the bar's voice said, shown to readers as it is said.
class Announcement final : public PartInterface {
public:
    Announcement(TStatusBar *bar, const QString &text)
        : PartInterface(bar)
        , m_text(text)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    // A notice has no area of its own, so it covers the whole bar.
    QRect rect() const override { return globalRect(m_owner, m_owner->rect()); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_owner->isVisible();
        return state;
    }

private:
    const QString m_text;
};

} // namespace

QAccessibleInterface *statusBarInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TStatusBar"))
        return new AccessibleStatusBar(static_cast<TStatusBar *>(object));
    return nullptr;
}

StatusBarVoice::StatusBarVoice(TStatusBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    // A reader that follows the value hears its new name.
    connect(bar, &TStatusBar::panelChanged, this, [this](int panel) {
        // Panel number to child index as the listing counts it: with panels 0 and 2 named, a
        // change to panel 2 is child 1, while a change to unnamed panel 1 gives -1 and is dropped.
        // Nothing is sent while no reader is active.
        const int child = static_cast<int>(namedPanels(m_bar).indexOf(panel));
        if (child < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent change(m_bar, QAccessible::NameChanged);
        change.setChild(child);
        QAccessible::updateAccessibility(&change);
    });
}

StatusBarVoice::~StatusBarVoice()
{
    // The kept notices were registered with the accessibility framework, so they are deleted
    // through it by their ids.
    for (const QAccessible::Id notice : m_notices)
        QAccessible::deleteAccessibleInterface(notice);
}

void StatusBarVoice::say(const QString &text)
{
    auto *notice = new Announcement(m_bar, text);
    // Registered before the event is sent, so the event names an interface that a lagging reader
    // can still look up by its id.
    m_notices.push_back(QAccessible::registerAccessibleInterface(notice));
    // Past keptNotices the oldest goes: the seventeenth call deletes the first notice.
    if (m_notices.size() > keptNotices) {
        QAccessible::deleteAccessibleInterface(m_notices.front());
        m_notices.pop_front();
    }
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
