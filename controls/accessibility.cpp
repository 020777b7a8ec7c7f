#include "controls/accessibility.h"

#include "controls/mars_caption.h"
#include "controls/menu.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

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

QRect globalRect(const QWidget *widget, const QRect &local)
{
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

QWindow *windowOf(const QWidget *widget)
{
    return widget ? widget->window()->windowHandle() : nullptr;
}

// Interfaces that no widget of their own stands behind are owned by the interface that lists
// them; each answers for the widget it belongs to.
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
class AccessibleDie final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleDie(TRxDice *die)
        : QAccessibleWidget(die, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? faceInWords(die()->value()) : QAccessibleWidget::text(t);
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
class AccessiblePanel final : public QAccessibleWidget {
public:
    explicit AccessiblePanel(TPanel *panel)
        : QAccessibleWidget(panel)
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

class AccessibleStatusBar final : public QAccessibleWidget {
public:
    explicit AccessibleStatusBar(TStatusBar *bar)
        : QAccessibleWidget(bar, QAccessible::StatusBar)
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

// A drop-down button lists its menu, so readers reach the items from the button.
class AccessibleToolbarButton final : public QAccessibleWidget {
public:
    explicit AccessibleToolbarButton(TToolbarButton97 *button)
        : QAccessibleWidget(button)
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
        case QAccessible::Name:
            return withoutMnemonic(m_item->text());
        case QAccessible::Description:
            return m_item->hint();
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

class AccessibleCaption final : public QAccessibleWidget {
public:
    explicit AccessibleCaption(TMarsCaption *caption)
        : QAccessibleWidget(caption, QAccessible::TitleBar)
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
            return new QAccessibleWidget(button);
        return new AccessibleToolbarButton(button);
    }
    if (className == QLatin1String("TToolbar97"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ToolBar);
    if (className == QLatin1String("TMenuItem"))
        return new AccessibleMenuItem(static_cast<TMenuItem *>(object));
    if (className == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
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

void announceStatusPanel(TStatusBar *bar, int panel)
{
    if (!QAccessible::isActive())
        return;
    const int child = static_cast<int>(namedPanels(bar).indexOf(panel));
    if (child < 0)
        return;
    QAccessibleEvent change(bar, QAccessible::NameChanged);
    change.setChild(child);
    QAccessible::updateAccessibility(&change);
}

#include "accessibility.moc"
