/*
 * Exposes the title bar to screen readers as a title-bar node with four button children: system
 * menu, minimize, maximize and close. Each button is a part with no widget of its own. Its name,
 * role and extents come from the caption's own rectangles. Pressing it through a reader sends the
 * caption a left-button press and release at that rectangle's centre, so the caption's mouse
 * handling decides what happens. captionInterface builds the title bar's interface when one is
 * asked for a TMarsCaption.
 */
#include "controls/accessible_parts.h"
#include "controls/mars_caption.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {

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
        // Only the name is given; every other kind of text, such as a description or value, is
        // empty.
        if (t != QAccessible::Name)
            return {};
        switch (m_kind) {
        case SystemMenu:
            return TMarsCaption::tr("System menu");
        case Minimize:
            return TMarsCaption::tr("Minimize");
        case Maximize:
            // The name follows the window's state at the moment it is asked, so the same button
            // reads "Maximize" and, once the window is maximized, "Restore".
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
        // Invisibility follows the caption as a whole; no button is hidden on its own.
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
        // The click runs after the reader's call returns. The point is kept in caption coordinates
        // and mapped to the screen only when the events are sent, so the global position matches
        // where the caption is at that time.
        later(caption(), [caption = QPointer<TMarsCaption>(caption()), at = area().center()] {
            const QPointF global(caption->mapToGlobal(at));
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
            QCoreApplication::sendEvent(caption, &press);
            // The release carries no held buttons, as a real release following the press does.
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
        // This order fixes each button's child index: 0 system menu, 1 minimize, 2 maximize, 3
        // close.
        for (const auto kind : { CaptionButton::SystemMenu, CaptionButton::Minimize,
                 CaptionButton::Maximize, CaptionButton::Close })
            m_buttons.add(new CaptionButton(caption, kind));
    }

    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        // An accessible name set on the widget wins; without one, the title bar reads as the
        // window's title.
        return t == QAccessible::Name && text.isEmpty() ? widget()->window()->windowTitle() : text;
    }
    // Must match the four parts added in the constructor.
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

} // namespace

QAccessibleInterface *captionInterface(const QString &className, QObject *object)
{
    // Matched by class name only; for any other name this returns null so another factory can
    // answer.
    if (className == QLatin1String("TMarsCaption"))
        return new AccessibleCaption(static_cast<TMarsCaption *>(object));
    return nullptr;
}
