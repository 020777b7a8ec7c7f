#include "controls/toolbar.h"

#include "controls/bevel.h"
#include "controls/contrast.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int arrowWidth = 9;
constexpr int captionMargin = 2;

void drawDropdownArrow(QPainter &painter, const QPoint &centre, const QColor &colour)
{
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 3, centre.y() - 1);
    arrow.lineTo(centre.x() + 3, centre.y() - 1);
    arrow.lineTo(centre.x(), centre.y() + 2);
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
}

// The caption as it is drawn: "&&" shows one ampersand, any other "&" only underlines the
// character after it. Walked by hand, as a regular expression here cost the window's first
// frame the compiling of it.
QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype at = 0; at < caption.size(); ++at) {
        if (caption[at] == u'&' && at + 1 < caption.size())
            ++at;
        shown += caption[at];
    }
    return shown;
}

} // namespace

TDock97::TDock97(QWidget *parent)
    : QWidget(parent)
{
    // The dock fills every pixel, so a button drawn again over it repaints nothing beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDock97::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    drawBevel(painter, rect(), palette(), Bevel::Raised);
}

TToolbar97::TToolbar97(QWidget *parent)
    : QWidget(parent)
{
}

TToolbarButton97::TToolbarButton97(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A keyboard mnemonic arrives as a click; for a drop-down button it opens the menu.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_menu)
            openMenu();
    });
}

void TToolbarButton97::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    update();
}

void TToolbarButton97::setDropdownArrow(bool arrow)
{
    m_dropdownArrow = arrow;
    update();
}

void TToolbarButton97::setFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

QColor TToolbarButton97::captionColor() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QColor wanted
        = m_fontColor.isValid() ? m_fontColor : palette().color(QPalette::ButtonText);
    return readableColor(wanted, palette().color(QPalette::Button), textContrast);
}

void TToolbarButton97::openMenu()
{
    m_menuOpen = true;
    update();
    connect(
        m_menu, &QMenu::aboutToHide, this,
        [this] {
            m_menuOpen = false;
            // The menu took the pointer, so no leave event told the button it has gone.
            m_hovered = rect().contains(mapFromGlobal(QCursor::pos()));
            update();
        },
        Qt::SingleShotConnection);
    m_menu->popup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)));
}

bool TToolbarButton97::event(QEvent *event)
{
    // A mnemonic presses the button at once instead of animating a press for a tenth of a second.
    if (event->type() == QEvent::Shortcut) {
        click();
        return true;
    }
    return QAbstractButton::event(event);
}

void TToolbarButton97::mousePressEvent(QMouseEvent *event)
{
    // A drop-down opens on the press, as menus do, rather than waiting for the release.
    if (m_menu && isEnabled() && event->button() == Qt::LeftButton) {
        openMenu();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void TToolbarButton97::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TToolbarButton97::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

QSize TToolbarButton97::sizeHint() const
{
    const QString shown = shownCaption(text());
    // The caption is centred by its advance, but a glyph may reach past it on either side, as
    // a round letter does; the wider reach is needed on both sides.
    const int advance = fontMetrics().horizontalAdvance(shown);
    const QRect ink = fontMetrics().boundingRect(shown);
    const int reach = std::max({ 0, -ink.left(), ink.right() + 1 - advance });
    const int width
        = advance + 2 * reach + 2 * captionMargin + (m_dropdownArrow ? arrowWidth : 0);
    return QSize(width, height());
}

void TToolbarButton97::focusInEvent(QFocusEvent *event)
{
    m_focusMark.focusIn(event->reason());
    QAbstractButton::focusInEvent(event);
}

void TToolbarButton97::focusOutEvent(QFocusEvent *event)
{
    m_focusMark.focusOut(event->reason(), !isEnabled());
    QAbstractButton::focusOutEvent(event);
}

void TToolbarButton97::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void TToolbarButton97::keyReleaseEvent(QKeyEvent *event)
{
    QWidget::keyReleaseEvent(event);
}

void TToolbarButton97::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    const bool sunken = isDown() || m_menuOpen;
    if (sunken)
        drawBevel(painter, frame, palette(), Bevel::Lowered);
    else if (!m_flat || (m_hovered && isEnabled()))
        drawBevel(painter, frame, palette(), Bevel::Raised);
    if (!m_flat && !sunken) {
        // A raised button gets the full two-pixel edge so it stands out from its flat neighbours.
        const QColor shadow = palette().color(QPalette::Shadow);
        drawPixelLine(painter, frame.bottomLeft(), frame.bottomRight(), shadow);
        drawPixelLine(painter, frame.topRight(), frame.bottomRight(), shadow);
    }

    QRect textArea = frame.adjusted(captionMargin, 0, -captionMargin, 0);
    if (m_dropdownArrow)
        textArea.setRight(textArea.right() - arrowWidth);
    if (sunken)
        textArea.translate(1, 1);

    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QColor textColour = captionColor();
    const QColor face = palette().color(QPalette::Button);
    if (!isEnabled() && textColour.lightness() < face.lightness()) {
        // Dark disabled text is embossed with a light copy one pixel down-right; light text on a
        // dark face would only look doubled.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(textArea.translated(1, 1), flags, text());
    }
    painter.setPen(textColour);
    painter.drawText(textArea, flags, text());
    if (m_dropdownArrow)
        drawDropdownArrow(painter,
            QPoint(textArea.right() + arrowWidth / 2 + 1, textArea.center().y()), textColour);
    if (m_focusMark.isShown() && hasFocus())
        drawFocusMark(painter, frame.adjusted(3, 3, -3, -3));
}
