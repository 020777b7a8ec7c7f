#include "platform/menu.h"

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
}
