/*
 * Builds a fixed-size main window to measure the game against: a non-movable toolbar of four
 * actions, a filled green central area and a status message. Its spin button is kept so that
 * clicks can be timed on it.
 */
#include "bench/bare_window.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

BareWindow::BareWindow(const QSize &size)
{
    setWindowTitle(tr("Bare window"));
    QToolBar *toolbar = addToolBar(tr("Toolbar"));
    toolbar->setMovable(false);
    toolbar->addAction(tr("&File"));
    toolbar->addAction(tr("&Score"));
    QAction *spin = toolbar->addAction(tr("Spin Dice"));
    // Checkable, so that each click changes the button's look and repaints it.
    spin->setCheckable(true);
    // widgetForAction gives the toolbar's own button for the action, which spinButton() hands out.
    m_spinButton = qobject_cast<QToolButton *>(toolbar->widgetForAction(spin));
    toolbar->addAction(tr("&About"));

    auto *area = new QWidget(this);
    area->setAutoFillBackground(true);
    area->setPalette(QPalette(QColor(0, 128, 0)));
    setCentralWidget(area);
    statusBar()->showMessage(tr("No Game Active"));
    setFixedSize(size);
}
