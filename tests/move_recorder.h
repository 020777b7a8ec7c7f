#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <vector>

// Records the places a widget is moved to and how often it is painted.
class MoveRecorder : public QObject {
public:
    explicit MoveRecorder(QWidget *widget) { widget->installEventFilter(this); }
    std::vector<int> tops;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            tops.push_back(static_cast<QWidget *>(watched)->y());
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
