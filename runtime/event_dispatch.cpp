/*
 * Runs each event handler under a try block, so any exception is caught and its translated message
 * shown in the error box while the event loop carries on.
 */
#include "runtime/event_dispatch.h"

#include "runtime/application.h"
#include "runtime/dialogs.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

namespace {

void showError(const QString &message)
{
    // Goes through currentDialogs() so dialogs a test has installed receive the error.
    currentDialogs().errorBox(Application->title(), message + QLatin1Char('.'));
}

} // namespace

void dispatchEvent(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        // Messages marked with QT_TRANSLATE_NOOP where they are thrown find their translation.
        showError(QCoreApplication::translate("dispatchEvent", error.what()));
    } catch (...) {
        showError(QCoreApplication::translate("dispatchEvent", "Unknown error"));
    }
}
