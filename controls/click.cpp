/*
 * Tests whether a mouse release is a left-button release inside the control's own rectangle.
 */
#include "controls/click.h"

#include <QMouseEvent>
#include <QWidget>

bool isClickRelease(const QWidget &control, const QMouseEvent &release)
{
    return release.button() == Qt::LeftButton
        && control.rect().contains(release.position().toPoint());
}
