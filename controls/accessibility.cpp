#include "controls/accessibility.h"

#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// A reader waits for its action call to return, so an action that asks a question must not run
// inside it.
void later(QObject *context, std::function<void()> action)
{
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// In the screen's own pixels, which a screen reader or magnifier goes by: on a scaled screen Qt
// scales everything about its top left corner, which both kinds of pixel share.
QRect globalRect(const QWidget *widget, const QRect &local)
{
    const QRect scaled(widget->mapToGlobal(local.topLeft()), local.size());
    const QScreen *screen = widget->screen();
    const qreal factor = widget->devicePixelRatioF();
    if (!screen || factor == 1.0)
        return scaled;
    const QPoint origin = screen->geometry().topLeft();
    return QRect(
        (scaled.topLeft() - origin) * factor + origin, (QSizeF(scaled.size()) * factor).toSize());
}

QWindow *windowOf(const QWidget *widget)
{
    return widget ? widget->window()->windowHandle() : nullptr;
}

// Interfaces that no widget of their own stands behind are owned by the interface that lists
// them; each answers for the widget it belongs to.
// A widget's interface whose extents are in the screen's own pixels, as the parts' are.
class ScaledWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override
    {
        return widget()->isVisible() ? globalRect(widget(), widget()->rect()) : QRect();
    }
};

class PartInterface : public QAccessibleInterface {
public:
    explicit PartInterface(QWidget *owner)
        : m_owner(owner)
    {
    }

    bool isValid() const override { return m_owner; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return windowOf(m_owner); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

protected:
    QPointer<QWidget> m_owner;
};

// The owner's parts, registered with it and gone with it.
class Parts {
public:
    Parts() = default;
    Parts(const Parts &) = delete;
    Parts &operator=(const Parts &) = delete;
    ~Parts()
    {
        for (const QAccessible::Id id : m_ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    void add(QAccessibleInterface *part)
    {
        m_ids.push_back(QAccessible::registerAccessibleInterface(part));
    }
    QAccessibleInterface *at(std::size_t index) const
    {
        return index < m_ids.size() ? QAccessible::accessibleInterface(m_ids[index]) : nullptr;
    }

private:
    std::vector<QAccessible::Id> m_ids;
};

// Links a die to its "Held" label and reports the label's showing and hiding as the die's
// checked state changing.
class HoldLink final : public QObject {
    Q_OBJECT

public:
    HoldLink(TRxDice *die, TPanel *label)
        : QObject(die)
        , m_die(die)
        , m_label(label)
    {
        label->installEventFilter(this);
    }

    TPanel *label() const { return m_label; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent change(m_die, changed);
            QAccessible::updateAccessibility(&change);
        }
        return false;
    }

private:
    TRxDice *m_die;
    QPointer<TPanel> m_label;
};

TPanel *holdLabelOf(const QWidget *widget)
{
    const auto *link = widget->findChild<HoldLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link ? link->label() : nullptr;
}

QString faceInWords(int face)
{
    static const std::array<const char *, 6> words { QT_TRANSLATE_NOOP("TRxDice", "one"),
        QT_TRANSLATE_NOOP("TRxDice", "two"), QT_TRANSLATE_NOOP("TRxDice", "three"),
        QT_TRANSLATE_NOOP("TRxDice", "four"), QT_TRANSLATE_NOOP("TRxDice", "five"),
        QT_TRANSLATE_NOOP("TRxDice", "six") };
    return TRxDice::tr(words.at(static_cast<std::size_t>(face - 1)));
}

// The die's face in words, with its hold.
QString faceAndHold(const TRxDice *die)
{
    const QString face = faceInWords(die->value());
    const TPanel *label = holdLabelOf(die);
    return label && !label->isHidden() ? TRxDice::tr("%1 held").arg(face) : face;
}

// Where the child stands among the parent's children, or -1 when it is not one of them.
int indexAmongChildren(const QAccessibleInterface *parent, const QAccessibleInterface *child)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) == child)
            return i;
    }
    return -1;
}

// A panel's client area only frames its controls, so they report the panel as their parent.
QAccessibleInterface *accessibleParent(const QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    const auto *panel = parent ? qobject_cast<const TPanel *>(parent->parentWidget()) : nullptr;
    if (panel && panel->controlParent() == parent)
        parent = parent->parentWidget();
    return QAccessible::queryAccessibleInterface(parent);
}

