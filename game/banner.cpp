#include "controls/panel.h"
#include "controls/toolbar.h"
#include "ui/Unit1.h"

#include <QRegion>

namespace {

// The banner's top when it lies below the visible part of the dice area.
constexpr int bannerHiddenTop = 85;

} // namespace

void TForm1::HideBanner()
{
    if (Panel7->top() == bannerHiddenTop)
        return;
    for (int top = 1; top <= bannerHiddenTop; ++top)
        MoveBanner(top);
    // The focus left on the banner when the last game ended goes with it to Spin.
    if (focusWidget() == Panel7)
        spin->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowBanner()
{
    Panel7->BringToFront();
    for (int top = bannerHiddenTop; top >= 1; --top)
        MoveBanner(top);
}

void TForm1::MoveBanner(int top)
{
    const QRect before = Panel7->geometry();
    Panel7->setTop(top);
    // Painted at once, so the slide shows even though no event is handled until it ends; Qt
    // shifts the banner's own pixels, so each move draws only a one-pixel strip.
    QWidget *area = Panel7->parentWidget();
    area->repaint(QRegion(before).xored(Panel7->geometry()) & area->rect());
}
