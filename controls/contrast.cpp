#include "controls/contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableColor(const QColor &wanted, const QColor &background, double minimumRatio)
{
    if (contrastRatio(wanted, background) >= minimumRatio)
        return wanted;
    // Against a dark background only lighter colours gain contrast, against a light one darker.
    const bool lighten
        = contrastRatio(Qt::white, background) > contrastRatio(Qt::black, background);
    const QColor extreme = lighten ? QColor(Qt::white) : QColor(Qt::black);
    if (contrastRatio(extreme, background) < minimumRatio)
        return extreme;

    const QColor hsl = wanted.toHsl();
    const auto withLightness = [&](double lightness) {
        // Rounded to what the screen shows, so the ratio is checked on the colour drawn.
        return QColor(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).rgb());
    };
    // Lightness moves contrast one way only, so halving the step finds the nearest that is enough.
    double enough = lighten ? 1.0 : 0.0;
    double notEnough = hsl.lightnessF();
    for (int step = 0; step < 24; ++step) {
        const double middle = (enough + notEnough) / 2;
        if (contrastRatio(withLightness(middle), background) >= minimumRatio)
            enough = middle;
        else
            notEnough = middle;
    }
    return withLightness(enough);
}
