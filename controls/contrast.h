#pragma once

class QColor;

// The contrast ratio of two colours as accessibility guidelines define it: 1 (none) to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The colour nearest to wanted, in lightness with hue and saturation kept, that reaches the
// given contrast ratio against the background; black or white when none of that hue does.
QColor readableColor(const QColor &wanted, const QColor &background, double minimumRatio);

// The least contrast of text, and of the captions of controls that are switched off.
constexpr double textContrast = 4.5;
constexpr double disabledTextContrast = 3.0;
