#include "app/session_end.h"

#include "runtime/dialogs.h"
#include "runtime/modal_wait.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

TForm1 *leavingForm = nullptr;
bool leaving = false;
QtMessageHandler nextHandler = nullptr;

// The player has left, or the display has: nothing can be asked, so errors go to stderr and
// questions (such as trying a busy table again) are answered No or Cancel.
class ConsoleDialogs final : public Dialogs {
public:
    DialogAnswer messageDialog(const QString &, const QString &) override
    {
        return DialogAnswer::None;
    }
    DialogAnswer messageBox(QWidget *, const QString &, const QString &) override
    {
        return DialogAnswer::Cancel;
    }
    QString inputBox(const QString &, const QString &, const QString &defaultText) override
    {
        return defaultText;
    }
    void errorBox(const QString &caption, const QString &text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
    void aboutBox(const QString &, const QString &) override { }
};

// Ends the process without tearing the windows down: the display they belong to may be gone.
[[noreturn]] void leave()
{
    leaving = true;
    static ConsoleDialogs console;
    installDialogs(&console);
    if (leavingForm)
        leavingForm->SessionEnd();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(EXIT_SUCCESS);
}

bool isBrokenDisplay(const QString &message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection"));
}

// Qt says the display broke just before it ends the process from inside its event loop, which
// would destroy the windows with nothing left to draw them on.
void watchForBrokenDisplay(
    QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    nextHandler(type, context, message);
    if (type != QtWarningMsg || !isBrokenDisplay(message))
        return;
    // A second break, while the first one's score is being written, can only end at once.
    if (leaving)
        std::_Exit(EXIT_SUCCESS);
    waitWithoutEvents();
    leave();
}

#ifndef _WIN32
int signalPipe[2] = { -1, -1 };

extern "C" void noteSignal(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// A signal only notes itself; the game leaves from its event loop, between two handlers.
void watchSignals()
{
    if (::pipe(signalPipe) != 0)
        return;
    for (const int end : signalPipe)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    auto *notifier
        = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        if (!leaving)
            leave();
    });
    struct sigaction action { };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
        sigaction(signal, &action, nullptr);
}
#endif

// What Qt said while opening the display, kept until it is known whether it could.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler handlerBeforeOpening = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.append(
            { type, context.file, context.line, context.function, context.category, message });
        return;
    }
    // Qt's first word on it names the display or the platform; its last one is a long story.
    const QString reason = heldMessages.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0)
                                                  : heldMessages.first().text;
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
        qPrintable(QCoreApplication::translate("DisplayOpening", "no usable display: %1")
                       .arg(reason.simplified())));
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void leaveWithSession(TForm1 &form)
{
    leavingForm = &form;
    nextHandler = qInstallMessageHandler(watchForBrokenDisplay);
#ifndef _WIN32
    watchSignals();
#endif
}

DisplayOpening::DisplayOpening()
{
    handlerBeforeOpening = qInstallMessageHandler(holdMessage);
}

DisplayOpening::~DisplayOpening()
{
    qInstallMessageHandler(handlerBeforeOpening);
    for (const HeldMessage &held : std::as_const(heldMessages)) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        handlerBeforeOpening(held.type, context, held.text);
    }
    heldMessages.clear();
}
