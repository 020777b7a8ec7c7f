/*
 * Draws a form's custom title bar and turns mouse input on it into window actions. The constructor
 * builds the system menu and installs the bar in its form. Painting fills blended colour bands for
 * the current activation, then draws the icon, the caption and three bevelled buttons. The button
 * rectangles are recomputed from the width on each call, and a press remembers the one it hit, so
 * only a release inside that button acts.
 */
#include "controls/mars_caption.h"

#include "controls/bevel.h"
#include "controls/contrast.h"
#include "controls/form.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The 18-pixel bar leaves 2 pixels above and below each 14-pixel-high button.
constexpr int barHeight = 18;
constexpr int buttonWidth = 16;
constexpr int buttonHeight = 14;

enum Glyph { MinimizeGlyph, MaximizeGlyph, RestoreGlyph, CloseGlyph };

QColor blend(const QColor &from, const QColor &to, int step, int steps)
{
    // Steps evenly from from at step 0 to to at step steps−1, truncating: 0 to 192 over 64 steps
    // gives 192·21/63 = 64 at step 21. The max avoids dividing by zero for a single step.
    const auto mix = [&](int a, int b) { return a + (b - a) * step / std::max(1, steps - 1); };
    return QColor(
        mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

void drawGlyph(QPainter &painter, const QRect &box, int glyph, const QColor &colour)
{
    const QPoint c = box.center();
    painter.setPen(QPen(colour, 1));
    switch (glyph) {
    case MinimizeGlyph:
        painter.fillRect(QRect(c.x() - 3, c.y() + 2, 6, 2), colour);
        break;
    case MaximizeGlyph:
        painter.drawRect(QRect(c.x() - 4, c.y() - 4, 8, 7));
        painter.drawLine(c.x() - 4, c.y() - 3, c.x() + 4, c.y() - 3);
        break;
    case RestoreGlyph:
        painter.drawRect(QRect(c.x() - 2, c.y() - 4, 6, 5));
        painter.drawRect(QRect(c.x() - 4, c.y() - 1, 6, 5));
        break;
    case CloseGlyph:
        painter.setPen(QPen(colour, 1.6));
        painter.drawLine(c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3);
        painter.drawLine(c.x() - 3, c.y() + 3, c.x() + 3, c.y() - 3);
        break;
    }
}

} // namespace

TMarsCaption::TMarsCaption(TForm *form)
    : QWidget(form)
    , m_form(form)
    , m_systemMenu(new QMenu(this))
    , m_restoreItem(m_systemMenu->addAction(tr("&Restore"), form, &TForm::restore))
    , m_moveItem(m_systemMenu->addAction(tr("&Move"), this,
          [this] {
              if (QWindow *window = m_form->windowHandle())
                  window->startSystemMove();
          }))
    , m_minimizeItem(m_systemMenu->addAction(tr("Mi&nimize"), form, &QWidget::showMinimized))
    , m_maximizeItem(m_systemMenu->addAction(tr("Ma&ximize"), form, &TForm::maximize))
{
    setFixedHeight(barHeight);
    // The menu is a window of its own; this hands it the bar's font and colours.
    m_systemMenu->setAttribute(Qt::WA_WindowPropagation);
    m_systemMenu->addSeparator();
    m_systemMenu->addAction(tr("&Close\tAlt+F4"), m_form, &QWidget::close);
    // The items' enabled states are set each time the menu opens, from the window's state at that
    // moment.
    connect(m_systemMenu, &QMenu::aboutToShow, this, &TMarsCaption::enableSystemMenuItems);
    // Called after the fixed height is set, so the form's fixed size already counts the bar's 18
    // pixels.
    form->setTitleBar(this);
}

void TMarsCaption::enableSystemMenuItems()
{
    const bool maximized = m_form->isMaximized();
    const bool minimized = m_form->isMinimized();
    m_restoreItem->setEnabled(maximized || minimized);
    m_moveItem->setEnabled(!maximized);
    m_minimizeItem->setEnabled(!minimized);
    m_maximizeItem->setEnabled(!maximized);
}

void TMarsCaption::setActiveColors(const QColor &begin, const QColor &end, const QColor &font)
{
    m_active = { begin, end, font };
    update();
}

void TMarsCaption::setInactiveColors(const QColor &begin, const QColor &end, const QColor &font)
{
    m_inactive = { begin, end, font };
    update();
}

void TMarsCaption::setNumColors(int numColors)
{
    // Counts below one become a single band, which is the begin colour alone.
    m_numColors = std::max(1, numColors);
    update();
}

void TMarsCaption::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    update();
}

const TMarsCaption::Colours &TMarsCaption::colours() const
{
    return m_form->isActiveWindow() ? m_active : m_inactive;
}

