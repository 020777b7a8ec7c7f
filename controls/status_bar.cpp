#include "controls/status_bar.h"

#include "controls/bevel.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

void TStatusPanel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (!m_bar)
        return;
    m_bar->update(m_bar->panelRect(m_index));
    emit m_bar->panelChanged(m_index);
}

TStatusBar::TStatusBar(QWidget *parent)
    : QWidget(parent)
{
    // The bar fills every pixel, so a panel's new text repaints nothing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < panelCount; ++i) {
        Panels.m_panels[i].m_bar = this;
        Panels.m_panels[i].m_index = i;
    }
}

QRect TStatusBar::panelRect(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += Panels[i]->width();
    const bool last = index == panelCount - 1;
    const int width = last ? std::max(0, this->width() - left) : Panels[index]->width();
    // Neighbouring panels are kept two pixels apart, as separate panels are drawn.
    return QRect(left, 2, width - 2, height() - 2);
}

void TStatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < panelCount; ++i) {
        const TStatusPanel &panel = *Panels[i];
        const QRect area = panelRect(i);
        // Laying out a panel's text costs more than anything else here; a new text in one panel
        // need not lay out the others.
        if (!event->region().intersects(area))
            continue;
        drawBevel(painter, area, palette(), panel.bevel());
        const Qt::Alignment align = panel.alignment() == TStatusPanel::Alignment::Centre
            ? Qt::AlignCenter
            : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(area.adjusted(2, 0, -1, 0), align | Qt::TextSingleLine, panel.text());
    }
}
