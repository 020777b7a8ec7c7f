#include "runtime/application.h"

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
    const int exitCode = QApplication::exec();
    // Widgets must go before the Qt application object that main() owns.
    m_mainForm.reset();
    return exitCode;
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}
