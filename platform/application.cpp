/*
 * Holds the program's single application object, whose Run shows the main form, if one is set,
 * before entering Qt's event loop, and whose Terminate flags the end and leaves that loop.
 */
#include "platform/application.h"

#include <QApplication>
#include <QWidget>

namespace {
TApplication theApplication;
}

TApplication *const Application = &theApplication;

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    return QApplication::exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}
