#include "controls/accessibility.h"

#include "controls/accessible_parts.h"
#include "controls/panel.h"
#include "controls/rx_dice.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <array>

namespace {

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

bool heldByLabel(const TRxDice *die)
{
    const TPanel *label = holdLabelOf(die);
    return label && !label->isHidden();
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

    // The name carries the face and the hold, so a reader's review shows them as they are; a
    // die that turns shows no face worth reading, as it is gone a moment later.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return faceInWords(die()->value(), false);
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && die()->isTicking())
            return TRxDice::tr("%1, turning").arg(text);
        return t == QAccessible::Name
            ? TRxDice::tr("%1, %2").arg(text, faceInWords(die()->value(), heldByLabel(die())))
            : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = heldByLabel(die());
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
// children, leaving out the labels that speak through a die. The controls that keys reach come
// first, in the order keys reach them, whatever order they are stacked in; the rest follow as
// they are stacked.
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

    // Slid out of sight, a panel is left out of its parent's list instead (see outOfSight).
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = !panel()->isVisible();
        state.offscreen = false;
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

    // How many steps of the window's focus chain lie before the control.
    int focusRank(const QWidget *control) const
    {
        const QWidget *window = panel()->window();
        int rank = 0;
        for (const QWidget *next = window->nextInFocusChain(); next != control && next != window;
             next = next->nextInFocusChain())
            ++rank;
        return rank;
    }

    // A reader keeps what it once heard of a control's showing, and is never told when it shows
    // again; so what lies out of sight, covered or slid out of the panel, is left out of the list
    // rather than reported as not showing.
    static bool outOfSight(const QWidget *child)
    {
        if (const auto *die = qobject_cast<const TRxDice *>(child))
            return die->isCovered();
        const QWidget *area = child->parentWidget();
        return area && !area->rect().contains(child->geometry().center());
    }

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
        children.removeIf(
            [&](QWidget *child) { return folded.contains(child) || outOfSight(child); });
        const auto reached = std::stable_partition(children.begin(), children.end(),
            [](const QWidget *child) { return child->focusPolicy() & Qt::TabFocus; });
        std::sort(children.begin(), reached,
            [this](const QWidget *a, const QWidget *b) { return focusRank(a) < focusRank(b); });
        return children;
    }
};

} // namespace

QString faceInWords(int face, bool held)
{
    static const std::array<const char *, 6> words { QT_TRANSLATE_NOOP("TRxDice", "one"),
        QT_TRANSLATE_NOOP("TRxDice", "two"), QT_TRANSLATE_NOOP("TRxDice", "three"),
        QT_TRANSLATE_NOOP("TRxDice", "four"), QT_TRANSLATE_NOOP("TRxDice", "five"),
        QT_TRANSLATE_NOOP("TRxDice", "six") };
    const QString word = TRxDice::tr(words.at(static_cast<std::size_t>(face - 1)));
    return held ? TRxDice::tr("%1 held").arg(word) : word;
}

QAccessibleInterface *diceAndPanelsInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TRxDice"))
        return new AccessibleDie(static_cast<TRxDice *>(object));
    if (className == QLatin1String("TPanel"))
        return new AccessiblePanel(static_cast<TPanel *>(object));
    return nullptr;
}

void linkHoldLabel(TRxDice *die, TPanel *label)
{
    new HoldLink(die, label);
}

#include "accessible_dice.moc"
