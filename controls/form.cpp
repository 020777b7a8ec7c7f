#include "controls/form.h"

#include "controls/bevel.h"
#include "controls/contrast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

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
    m_layout->addWidget(m_client, 1);
    m_client->installEventFilter(this);
    useReadableDisabledText();
}

void TForm::setClientSize(int width, int height)
{
    m_client->setMinimumSize(width, height);
    fixSizeUnlessMaximized();
}

void TForm::setTitleBar(QWidget *titleBar)
{
    m_titleBar = titleBar;
    setWindowFlag(Qt::FramelessWindowHint);
    m_layout->setContentsMargins(
        drawnFrameWidth, drawnFrameWidth, drawnFrameWidth, drawnFrameWidth);
    m_layout->insertWidget(0, titleBar);
    // Without the system's frame nobody else maps Alt+F4 to a close request.
    auto *closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    fixSizeUnlessMaximized();
}

void TForm::dropTitleBarInsideSystemFrame()
{
    if (!m_titleBar || m_titleBar->isHidden())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    // A window manager that frames every window whatever it asks has drawn a title bar already.
    if (frame.isNull())
        return;
    m_titleBar->hide();
    m_layout->setContentsMargins(0, 0, 0, 0);
    fixSizeUnlessMaximized();
    update();
}

void TForm::fixSizeUnlessMaximized()
{
    if (windowState() & Qt::WindowMaximized)
        return;
    // A window manager offers no resizing, and no maximising either, for a window of fixed size.
    setFixedSize(m_layout->totalMinimumSize());
}

void TForm::maximize()
{
    if (!isMaximized())
        m_normalPosition = pos();
    setMinimumSize(m_layout->totalMinimumSize());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm::restore()
{
    showNormal();
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints and hands on its frame as it handles its first exposure; whatever is
    // queued now runs once the frame is on the screen.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !m_firstFrameShown) {
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_firstFrameShown = true;
                dropTitleBarInsideSystemFrame();
                emit firstFrameShown();
            },
            Qt::QueuedConnection);
    }
    // Until the form is shown its controls may still be in the making; they start in place.
    if (watched == m_client && event->type() == QEvent::Resize && isVisible())
        AlignControls();
    return QWidget::eventFilter(watched, event);
}

void TForm::setVisible(bool visible)
{
    // Placed before Qt makes the native window, the window is born where it belongs. Moved any
    // later, the move's own notice reaches Qt while the window manager is still framing the
    // window, and the place Qt reads back for it then is the new frame's passing one, which
    // nothing corrects: menus, dialogs, drags and screen readers would all go by it.
    if (visible && !m_shownBefore)
        centreOnScreen();
    QWidget::setVisible(visible);
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    windowHandle()->installEventFilter(this);
    activateWindow();
    QMetaObject::invokeMethod(this, &TForm::activated, Qt::QueuedConnection);
}

void TForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Some window managers put their frame around a window only after it is on the screen.
    if (m_firstFrameShown)
        dropTitleBarInsideSystemFrame();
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
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (m_titleBar)
            m_titleBar->update();
        break;
    case QEvent::WindowStateChange:
        fixSizeUnlessMaximized();
        // Fixing the size sends the maximised place along too; the window belongs where it was.
        if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMaximized)
            && windowState() == Qt::WindowNoState)
            move(m_normalPosition);
        if (m_titleBar)
            m_titleBar->update();
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        useReadableDisabledText();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TForm::useReadableDisabledText()
{
    // Only these roles are set, so every other one goes on following the application's palette.
    const QPalette theme = QApplication::palette(this);
    QPalette colours;
    for (const auto &[text, face] : { std::pair(QPalette::ButtonText, QPalette::Button),
             std::pair(QPalette::WindowText, QPalette::Window),
             std::pair(QPalette::Text, QPalette::Base) }) {
        colours.setColor(QPalette::Disabled, text,
            readableColor(theme.color(QPalette::Disabled, text),
                theme.color(QPalette::Disabled, face), disabledTextContrast));
    }
    setPalette(colours);
}

void TForm::paintEvent(QPaintEvent *)
{
    if (!m_titleBar || m_titleBar->isHidden())
        return;
    QPainter painter(this);
    QRect edge = rect();
    for (int i = 0; i < drawnFrameWidth; ++i, edge.adjust(1, 1, -1, -1))
        drawBevel(painter, edge, palette(), Bevel::Raised);
}
