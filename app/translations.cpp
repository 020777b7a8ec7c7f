#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace {

bool install(QCoreApplication &application, const QLocale &locale, const QString &catalogue,
    const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, catalogue, QStringLiteral("_"), folder))
        return false;
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace

void installTranslations(QCoreApplication &application)
{
    // As with gettext, LANGUAGE counts only once a real locale is set: LANG=C means English.
    const QLocale locale
        = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    // Qt's own come built in where the system has none to share (Windows).
    if (!install(application, locale, QStringLiteral("qtbase"), QStringLiteral(":/i18n")))
        install(application, locale, QStringLiteral("qtbase"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(application, locale, QStringLiteral("quintaro"), QStringLiteral(":/i18n"));
}
