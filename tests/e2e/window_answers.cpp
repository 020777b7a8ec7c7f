// Pings a window the way a window manager does (_NET_WM_PING) again and again for a while, and
// prints the longest its program took to answer and when that ping was sent, in milliseconds from
// the start, and how many pings it answered: a program whose window is frozen answers only when
// it thaws.
//   window_answers WINDOW SECONDS
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the ping numbered `serial` came back before the deadline.
bool awaitAnswer(xcb_connection_t *connection, xcb_atom_t ping, std::uint32_t serial,
    Clock::time_point deadline)
{
    pollfd display { xcb_get_file_descriptor(connection), POLLIN, 0 };
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->data.data32[0] == ping && message->data.data32[1] == serial)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - Clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return false;
        ::poll(&display, 1, int(left.count()));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW SECONDS\n", argv[0]);
        return 2;
    }
    const auto window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const auto lasting = std::chrono::milliseconds(long(std::atof(argv[2]) * 1000));
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    // The answer goes to the root window, as to the window manager.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + lasting;
    long longest = 0;
    long longestAt = 0;
    int answered = 0;
    for (std::uint32_t serial = 1; Clock::now() < end; ++serial) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = serial;
        message.data.data32[2] = window;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
            reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
        const Clock::time_point sent = Clock::now();
        // A frozen program answers when it thaws; one that never answers is reported as such.
        if (!awaitAnswer(connection, ping, serial, sent + lasting + std::chrono::seconds(10))) {
            std::printf("unanswered after %d pings\n", answered);
            return 1;
        }
        ++answered;
        const auto took = long(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
        if (took > longest) {
            longest = took;
            longestAt = long(std::chrono::duration_cast<std::chrono::milliseconds>(sent - start).count());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("%ld %ld %d\n", longest, longestAt, answered);
    xcb_disconnect(connection);
    return 0;
}