QList<QColor> TMarsCaption::bandColors() const
{
    QList<QColor> bands;
    for (int step = 0; step < m_numColors; ++step)
        bands.append(blend(colours().begin, colours().end, step, m_numColors));
    return bands;
}

QColor TMarsCaption::fontColor() const
{
    return colours().font;
}

QRect TMarsCaption::systemMenuRect() const
{
    return QRect(2, 1, 16, 16);
}

QRect TMarsCaption::closeRect() const
{
    // Buttons are placed from the right edge. At width 300, close starts at 282, maximise at 264
    // after a 2-pixel gap, and minimise at 248, touching maximise.
    return QRect(width() - buttonWidth - 2, 2, buttonWidth, buttonHeight);
}

QRect TMarsCaption::maximizeRect() const
{
    return closeRect().translated(-buttonWidth - 2, 0);
}

QRect TMarsCaption::minimizeRect() const
{
    return maximizeRect().translated(-buttonWidth, 0);
}

void TMarsCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QList<QColor> bands = bandColors();
    const int count = static_cast<int>(bands.size());
    for (int band = 0; band < count; ++band) {
        // Integer edges make neighbouring bands meet with no gap, and the last band ends exactly
        // at the width. At width 300 with 64 bands, band 0 covers x 0–3 and band 1 covers 4–8.
        const int left = width() * band / count;
        const int right = width() * (band + 1) / count;
        painter.fillRect(QRect(left, 0, right - left, height()), bands[band]);
    }

    m_form->windowIcon().paint(&painter, systemMenuRect());

    painter.setFont(m_captionFont);
    painter.setPen(fontColor());
    // The caption sits between the icon and the minimise button with 4 pixels on each side; at
    // width 300 it spans x 21 to 243.
    const QRect textArea(systemMenuRect().right() + 4, 0,
        minimizeRect().left() - systemMenuRect().right() - 8, height());
    painter.drawText(
        textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_form->windowTitle());

    drawButton(painter, minimizeRect(), MinimizeGlyph);
    drawButton(painter, maximizeRect(), m_form->isMaximized() ? RestoreGlyph : MaximizeGlyph);
    drawButton(painter, closeRect(), CloseGlyph);
}

void TMarsCaption::drawButton(QPainter &painter, const QRect &area, int glyph) const
{
    // A button counts as pressed while its current rectangle equals the one stored at the press.
    const bool pressed = area == m_pressedButton;
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(area, face);
    drawBevel(painter, area, palette(), pressed ? Bevel::Lowered : Bevel::Raised);
    // The glyph shifts one pixel right and down while pressed. Its colour is moved to text
    // contrast against the button face.
    drawGlyph(painter, pressed ? area.translated(1, 1) : area, glyph,
        readableColor(palette().color(QPalette::ButtonText), face, textContrast));
}

void TMarsCaption::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (const QRect &button : { minimizeRect(), maximizeRect(), closeRect() }) {
        if (button.contains(at)) {
            m_pressedButton = button;
            update();
            return;
        }
    }
    if (systemMenuRect().contains(at)) {
        showSystemMenu();
        return;
    }
    // A move starts only once the pointer is dragged, so a double-click still reaches the bar.
    m_movePress = at;
}

void TMarsCaption::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_movePress || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *m_movePress).manhattanLength()
        < QApplication::startDragDistance())
        return;
    m_movePress.reset();
    if (QWindow *window = m_form->windowHandle())
        window->startSystemMove();
}

void TMarsCaption::mouseReleaseEvent(QMouseEvent *event)
{
    m_movePress.reset();
    const QRect pressed = m_pressedButton;
    m_pressedButton = QRect();
    update();
    // A release outside the pressed button cancels it. A press that began on the free bar stored
    // no button, so its release stops here.
    if (pressed.isNull() || !pressed.contains(event->position().toPoint()))
        return;
    // Only the three buttons' rectangles are ever stored, so a press on neither close nor maximise
    // was on minimise.
    if (pressed == closeRect())
        m_form->close();
    else if (pressed == maximizeRect())
        toggleMaximized();
    else
        m_form->showMinimized();
}

void TMarsCaption::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A double-click on the icon closes the form. From minimise's left edge to close's right edge,
    // gaps included, it does nothing; anywhere else on the bar it toggles maximising.
    if (systemMenuRect().contains(at))
        m_form->close();
    else if (!minimizeRect().united(closeRect()).contains(at))
        toggleMaximized();
}

void TMarsCaption::toggleMaximized()
{
    if (m_form->isMaximized())
        m_form->restore();
    else
        m_form->maximize();
}

void TMarsCaption::showSystemMenu()
{
    // The menu opens just under the bar's left end, in screen coordinates.
    m_systemMenu->popup(mapToGlobal(QPoint(0, height())));
}
