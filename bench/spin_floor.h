#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QTimer;

// The least a spin can cost: a plain window of the game's size whose five 66 x 66 squares swap
// cached face pictures on the dice's own tick schedule, one timer each, and nothing else.
class SpinFloor : public QWidget {
    Q_OBJECT

public:
    explicit SpinFloor(const QSize &size);

    // Swaps faces for as long as a spin lasts, and the one tick more that ends it.
    void spin();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Die {
        QTimer *timer = nullptr;
        int face = 6;
        int ticks = 0;
    };
    QRect square(std::size_t die) const;
    void tick(std::size_t die);

    std::array<QPixmap, 6> m_faces;
    std::array<Die, 5> m_dice;
};