// A die is a checkable button: checked while held, its value the face it shows.
class AccessibleDie final : public ScaledWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleDie(TRxDice *die)
        : ScaledWidget(die, QAccessible::Button)
    {
    }

    // The name carries the face and the hold, so a reader's review shows them as they are.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return faceInWords(die()->value());
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name ? TRxDice::tr("%1, %2").arg(text, faceAndHold(die())) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        const TPanel *label = holdLabelOf(die());
        state.checked = label && !label->isHidden();
        if (die()->isCovered())
            state.invisible = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return die()->value(); }
    void setCurrentValue(const QVariant &) override { }
    QVariant maximumValue() const override { return 6; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            later(die(), [die = QPointer<TRxDice>(die())] { die->click(); });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    QAccessibleInterface *parent() const override { return accessibleParent(die()); }

private:
    TRxDice *die() const { return static_cast<TRxDice *>(widget()); }
};

// A panel with a caption reads as that text while it is on show; one without groups its
// children, leaving out the labels that speak through a die.
class AccessiblePanel final : public ScaledWidget {
public:
    explicit AccessiblePanel(TPanel *panel)
        : ScaledWidget(panel)
    {
    }

    QAccessible::Role role() const override
    {
        return panel()->caption().isEmpty() ? QAccessible::Grouping : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? panel()->caption() : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Slid out of its parent, a panel is out of sight though it is not hidden.
        const QWidget *area = panel()->parentWidget();
        if (area && !area->rect().contains(panel()->geometry().center()))
            state.invisible = true;
        return state;
    }

    int childCount() const override { return static_cast<int>(shownChildren().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList children = shownChildren();
        return index >= 0 && index < children.size()
            ? QAccessible::queryAccessibleInterface(children[index])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child
            ? static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget *>(child->object())))
            : -1;
    }

    QAccessibleInterface *parent() const override { return accessibleParent(panel()); }

private:
    TPanel *panel() const { return static_cast<TPanel *>(widget()); }

    QWidgetList shownChildren() const
    {
        QWidgetList children;
        QWidgetList folded;
        for (QObject *object : panel()->controlParent()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow())
                continue;
            children.append(child);
            if (TPanel *label = holdLabelOf(child))
                folded.append(label);
        }
        children.removeIf([&](QWidget *child) { return folded.contains(child); });
        return children;
    }
};

