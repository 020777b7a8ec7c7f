#include "controls/menu.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

TMenuItem::TMenuItem(const QString &caption, QObject *parent)
    : QAction(caption, parent)
{
    // A trigger toggles a checkable action by itself; undo that before anyone hears of the click.
    connect(this, &QAction::triggered, this, [this](bool checked) {
        if (isCheckable())
            QAction::setChecked(!checked);
        emit clicked();
    });
}

void TMenuItem::setChecked(bool checked)
{
    setCheckable(checked);
    QAction::setChecked(checked);
}

void TMenuItem::setHint(const QString &hint)
{
    m_hint = hint;
    setToolTip(hint);
}

TPopupMenu::TPopupMenu(QWidget *parent)
    : QMenu(parent)
{
    setToolTipsVisible(true);
    // A menu is a window of its own; this gives it its owner's font and colours all the same.
    setAttribute(Qt::WA_WindowPropagation);
    connect(this, &QMenu::hovered, this, &TPopupMenu::showHintOfKeyboardChoice);
}

void TPopupMenu::showHintOfKeyboardChoice(QAction *action)
{
    // Under the pointer Qt shows the tooltip by itself; only moving by keys needs it shown here.
    if (actionAt(mapFromGlobal(QCursor::pos())) == action)
        return;
    const auto *item = qobject_cast<TMenuItem *>(action);
    if (!item || item->hint().isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QRect area = actionGeometry(action);
    QToolTip::showText(mapToGlobal(area.bottomRight()), item->hint(), this, area);
}

namespace {

// The first control of the window that keys can reach, or none.
QWidget *firstFocusableControl(QWidget *window)
{
    for (QWidget *next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if (next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return nullptr;
}

} // namespace

void TPopupMenu::keyPressEvent(QKeyEvent *event)
{
    const QAction *before = activeAction();
    QMenu::keyPressEvent(event);
    if (!isVisible())
        return;
    const bool step = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    const bool unusedText = !event->isAccepted() && !event->text().trimmed().isEmpty();
    if ((step && activeAction() == before) || unusedText)
        emit keyChangedNothing(event->key());
}

void TPopupMenu::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    // The control that has the window's focus keeps it while the menu is open: keys reach the
    // menu all the same, and a reader is not told the focus came back when it closes.
    if (QWidget *owner = parentWidget())
        setFocusProxy(owner->window()->focusWidget());
}

void TPopupMenu::hideEvent(QHideEvent *event)
{
    QMenu::hideEvent(event);
    setFocusProxy(nullptr);
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    // Without a control holding the window's focus, a reader's focus would stay in the closed
    // menu; looked for once the chosen item has acted, as that may enable the controls.
    QTimer::singleShot(0, owner, [window = QPointer<QWidget>(owner->window())] {
        if (!window || !window->isActiveWindow())
            return;
        const QWidget *focus = window->focusWidget();
        if (focus && focus->isEnabled() && focus->isVisible())
            return;
        if (QWidget *control = firstFocusableControl(window))
            control->setFocus(Qt::PopupFocusReason);
    });
}
