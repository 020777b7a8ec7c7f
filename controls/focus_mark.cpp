#include "controls/focus_mark.h"

#include <QPainter>
#include <QRect>

#include <optional>
#include <utility>

namespace {

// The mark of a control just disabled, for the control Qt hands its focus on to. Qt delivers the
// one's focus-out and the other's focus-in one after the other, and each clears what is left.
std::optional<bool> handedOnMark;

bool isTabbing(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// A menu or another window taking the focus for a while does not change how the control got it.
bool isPassing(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

void FocusMark::focusIn(Qt::FocusReason reason)
{
    const std::optional<bool> handedOn = std::exchange(handedOnMark, std::nullopt);
    if (isTabbing(reason))
        m_byKeys = handedOn.value_or(true);
    else if (!isPassing(reason))
        m_byKeys = false;
}

void FocusMark::focusOut(Qt::FocusReason reason, bool disabled)
{
    handedOnMark.reset();
    if (disabled && isTabbing(reason))
        handedOnMark = m_byKeys;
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
