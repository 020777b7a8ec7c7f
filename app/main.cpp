#include "app/command_line.h"
#include "app/translations.h"
#include "controls/accessibility.h"
#include "runtime/application.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Quintaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUINTARO_VERSION));
    {
        // A plain core application answers the command line, so --help needs no display.
        QCoreApplication commandLine(argc, argv);
        installTranslations(commandLine);
        processCommandLine(commandLine);
    }
    QApplication qtApplication(argc, argv);
    installTranslations(qtApplication);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quintaro.Quintaro"));
    installAccessibility();
    Application->setTitle(QStringLiteral("Quintaro"));
    Application->setHelpFile(QStringLiteral("quintaro.hlp"));
    Application->CreateForm(Form1);
    Application->Run();
    // The game has no failure exit: closing or leaving it always ends with 0.
    return 0;
}
