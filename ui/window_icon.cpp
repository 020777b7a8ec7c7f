/*
 * Builds the window icon by drawing the same die face on a transparent pixmap at each of five
 * sizes, from 16 to 128 pixels.
 */
#include "ui/window_icon.h"

#include "platform/rx_dice.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

QIcon QuintaroIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48, 64, 128 }) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        DrawDieFace(painter, QRectF(0, 0, size, size), 5, Qt::transparent);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
