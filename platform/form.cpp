/*
 * Provides a top-level window whose content sits in a fixed-size client widget at the top left,
 * with an optional custom title bar that swaps the system frame for a drawn bevelled border. The
 * first show centres and activates the window, then queues the activated signal. A close request
 * asks closeQuery listeners, any of which can veto it by clearing the flag.
 */
#include "platform/form.h"

#include "platform/bevel.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
constexpr int drawnFrameWidth = 3;
}

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_layout(new QVBoxLayout(this))
    , m_client(new QWidget(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_client, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes any extra height, so the client stays pinned to the top.
    m_layout->addStretch();
}

void TForm::setClientSize(int width, int height)
{
    m_client->setFixedSize(width, height);
    adjustSize();
}

void TForm::setTitleBar(QWidget *titleBar)
{
    m_titleBar = titleBar;
    setWindowFlag(Qt::FramelessWindowHint);
    m_layout->setContentsMargins(
        drawnFrameWidth, drawnFrameWidth, drawnFrameWidth, drawnFrameWidth);
    // Index 0 puts the title bar above the client.
    m_layout->insertWidget(0, titleBar);
    // Without the system's frame nobody else maps Alt+F4 to a close request.
    auto *closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    adjustSize();
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    centreOnScreen();
    activateWindow();
    // Queued so that activated is emitted from the event loop after the show event has finished.
    QMetaObject::invokeMethod(this, &TForm::activated, Qt::QueuedConnection);
}

void TForm::centreOnScreen()
{
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
}

void TForm::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    emit closeQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TForm::changeEvent(QEvent *event)
{
    // The title bar is repainted so it can show whether the window is active.
    if (event->type() == QEvent::ActivationChange && m_titleBar)
        m_titleBar->update();
    QWidget::changeEvent(event);
}

void TForm::paintEvent(QPaintEvent *)
{
    if (!m_titleBar)
        return;
    QPainter painter(this);
    QRect edge = rect();
    // Each pass draws one bevel ring and shrinks the rectangle by a pixel on every side, so three
    // nested rings fill the margins set in setTitleBar.
    for (int i = 0; i < drawnFrameWidth; ++i, edge.adjust(1, 1, -1, -1))
        drawBevel(painter, edge, palette(), BevelStyle::Raised);
}
