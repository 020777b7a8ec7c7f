#include "controls/rx_dice.h"

#include "controls/click.h"
#include "runtime/clock.h"
#include "runtime/random.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {

constexpr int pictureSize = 64;
// A tick picks uniformly among the faces other than the one shown.
constexpr int otherFaces = 5;

// Pip positions on a 3 × 3 grid, row by row, for faces 1..6.
constexpr std::array<std::array<bool, 9>, 6> pipLayout { {
    { 0, 0, 0, 0, 1, 0, 0, 0, 0 },
    { 1, 0, 0, 0, 0, 0, 0, 0, 1 },
    { 1, 0, 0, 0, 1, 0, 0, 0, 1 },
    { 1, 0, 1, 0, 0, 0, 1, 0, 1 },
    { 1, 0, 1, 0, 1, 0, 1, 0, 1 },
    { 1, 0, 1, 1, 0, 1, 1, 0, 1 },
} };

// One die face (1..6) as a square picture whose background is the given colour.
void drawDieFace(QPainter &painter, const QRectF &picture, int face, const QColor &background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(picture, background);

    const qreal unit = picture.width() / pictureSize;
    const QRectF body = picture.adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit);
    painter.setPen(QPen(Qt::black, 1.5 * unit));
    painter.setBrush(QColor(250, 250, 244));
    painter.drawRoundedRect(body, 9 * unit, 9 * unit);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const qreal step = body.width() / 4;
    const qreal radius = 5.5 * unit;
    const auto &pips = pipLayout.at(static_cast<std::size_t>(face - 1));
    for (int cell = 0; cell < 9; ++cell) {
        if (!pips[static_cast<std::size_t>(cell)])
            continue;
        const QPointF centre(
            body.left() + step * (cell % 3 + 1), body.top() + step * (cell / 3 + 1));
        painter.drawEllipse(centre, radius, radius);
    }
    painter.restore();
}

// The cache keys of the six faces drawn for one background and device pixel ratio.
struct FaceKeys {
    QRgb background;
    qreal ratio;
    std::array<QPixmapCache::Key, 6> faces;
};

// The whole die, border included, drawn once per face, colour and device pixel ratio. Found again
// by key rather than by name: building a name at every tick of a spin cost more than the drawing.
QPixmap diePicture(int face, const QColor &background, qreal ratio)
{
    static std::vector<FaceKeys> drawn;
    auto keys = std::find_if(drawn.begin(), drawn.end(), [&](const FaceKeys &keys) {
        return keys.background == background.rgba() && keys.ratio == ratio;
    });
    if (keys == drawn.end())
        keys = drawn.insert(drawn.end(), FaceKeys { background.rgba(), ratio, {} });
    QPixmapCache::Key &key = keys->faces.at(static_cast<std::size_t>(face - 1));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const int side = pictureSize + 2;
    picture = QPixmap(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(background);
    QPainter painter(&picture);
    drawDieFace(painter, QRectF(1, 1, pictureSize, pictureSize), face, background);
    painter.end();
    key = QPixmapCache::insert(picture);
    return picture;
}

} // namespace

int nextDieFace(int shownFace, int r)
{
    return r + 1 < shownFace ? r + 1 : r + 2;
}

TRxDice::TRxDice(QWidget *parent)
    : QWidget(parent)
    , m_timer(currentClock().createTimer([this] { tick(); }))
{
    // The picture plus one pixel on each side.
    setFixedSize(pictureSize + 2, pictureSize + 2);
    setFocusPolicy(Qt::NoFocus);
    // The picture covers every pixel, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Randomize();
}

TRxDice::~TRxDice() = default;

void TRxDice::setValue(int value)
{
    if (value < 1 || value > 6)
        throw std::out_of_range("die value " + std::to_string(value) + " out of range 1..6");
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void TRxDice::setRotate(bool rotate)
{
    m_rotate = rotate;
    if (rotate && !m_timer->isActive())
        m_timer->start(m_interval);
}

void TRxDice::setInterval(int intervalMs)
{
    m_interval = intervalMs;
    if (m_timer->isActive())
        m_timer->start(m_interval);
}

void TRxDice::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

bool TRxDice::isTicking() const
{
    return m_timer->isActive();
}

bool TRxDice::isCovered() const
{
    const QWidget *area = parentWidget();
    return area && area->childAt(geometry().center()) != this;
}

void TRxDice::click()
{
    if (isEnabled() && isVisible() && !isCovered())
        emit clicked();
}

void TRxDice::tick()
{
    setValue(nextDieFace(m_value, Random(otherFaces)));
    if (!m_rotate) {
        m_timer->stop();
        emit stopped();
    }
}

QColor TRxDice::backgroundColor() const
{
    if (m_color.isValid())
        return m_color;
    const QWidget *owner = parentWidget() ? parentWidget() : this;
    return owner->palette().color(owner->backgroundRole());
}

void TRxDice::paintEvent(QPaintEvent *)
{
    // A new palette or screen repaints the die, and the key then picks the matching picture.
    QPainter painter(this);
    painter.drawPixmap(0, 0, diePicture(m_value, backgroundColor(), devicePixelRatioF()));
    if (m_focusMark.isShown() && hasFocus())
        drawFocusMark(painter, rect().adjusted(5, 5, -5, -5));
}

// Drawn again only when the mark comes or goes: a focus that keys did not give changes nothing.
void TRxDice::focusInEvent(QFocusEvent *event)
{
    const bool marked = m_focusMark.isShown();
    m_focusMark.focusIn(event->reason());
    if (m_focusMark.isShown() || marked)
        update();
}

void TRxDice::focusOutEvent(QFocusEvent *event)
{
    if (m_focusMark.isShown())
        update();
    m_focusMark.focusOut(event->reason(), !isEnabled());
}

void TRxDice::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(event);
        return;
    }
    // Enabled or not, a die looks the same: tell assistive tools, but draw nothing again.
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent change(this, state);
    QAccessible::updateAccessibility(&change);
}

void TRxDice::mouseReleaseEvent(QMouseEvent *event)
{
    if (isClickRelease(*this, *event))
        emit clicked();
}
