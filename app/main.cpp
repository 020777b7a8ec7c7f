#include "platform/accessibility.h"
#include "platform/application.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApplication(argc, argv);
    installAccessibility();
    QApplication::setApplicationName(QStringLiteral("Quintaro"));
    Application->setTitle(QStringLiteral("Quintaro"));
    Application->setHelpFile(QStringLiteral("quintaro.hlp"));
    Application->CreateForm(Form1);
    Application->Run();
    // The game has no failure exit: closing or leaving it always ends with 0.
    return 0;
}
