#include "app/command_line.h"
#include "app/session_end.h"
#include "app/translations.h"
#include "controls/accessibility.h"
#include "runtime/application.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <optional>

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
    std::optional<DisplayOpening> opening(std::in_place);
    QApplication qtApplication(argc, argv);
    opening.reset();
    installTranslations(qtApplication);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quintaro.Quintaro"));
    installAccessibility();
    Application->setTitle(QStringLiteral("Quintaro"));
    Application->setHelpFile(QStringLiteral("quintaro.hlp"));
    Application->CreateForm(Form1);
    leaveWithSession(*Form1);
    Application->Run();
    // Closing or leaving the game, or the session ending under it, ends with 0; only a game that
    // cannot start (no display, a stray argument) ends with 1.
    return 0;
}
