#include "controls/bevel.h"

#include <QPainter>
#include <QPalette>

void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette, Bevel bevel)
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor &topLeft = bevel == Bevel::Raised ? light : shadow;
    const QColor &bottomRight = bevel == Bevel::Raised ? shadow : light;
    painter.save();
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}
