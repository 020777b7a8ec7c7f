/*
 * Paints a panel as an optional black one-pixel border, then an optional raised bevel inside it,
 * then the caption centred over what remains, and emits clicked on a left-button release inside
 * it. Each appearance setter stores its value and repaints.
 */
#include "platform/panel.h"

#include "platform/bevel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent)
    : QWidget(parent)
{
    // Needed so the Window colour set by setColor fills the background; paintEvent draws nothing
    // beneath the bevel.
    setAutoFillBackground(true);
    // A panel keeps the standard face colour rather than taking its parent's.
    setColor(QGuiApplication::palette().color(QPalette::Button));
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
    update();
}

void TPanel::setColor(const QColor &color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
}

void TPanel::setTop(int top)
{
    move(x(), top);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect inside = rect();
    if (m_borderSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        // The bevel and caption then start one pixel in from the border line.
        inside.adjust(1, 1, -1, -1);
    }
    if (m_bevel == Bevel::Raised)
        drawBevel(painter, inside, palette(), BevelStyle::Raised);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inside, Qt::AlignCenter, m_caption);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the panel emits nothing, so dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
