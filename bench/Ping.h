// A window pinged as a window manager does (_NET_WM_PING), from a thread on an X connection of
// its own, every kPingEveryMs until Stop, which gives the longest answer; a ping still
// unanswered then counts from when it was sent.
#pragma once

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <thread>

namespace bench {

class Pinger {
public:
    static constexpr int kPingEveryMs = 10;

    struct Answers {
        double longestMs = 0;
        bool unanswered = false;  // a ping left waiting more than four intervals
        bool connected = false;
    };

    explicit Pinger(xcb_window_t window) : m_thread([this, window] { Run(window); }) {}
    ~Pinger()
    {
        if (m_thread.joinable())
            Stop();
    }
    Answers Stop()
    {
        m_stop = true;
        m_thread.join();
        return m_answers;
    }

private:
    static xcb_atom_t Atom(xcb_connection_t* c, const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    void Run(xcb_window_t window)
    {
        using Clock = std::chrono::steady_clock;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return;
        }
        m_answers.connected = true;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        // The toolkit sends its answer to the root window, to those selecting its structure events.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), ping = Atom(c, "_NET_WM_PING");
        std::map<uint32_t, Clock::time_point> sent;
        uint32_t serial = 0;
        Clock::time_point next = Clock::now();
        const auto since = [](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        };
        while (!m_stop) {
            if (Clock::now() >= next) {
                xcb_client_message_event_t e{};
                e.response_type = XCB_CLIENT_MESSAGE;
                e.format = 32;
                e.window = window;
                e.type = protocols;
                e.data.data32[0] = ping;
                e.data.data32[1] = ++serial;  // the timestamp field, here a serial number
                e.data.data32[2] = window;
                xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
                xcb_flush(c);
                sent[serial] = Clock::now();
                next += std::chrono::milliseconds(kPingEveryMs);
            }
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, 2);
            while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->data.data32[0] == ping &&
                    m->data.data32[2] == window) {
                    if (auto it = sent.find(m->data.data32[1]); it != sent.end()) {
                        m_answers.longestMs = std::max(m_answers.longestMs, since(it->second));
                        sent.erase(it);
                    }
                }
                std::free(event);
            }
        }
        for (const auto& [_, when] : sent) {
            const double waited = since(when);
            m_answers.longestMs = std::max(m_answers.longestMs, waited);
            m_answers.unanswered = m_answers.unanswered || waited > 4 * kPingEveryMs;
        }
        xcb_disconnect(c);
    }

    std::atomic<bool> m_stop{false};
    Answers m_answers;  // the thread's until Stop has joined it
    std::thread m_thread;
};

}  // namespace bench
