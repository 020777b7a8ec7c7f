/*
 * Paints a filled panel with an optional one-pixel frame, a bevel just inside it, and a centred
 * caption kept readable against the panel's face. It emits clicked on a left release over it.
 * Child controls go either in a client widget, made on first request and kept filling the area
 * inside the frame, or in the panel itself until then.
 */
#include "controls/panel.h"

#include "controls/bevel.h"
#include "controls/click.h"
#include "controls/contrast.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    // A panel shows the standard face colour of the current palette rather than its parent's.
    setBackgroundRole(QPalette::Button);
}

void TPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::setBevelOuter(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void TPanel::setBorderSingle(bool single)
{
    m_borderSingle = single;
    // The frame takes one pixel on each side, so the client area must shrink or grow to match.
    if (m_client)
        m_client->setGeometry(insideBorder());
    update();
}

void TPanel::setColor(const QColor &color)
{
    // Set as the window colour, so the controls inside take it while their own faces do not.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setBackgroundRole(QPalette::Window);
}

void TPanel::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void TPanel::setTop(int top)
{
    move(x(), top);
}

QRect TPanel::insideBorder() const
{
    return m_borderSingle ? rect().adjusted(1, 1, -1, -1) : rect();
}

QWidget *TPanel::clientArea()
{
    if (!m_client) {
        // Made only on first request; until then controlParent returns the panel itself.
        m_client = new QWidget(this);
        m_client->setGeometry(insideBorder());
    }
    return m_client;
}

QWidget *TPanel::controlParent() const
{
    // The const_cast only hands back this panel as a parent for new controls.
    return m_client ? m_client : const_cast<TPanel *>(this);
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    if (m_client)
        m_client->setGeometry(insideBorder());
    QWidget::resizeEvent(event);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = insideBorder();
    if (m_borderSingle)
        drawPixelFrame(painter, rect(), palette().color(QPalette::Shadow));
    drawBevel(painter, inside, palette(), m_bevel);
    // The caption's colour is checked against whichever role currently fills the background,
    // Button or Window.
    const QColor face = palette().color(backgroundRole());
    const QColor wanted
        = m_fontColor.isValid() ? m_fontColor : palette().color(QPalette::WindowText);
    painter.setPen(readableColor(wanted, face, textContrast));
    painter.drawText(inside, Qt::AlignCenter, m_caption);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (isClickRelease(*this, *event))
        emit clicked();
}
