#include "controls/focus_mark.h"

#include <QPainter>
#include <QRect>

namespace {

// A menu or another window taking the focus for a while does not change how the control got it.
bool isPassing(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

void FocusMark::focusIn(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        m_byKeys = true;
    else if (!isPassing(reason))
        m_byKeys = false;
}

void FocusMark::focusOut(Qt::FocusReason reason)
{
    if (!isPassing(reason))
        m_byKeys = false;
}

void drawFocusMark(QPainter &painter, const QRect &area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}
