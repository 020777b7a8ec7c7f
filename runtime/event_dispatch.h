#pragma once

#include <QObject>

#include <functional>

// Runs an event handler; an error it raises is shown in the error box and the event loop goes on.
void dispatchEvent(const std::function<void()> &handler);

// Connects a signal to a handler of the receiver, always through dispatchEvent.
template <typename Sender, typename Signal, typename Receiver, typename... Args>
void connectHandler(
    Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)(Args...))
{
    QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        dispatchEvent([&] { (receiver->*handler)(args...); });
    });
}
