#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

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
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
            qPrintable(message));
        std::exit(EXIT_FAILURE);
    }
}
