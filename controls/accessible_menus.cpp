#include "controls/accessible_parts.h"
#include "controls/menu.h"
#include "controls/toolbar.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMenu>

#include <algorithm>

namespace {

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

    int childCount() const override { return openMenu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && openMenu() ? QAccessible::queryAccessibleInterface(openMenu())
                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && openMenu() && child->object() == openMenu() ? 0 : -1;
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

    // Listed only while open: a reader looking for the focus would find a closed menu's last
    // item still marked as focused, as it never hears that the item lost the focus.
    QMenu *openMenu() const
    {
        QMenu *menu = button()->dropdownMenu();
        return menu && menu->isVisible() ? menu : nullptr;
    }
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
    // The focus is on the item chosen in it, not on the menu, so a reader that starts while the
    // menu is open finds that item.
    QAccessible::State state() const override
    {
        QAccessible::State state = ScaledWidget::state();
        if (menu()->activeAction())
            state.focused = false;
        return state;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    }
    // Inside the window, under what opens it: a reader that sees the menu as a window of its own
    // names the game's window again each time a menu closes.
    QAccessibleInterface *parent() const override
    {
        if (QObject *opener = openerOf(menu()))
            return QAccessible::queryAccessibleInterface(opener);
        return ScaledWidget::parent();
    }

private:
    TPopupMenu *menu() const { return static_cast<TPopupMenu *>(widget()); }

    // The toolbar button that drops the menu down, or the item whose submenu it is.
    static QObject *openerOf(const QMenu *menu)
    {
        const QWidget *owner = menu->parentWidget();
        if (!owner)
            return nullptr;
        for (TToolbarButton97 *button : owner->window()->findChildren<TToolbarButton97 *>()) {
            if (button->dropdownMenu() == menu)
                return button;
        }
        for (const QMenu *above : owner->window()->findChildren<QMenu *>()) {
            for (QAction *item : above->actions()) {
                if (item->menu() == menu)
                    return item;
            }
        }
        return nullptr;
    }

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
        // A closed menu keeps its last choice as its active item, but nothing in it has focus.
        state.focused = menu->isVisible() && menu->activeAction() == m_item;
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

} // namespace

QAccessibleInterface *toolbarAndMenusInterface(const QString &className, QObject *object)
{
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
    return nullptr;
}
