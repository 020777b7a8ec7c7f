#pragma once

#include <Qt>

class QPainter;
class QRect;

// Whether a control shows its focus mark: only while it holds a focus that keys gave it, so a
// player who only uses the mouse never sees one.
class FocusMark {
public:
    void focusIn(Qt::FocusReason reason);
    // A control losing the focus because it was disabled says so: Qt hands the focus on with
    // the reason a Tab press gives, and the control that gets it takes this one's mark instead.
    void focusOut(Qt::FocusReason reason, bool disabled);
    bool isShown() const { return m_byKeys; }

private:
    bool m_byKeys = false;
};

// A dotted rectangle just inside the area.
void drawFocusMark(QPainter &painter, const QRect &area);
