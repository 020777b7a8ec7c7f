#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Qt's own window-system options, which QApplication takes off the command line after us.
void acceptQtOptions(QCommandLineParser &parser)
{
    const QStringList withValue { QStringLiteral("display"), QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("style"),
        QStringLiteral("stylesheet") };
    for (const QString &name : withValue) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString &name : { QStringLiteral("reverse"), QStringLiteral("widgetcount") }) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Where Qt's parser itself answers --help: on standard error where there is one to see, that is a
// console or handles given by whoever started the game; a program started from Explorer or a
// shortcut has neither, and shows a message box.
void reportError(const QString &message)
{
    const QString text = QCoreApplication::applicationName() + QStringLiteral(": ") + message;
#ifdef _WIN32
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    if (!::GetConsoleWindow() && !(startup.dwFlags & STARTF_USESTDHANDLES)) {
        ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
            reinterpret_cast<const wchar_t *>(QCoreApplication::applicationName().utf16()),
            MB_OK | MB_ICONERROR);
        return;
    }
#endif
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

void processCommandLine(const QCoreApplication &application)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("ProcessCommandLine",
        "A dice game for one player: five dice, three spins a turn, thirteen ways to score."));
    // Qt spells its options with one dash; the game's own take one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    acceptQtOptions(parser);
    parser.process(application);
    // process() refuses unknown options but lets stray words through; the game takes none.
    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty()) {
        const QString message
            = QCoreApplication::translate("ProcessCommandLine", "Unexpected argument '%1'.")
                  .arg(words.first());
        reportError(message);
        std::exit(EXIT_FAILURE);
    }
}
