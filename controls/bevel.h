#pragma once

class QPainter;
class QPalette;
class QRect;

enum class Bevel { None, Raised, Lowered };

// The one-pixel 3D edge of the classic desktop look, light on one side and shadow on the other;
// None draws nothing.
void drawBevel(QPainter &painter, const QRect &rect, const QPalette &palette, Bevel bevel);
