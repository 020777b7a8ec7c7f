/*
 * Draws one-pixel lines by filling rectangles instead of stroking with a pen. drawBevel and
 * drawPixelFrame both draw a rectangle's four sides through drawPixelLine, and drawBevel takes the
 * palette's Light and Dark colours as its two shades.
 */
#include "controls/bevel.h"

#include <QPainter>
#include <QPalette>

void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette, Bevel bevel)
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    // Raised puts the light colour on the top and left sides and the dark on the bottom and right;
    // Lowered swaps them.
    const QColor &topLeft = bevel == Bevel::Raised ? light : shadow;
    const QColor &bottomRight = bevel == Bevel::Raised ? shadow : light;
    drawPixelLine(painter, rect.topLeft(), rect.topRight(), topLeft);
    drawPixelLine(painter, rect.topLeft(), rect.bottomLeft(), topLeft);
    drawPixelLine(painter, rect.bottomLeft(), rect.bottomRight(), bottomRight);
    drawPixelLine(painter, rect.topRight(), rect.bottomRight(), bottomRight);
}

void drawPixelLine(QPainter &painter, const QPoint &from, const QPoint &to, const QColor &colour)
{
    // QRect(from, to) includes both points, so (0,5) to (9,5) fills 10 by 1; normalized keeps the
    // rectangle valid when to lies before from.
    painter.fillRect(QRect(from, to).normalized(), colour);
}

void drawPixelFrame(QPainter &painter, const QRect &rect, const QColor &colour)
{
    drawPixelLine(painter, rect.topLeft(), rect.topRight(), colour);
    drawPixelLine(painter, rect.topLeft(), rect.bottomLeft(), colour);
    drawPixelLine(painter, rect.bottomLeft(), rect.bottomRight(), colour);
    drawPixelLine(painter, rect.topRight(), rect.bottomRight(), colour);
}
