#pragma once

class QColor;
class QPainter;
class QPalette;
class QPoint;
class QRect;

enum class Bevel { None, Raised, Lowered };

// The one-pixel 3D edge of the classic desktop look, light on one side and shadow on the other;
// None draws nothing.
void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette, Bevel bevel);

// A straight line one pixel wide from one point to the other, both included, filling whole
// pixels at any scale: a scaled pen one pixel wide covers only one device pixel of each, and
// what lies below shows through beside it.
void drawPixelLine(QPainter &painter, const QPoint &from, const QPoint &to, const QColor &colour);

// The outline of the rectangle, on its outermost pixels, at any scale.
void drawPixelFrame(QPainter &painter, const QRect &rect, const QColor &colour);
