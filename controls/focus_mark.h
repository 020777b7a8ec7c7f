#pragma once

#include <Qt>

class QPainter;
class QRect;

// Whether a control shows its focus mark: only while it holds a focus that keys gave it, so a
// player who only uses the mouse never sees one.
class FocusMark {
public:
    void focusIn(Qt::FocusReason reason);
    void focusOut(Qt::FocusReason reason);
    bool isShown() const { return m_byKeys; }

private:
    bool m_byKeys = false;
};

// A dotted rectangle just inside the area.
void drawFocusMark(QPainter &painter, const QRect &area);
