/*
 * Runs an event handler so that any exception it throws is shown in an error box titled with the
 * application's name, rather than leaving the handler.
 */
#include "platform/event_dispatch.h"

#include "platform/application.h"
#include "platform/dialogs.h"

#include <QString>

#include <exception>

namespace {

void showError(const QString &message)
{
    currentDialogs().errorBox(Application->title(), message + QLatin1Char('.'));
}

} // namespace

void dispatchEvent(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Unknown error"));
    }
}
