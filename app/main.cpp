#include "app/command_line.h"
#include "app/session_end.h"
#include "app/translations.h"
#include "controls/accessibility.h"
#include "runtime/application.h"
#include "ui/Unit1.h"

#include <QApplication>

#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A sanitized build looks for leaks once the game is over but before the Qt application goes:
// taking it down unloads libraries that the graphics stack loaded, and a leak reported at exit
// from one of those could be told by no library name, so no suppression could match it.
void checkLeaksWhileLibrariesAreLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

} // namespace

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
    checkLeaksWhileLibrariesAreLoaded();
    // Closing or leaving the game, or the session ending under it, ends with 0; only a game that
    // cannot start (no display, a stray argument) ends with 1.
    return 0;
}
