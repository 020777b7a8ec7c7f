#include "app/session_end.h"

#include "runtime/dialogs.h"
#include "runtime/modal_wait.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

TForm1 *leavingForm = nullptr;
// The thread that has begun to leave, once one has.
std::atomic<QThread *> leaver = nullptr;
QtMessageHandler nextHandler = nullptr;

// How long a thread that saw the display go waits for the main thread to begin leaving before
// it leaves in its stead: the main thread would only fail to come if it were stuck.
constexpr std::chrono::seconds mainThreadPatience { 5 };
constexpr std::chrono::milliseconds pollInterval { 50 };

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

// Another thread is leaving and will end the process: this one only waits for it.
[[noreturn]] void waitForTheEnd()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// Ends the process without tearing the windows down: the display they belong to may be gone.
// One thread leaves; another that comes to leave too waits for it, and the one already leaving
// that comes again (the display breaking anew while the kept score is written) ends at once.
[[noreturn]] void leave()
{
    QThread *none = nullptr;
    if (!leaver.compare_exchange_strong(none, QThread::currentThread())) {
        if (none == QThread::currentThread())
            std::_Exit(EXIT_SUCCESS);
        waitForTheEnd();
    }
    static ConsoleDialogs console;
    installDialogs(&console);
    if (leavingForm)
        leavingForm->SessionEnd();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(EXIT_SUCCESS);
}

// For what the main thread comes to between its handlers: a signal, the event thread's word.
// It may come while a kept score is being written by the main thread's own leave, which goes on.
void leaveUnlessLeaving()
{
    if (leaver.load() == nullptr)
        leave();
}

bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Under Wayland the break may be seen first on Qt's event thread, while the main thread goes on
// with the game's data: the main thread is asked to leave, between two of its handlers.
[[noreturn]] void leaveOnMainThread()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), &leaveUnlessLeaving, Qt::QueuedConnection);
    for (auto waited = std::chrono::milliseconds::zero(); waited < mainThreadPatience;
         waited += pollInterval) {
        if (leaver.load() != nullptr)
            waitForTheEnd();
        std::this_thread::sleep_for(pollInterval);
    }
    leave();
}

bool isBrokenDisplay(const QString &message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection"));
}

// Qt says the display broke just before it ends the process, which would destroy the windows
// with nothing left to draw them on.
void watchForBrokenDisplay(
    QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    nextHandler(type, context, message);
    if (type != QtWarningMsg || !isBrokenDisplay(message))
        return;
    waitWithoutEvents();
    if (onMainThread())
        leave();
    leaveOnMainThread();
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
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &leaveUnlessLeaving);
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
