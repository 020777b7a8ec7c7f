#pragma once

#include "controls/focus_mark.h"

#include <QColor>
#include <QWidget>

#include <memory>

class ClockTimer;

// The face after a tick that drew r in 0..4: the (r + 1)-th lowest of the five faces not shown.
int nextDieFace(int shownFace, int r);

// A die that shows a face 1..6 and, while rotating, changes it at every tick of its own timer.
class TRxDice : public QWidget {
    Q_OBJECT

public:
    explicit TRxDice(QWidget *parent = nullptr);
    ~TRxDice() override;

    void setValue(int value);
    int value() const { return m_value; }
    // Stopping only clears the flag: the die turns once more at its next tick.
    void setRotate(bool rotate);
    bool rotate() const { return m_rotate; }
    void setInterval(int intervalMs);
    // An invalid colour takes the colour of the parent's background, or of its own without one.
    void setColor(const QColor &color);
    bool isTicking() const;
    // True while another control lies over the die's middle, where a mouse would click it.
    bool isCovered() const;
    // As a mouse click: nothing happens while the die is disabled or covered.
    void click();

signals:
    void clicked();
    // The last turn after rotating has stopped is over; the face shown is the one it rests on.
    void stopped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void tick();
    QColor backgroundColor() const;

    std::unique_ptr<ClockTimer> m_timer;
    QColor m_color;
    FocusMark m_focusMark;
    int m_value = 1;
    int m_interval = 100;
    bool m_rotate = false;
};
