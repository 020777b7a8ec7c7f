/*
 * Sets a cost floor for a spin: a plain widget with five die squares. Each square swaps one of six
 * face pictures drawn once in the constructor, driven by its own 40 ms timer. spin() starts all
 * five timers and blocks in a local event loop until every die has stopped. Each tick advances one
 * die's face and repaints only its square, and paintEvent redraws just the squares the dirty
 * rectangle touches.
 */
#include "bench/spin_floor.h"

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

// A plain face: a white square with its pips; how it is drawn does not matter, as it is drawn once.
QPixmap facePicture(int face)
{
    QPixmap picture(dieSize, dieSize);
    picture.fill(QColor(0, 128, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1, 1, dieSize - 2, dieSize - 2), 8, 8);
    painter.setBrush(Qt::black);
    // Pip positions on a 3 × 3 grid for faces 1 to 6; face n uses the first n entries of row n −
    // 1.
    const int pips[6][6][2] = { { { 1, 1 } }, { { 0, 0 }, { 2, 2 } },
        { { 0, 0 }, { 1, 1 }, { 2, 2 } }, { { 0, 0 }, { 0, 2 }, { 2, 0 }, { 2, 2 } },
        { { 0, 0 }, { 0, 2 }, { 1, 1 }, { 2, 0 }, { 2, 2 } },
        { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 2, 0 }, { 2, 1 }, { 2, 2 } } };
    for (int pip = 0; pip < face; ++pip) {
        const auto &at = pips[face - 1][pip];
        // Grid cells 0, 1 and 2 put pip centres at 14, 33 and 52 pixels inside the 66-pixel
        // square.
        painter.drawEllipse(QPointF(14 + 19 * at[0], 14 + 19 * at[1]), 6, 6);
    }
    return picture;
}

} // namespace

SpinFloor::SpinFloor(const QSize &size)
{
    setFixedSize(size);
    // The whole event rectangle is filled in paintEvent, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int face = 1; face <= 6; ++face)
        m_faces[std::size_t(face - 1)] = facePicture(face);
    for (std::size_t n = 0; n < m_dice.size(); ++n) {
        Die &die = m_dice[n];
        die.timer = new QTimer(this);
        die.timer->setInterval(tickMs);
        // This connection is made once per die in the constructor, so on each timeout tick runs
        // before the connections spin adds.
        connect(die.timer, &QTimer::timeout, this, [this, n] { tick(n); });
    }
}

QRect SpinFloor::square(std::size_t die) const
{
    // Squares sit at x = 8, 87, 166, 245 and 324, each 66 wide with 13 pixels between them, at y =
    // 31.
    return QRect(8 + int(die) * 79, 31, dieSize, dieSize);
}

void SpinFloor::spin()
{
    QEventLoop loop;
    // Counts the dice still turning; the loop quits when the last of the five has stopped.
    int running = int(m_dice.size());
    for (Die &die : m_dice) {
        die.ticks = 0;
        // This runs after tick, so the timer is already stopped on a die's last tick. With &loop
        // as context the connection is removed when loop is destroyed, so later spins never call
        // into this one's locals.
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
    // Faces cycle 6, 1, 2, …, 6. From the starting face 6, the 26 turns of a spin (1000 / 40 + 1)
    // end on face 2.
    die.face = die.face % 6 + 1;
    if (++die.ticks == ticksPerSpin)
        die.timer->stop();
    // Only this die's square is marked dirty, so a tick repaints 66 × 66 pixels rather than the
    // whole window.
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
