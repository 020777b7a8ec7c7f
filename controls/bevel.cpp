#include "controls/bevel.h"

#include <QPainter>
#include <QPalette>

void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette, BevelStyle style)
{
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor &topLeft = style == BevelStyle::Raised ? light : shadow;
    const QColor &bottomRight = style == BevelStyle::Raised ? shadow : light;
    painter.save();
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}
