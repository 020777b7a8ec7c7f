#include "bench/spin_floor.h"

#include "controls/rx_dice.h"

#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int dieSize = 66;
constexpr int tickMs = 40;
constexpr int spinMs = 1000;
// The dice stop at the first tick after the spin timer, and turn once more then.
constexpr int ticksPerSpin = spinMs / tickMs + 1;

} // namespace

SpinFloor::SpinFloor(const QSize &size)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int face = 1; face <= 6; ++face) {
        QPixmap &picture = m_faces[std::size_t(face - 1)];
        picture = QPixmap(dieSize, dieSize);
        QPainter painter(&picture);
        DrawDieFace(painter, QRectF(1, 1, dieSize - 2, dieSize - 2), face, QColor(0, 128, 0));
    }
    for (std::size_t n = 0; n < m_dice.size(); ++n) {
        Die &die = m_dice[n];
        die.timer = new QTimer(this);
        die.timer->setInterval(tickMs);
        connect(die.timer, &QTimer::timeout, this, [this, n] { tick(n); });
    }
}

QRect SpinFloor::square(std::size_t die) const
{
    return QRect(8 + int(die) * 79, 31, dieSize, dieSize);
}

void SpinFloor::spin()
{
    QEventLoop loop;
    int running = int(m_dice.size());
    for (Die &die : m_dice) {
        die.ticks = 0;
        connect(die.timer, &QTimer::timeout, &loop, [&] {
            if (!die.timer->isActive() && --running == 0)
                loop.quit();
        });
        die.timer->start();
    }
    loop.exec();
}

void SpinFloor::tick(std::size_t n)
{
    Die &die = m_dice[n];
    die.face = die.face % 6 + 1;
    if (++die.ticks == ticksPerSpin)
        die.timer->stop();
    update(square(n));
}

void SpinFloor::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0, 128, 0));
    for (std::size_t n = 0; n < m_dice.size(); ++n) {
        if (event->rect().intersects(square(n)))
            painter.drawPixmap(square(n).topLeft(), m_faces[std::size_t(m_dice[n].face - 1)]);
    }
}
