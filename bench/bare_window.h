#pragma once

#include <QMainWindow>

class QSize;
class QToolButton;

// The yardstick for the game: a plain Qt window of the same size with a toolbar, an empty area
// and a status bar, built from the same tree with the same compiler and flags.
class BareWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit BareWindow(const QSize &size);

    QToolButton *spinButton() const { return m_spinButton; }
    QWidget *area() const { return centralWidget(); }

private:
    QToolButton *m_spinButton = nullptr;
};