// The status bar's panels that have a name, in order: the values, not their painted labels.
QList<int> namedPanels(const TStatusBar *bar)
{
    QList<int> panels;
    for (int i = 0; i < TStatusBar::panelCount; ++i) {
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
        for (int i = 0; i < TStatusBar::panelCount; ++i)
            m_values.add(new StatusValue(bar, i));
    }

    int childCount() const override { return static_cast<int>(namedPanels(bar()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<int> panels = namedPanels(bar());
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

// What the program has to say, spoken through a notification of the status bar: a reader speaks
// such a notification when it shows, even while the focus is elsewhere, and without naming its
// role. Everything said while one event is handled goes out as one utterance, so that no part
// cuts off another.
class Announcement final : public PartInterface {
public:
    explicit Announcement(TStatusBar *bar)
        : PartInterface(bar)
    {
    }

    void setSaying(const QString &text) { m_text = text; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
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
    QString m_text;
};

class Announcer final : public QObject {
public:
    explicit Announcer(TStatusBar *bar)
        : QObject(bar)
        , m_bar(bar)
    {
        m_part.add(new Announcement(bar));
        connect(bar, &TStatusBar::panelChanged, this, &Announcer::sayPanel);
    }

    static Announcer *current() { return s_current; }
    static void setCurrent(Announcer *announcer) { s_current = announcer; }
    ~Announcer() override
    {
        if (s_current == this)
            s_current = nullptr;
    }

    void say(const QString &text)
    {
        if (text.isEmpty() || !QAccessible::isActive())
            return;
        if (m_pending.isEmpty())
            QTimer::singleShot(0, this, &Announcer::flush);
        m_pending.append(text);
    }

    // Once the dice come to rest, their faces lead what is said about the spin.
    void watchDice(const std::array<const TRxDice *, 5> &dice)
    {
        m_dice = dice;
        for (const TRxDice *die : dice)
            connect(die, &TRxDice::stopped, this, &Announcer::sayFacesIfAllStopped);
    }

private:
    // A reader that follows the value hears its new name; one that does not, the announcement.
    void sayPanel(int panel)
    {
        const int child = static_cast<int>(namedPanels(m_bar).indexOf(panel));
        if (child < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent change(m_bar, QAccessible::NameChanged);
        change.setChild(child);
        QAccessible::updateAccessibility(&change);
        if (m_pending.isEmpty() && m_panels.isEmpty())
            QTimer::singleShot(0, this, &Announcer::flush);
        if (!m_panels.contains(panel))
            m_panels.append(panel);
    }

    bool anyDieStopping() const
    {
        return std::any_of(m_dice.begin(), m_dice.end(),
            [](const TRxDice *die) { return die && die->isTicking() && !die->rotate(); });
    }

    void sayFacesIfAllStopped()
    {
        if (anyDieStopping() || !QAccessible::isActive())
            return;
        QTimer::singleShot(0, this, &Announcer::flush);
        m_pending.prepend(diceInWords(m_dice));
    }

    // What was said, then the panels that changed in the bar's order, each as it reads now and
    // only if that is news; no sentence twice.
    QStringList sentences()
    {
        QStringList texts = m_pending;
        std::sort(m_panels.begin(), m_panels.end());
        for (const int panel : std::as_const(m_panels)) {
            const TStatusPanel &shown = *m_bar->Panels[panel];
            const QString text = shown.accessibleName().arg(shown.text());
            if (m_lastSaid.value(panel) != text)
                texts.append(text);
            m_lastSaid.insert(panel, text);
        }
        m_pending.clear();
        m_panels.clear();
        QStringList sentences;
        for (const QString &text : std::as_const(texts)) {
            const QString sentence = text.back().isPunct() ? text : text + QLatin1Char('.');
            if (!sentences.contains(sentence))
                sentences.append(sentence);
        }
        return sentences;
    }

    void flush()
    {
        // What the end of a spin brings is said with the faces, once the dice have settled.
        if ((m_pending.isEmpty() && m_panels.isEmpty()) || anyDieStopping())
            return;
        const QStringList said = sentences();
        QAccessibleInterface *part = m_part.at(0);
        if (said.isEmpty() || !part)
            return;
        static_cast<Announcement *>(part)->setSaying(said.join(QLatin1Char(' ')));
        QAccessibleEvent shown(part, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    static inline Announcer *s_current = nullptr;
    TStatusBar *m_bar;
    Parts m_part;
    QStringList m_pending;
    QList<int> m_panels;
    QHash<int, QString> m_lastSaid;
    std::array<const TRxDice *, 5> m_dice {};
};

// Tells readers when the cover slides over the dice beside it or away from them: a reader
// leaves out of its review what was not showing when it looked, until it hears otherwise.
class CoverWatch final : public QObject {
public:
    explicit CoverWatch(QWidget *cover)
        : QObject(cover)
        , m_cover(cover)
    {
        cover->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Show
            || event->type() == QEvent::Hide)
            tellCovered();
        return false;
    }

private:
    void tellCovered()
    {
        if (!QAccessible::isActive() || !m_cover->parentWidget())
            return;
        for (TRxDice *die : m_cover->parentWidget()->findChildren<TRxDice *>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            const bool covered = die->isCovered();
            if (m_covered.value(die, !covered) == covered)
                continue;
            m_covered.insert(die, covered);
            QAccessibleEvent change(
                die, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&change);
        }
    }

    QWidget *m_cover;
    QHash<const TRxDice *, bool> m_covered;
};

// A drop-down button lists its menu, so readers reach the items from the button.
class AccessibleToolbarButton final : public ScaledWidget {
public:
    explicit AccessibleToolbarButton(TToolbarButton97 *button)
        : ScaledWidget(button)
    {
    }

    QAccessible::Role role() const override
    {
        return button()->dropdownMenu() ? QAccessible::ButtonMenu : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? withoutMnemonic(button()->text()) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.hasPopup = button()->dropdownMenu() != nullptr;
        return state;
    }

    int childCount() const override { return button()->dropdownMenu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && button()->dropdownMenu()
            ? QAccessible::queryAccessibleInterface(button()->dropdownMenu())
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == button()->dropdownMenu() ? 0 : -1;
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && button()->isEnabled())
            later(button(), [button = QPointer<TToolbarButton97>(button())] { button->click(); });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TToolbarButton97 *button() const { return static_cast<TToolbarButton97 *>(widget()); }
};

QMenu *menuOf(const QAction *item)
{
    for (QObject *owner : item->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(owner))
            return menu;
    }
    return nullptr;
}

// A popup menu named after what opens it. While something in it can be chosen, the items that
// cannot stand outside it, so a reader counts only the choices.
class AccessiblePopupMenu final : public ScaledWidget {
public:
    explicit AccessiblePopupMenu(TPopupMenu *menu)
        : ScaledWidget(menu, QAccessible::PopupMenu)
    {
    }

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> items = menu()->actions();
        return index >= 0 && index < items.size()
            ? QAccessible::queryAccessibleInterface(items[index])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *item = child ? qobject_cast<QAction *>(child->object()) : nullptr;
        if (!item || (!item->isEnabled() && anyChoosable()))
            return -1;
        return static_cast<int>(menu()->actions().indexOf(item));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }

private:
    TPopupMenu *menu() const { return static_cast<TPopupMenu *>(widget()); }

    bool anyChoosable() const
    {
        const QList<QAction *> items = menu()->actions();
        return std::any_of(items.begin(), items.end(),
            [](const QAction *item) { return item->isEnabled() && item->isVisible(); });
    }
};

// A menu item with its check mark, its availability and its hint.
class AccessibleMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit AccessibleMenuItem(TMenuItem *item)
        : m_item(item)
    {
    }

    bool isValid() const override { return m_item && menuOf(m_item); }
    QObject *object() const override { return m_item; }
    QWindow *window() const override { return windowOf(menuOf(m_item)); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(menuOf(m_item));
    }
    int childCount() const override { return m_item->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && m_item->menu() ? QAccessible::queryAccessibleInterface(m_item->menu())
                                            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == m_item->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        // A hint names its item, so it is read in the name's place rather than after it.
        case QAccessible::Name:
            return m_item->hint().isEmpty() ? withoutMnemonic(m_item->text()) : m_item->hint();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        const QMenu *menu = menuOf(m_item);
        return menu ? globalRect(menu, menu->actionGeometry(m_item)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        const QMenu *menu = menuOf(m_item);
        QAccessible::State state;
        if (!menu)
            return state;
        state.invisible = !menu->isVisible() || !m_item->isVisible();
        state.disabled = !m_item->isEnabled();
        state.checkable = m_item->isCheckable();
        state.checked = m_item->isChecked();
        state.focused = menu->activeAction() == m_item;
        state.hasPopup = m_item->menu() != nullptr;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }
    QStringList actionNames() const override
    {
        return { m_item->menu() ? showMenuAction() : pressAction() };
    }
    // Chosen as with the mouse: the menus close first, then the item acts.
    void doAction(const QString &action) override
    {
        if (!m_item->isEnabled())
            return;
        if (action == pressAction() && !m_item->menu()) {
            later(m_item, [item = m_item] {
                for (QMenu *menu = menuOf(item); menu; menu = menuOf(menu->menuAction()))
                    menu->hide();
                item->trigger();
            });
        } else if (action == showMenuAction() && m_item->menu()) {
            later(m_item, [item = m_item] {
                if (QMenu *menu = menuOf(item))
                    menu->setActiveAction(item);
            });
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<TMenuItem> m_item;
};

// One of the title bar's buttons, pressed the way the mouse presses it so the bar's own rules
// apply.
class CaptionButton final : public PartInterface, public QAccessibleActionInterface {
public:
    enum Kind { SystemMenu, Minimize, Maximize, Close };

    CaptionButton(TMarsCaption *caption, Kind kind)
        : PartInterface(caption)
        , m_kind(kind)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        switch (m_kind) {
        case SystemMenu:
            return TMarsCaption::tr("System menu");
        case Minimize:
            return TMarsCaption::tr("Minimize");
        case Maximize:
            return caption()->window()->isMaximized() ? TMarsCaption::tr("Restore")
                                                      : TMarsCaption::tr("Maximize");
        case Close:
            return TMarsCaption::tr("Close");
        }
        return {};
    }
    QRect rect() const override { return globalRect(caption(), area()); }
    QAccessible::Role role() const override
    {
        return m_kind == SystemMenu ? QAccessible::ButtonMenu : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !caption()->isVisible();
        state.hasPopup = m_kind == SystemMenu;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &action) override
    {
        if (action != pressAction())
            return;
        later(caption(), [caption = QPointer<TMarsCaption>(caption()), at = area().center()] {
            const QPointF global(caption->mapToGlobal(at));
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
            QCoreApplication::sendEvent(caption, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(caption, &release);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TMarsCaption *caption() const { return static_cast<TMarsCaption *>(m_owner.data()); }

    QRect area() const
    {
        switch (m_kind) {
        case SystemMenu:
            return caption()->systemMenuRect();
        case Minimize:
            return caption()->minimizeRect();
        case Maximize:
            return caption()->maximizeRect();
        case Close:
            return caption()->closeRect();
        }
        return {};
    }

    Kind m_kind;
};

class AccessibleCaption final : public ScaledWidget {
public:
    explicit AccessibleCaption(TMarsCaption *caption)
        : ScaledWidget(caption, QAccessible::TitleBar)
    {
        for (const auto kind : { CaptionButton::SystemMenu, CaptionButton::Minimize,
                 CaptionButton::Maximize, CaptionButton::Close })
            m_buttons.add(new CaptionButton(caption, kind));
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? widget()->window()->windowTitle() : text;
    }
    int childCount() const override { return 4; }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 ? m_buttons.at(static_cast<std::size_t>(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return indexAmongChildren(this, child);
    }

private:
    Parts m_buttons;
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TRxDice"))
        return new AccessibleDie(static_cast<TRxDice *>(object));
    if (className == QLatin1String("TPanel"))
        return new AccessiblePanel(static_cast<TPanel *>(object));
    if (className == QLatin1String("TStatusBar"))
        return new AccessibleStatusBar(static_cast<TStatusBar *>(object));
    if (className == QLatin1String("TToolbarButton97")) {
        auto *button = static_cast<TToolbarButton97 *>(object);
        // A button without a caption only fills the toolbar.
        if (button->text().isEmpty())
            return new ScaledWidget(button);
        return new AccessibleToolbarButton(button);
    }
    if (className == QLatin1String("TToolbar97"))
        return new ScaledWidget(static_cast<QWidget *>(object), QAccessible::ToolBar);
    if (className == QLatin1String("TPopupMenu"))
        return new AccessiblePopupMenu(static_cast<TPopupMenu *>(object));
    if (className == QLatin1String("TMenuItem"))
        return new AccessibleMenuItem(static_cast<TMenuItem *>(object));
    if (className == QLatin1String("TForm"))
        return new ScaledWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("TMarsCaption"))
        return new AccessibleCaption(static_cast<TMarsCaption *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFactory);
}

void linkHoldLabel(TRxDice *die, TPanel *label)
{
    new HoldLink(die, label);
}

void announceChanges(TStatusBar *bar)
{
    Announcer::setCurrent(new Announcer(bar));
}

void announce(const QString &text)
{
    if (Announcer *announcer = Announcer::current())
        announcer->say(text);
}

void announceDice(const std::array<const TRxDice *, 5> &dice)
{
    if (Announcer *announcer = Announcer::current())
        announcer->watchDice(dice);
}

void announceOpening(TPopupMenu *menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu,
        [menu] { announce(TPopupMenu::tr("%1 menu").arg(menu->accessibleName())); });
}

void watchCovering(QWidget *cover)
{
    new CoverWatch(cover);
}

QString diceInWords(const std::array<const TRxDice *, 5> &dice)
{
    QStringList words;
    for (const TRxDice *die : dice)
        words.append(faceAndHold(die));
    return words.join(QStringLiteral(", "));
}

#include "accessibility.moc"
