#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace {

// Gives the installed catalogue, or nullptr when there is none for the locale.
QTranslator *install(QCoreApplication &application, const QLocale &locale, const QString &catalogue,
    const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, catalogue, QStringLiteral("_"), folder))
        return nullptr;
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

} // namespace

void installTranslations(QCoreApplication &application)
{
    // As with gettext, LANGUAGE counts only once a real locale is set: LANG=C means English.
    const QLocale locale
        = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    const QString games = QStringLiteral(":/i18n");
    // Where the game has no catalogue it speaks English, whose own catalogue has the plurals.
    const QTranslator *game = install(application, locale, QStringLiteral("quintaro"), games);
    if (!game)
        game = install(application, QLocale(QLocale::English), QStringLiteral("quintaro"), games);
    // Qt's own buttons speak the game's language, so that one window never mixes two; they come
    // built in where the system has none to share (Windows).
    const QLocale gameLanguage(game ? game->language() : QStringLiteral("en"));
    if (gameLanguage.language() != QLocale::English
        && !install(application, gameLanguage, QStringLiteral("qtbase"), games))
        install(application, gameLanguage, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
