// The windows a selection reader asks owners to convert into, kept while an owner still owes an
// answer on one.
//
// An owner answers a conversion by writing the requestor window's property and sending it a
// SelectionNotify, however late. A window destroyed before that leaves the owner writing to a
// window that is gone, which an owner that does not expect it cannot survive: mutter's XWayland
// selection bridge reads a Wayland client's copy before it answers, and its SendEvent to a
// requestor destroyed meanwhile (BadWindow, request code 25) is an X error it does not trap, on
// which the whole session ends. So a window the reader is done with is destroyed only once every
// request made on it was answered, or a grace period after the reader gave up on them; until then
// a late answer on it is taken and thrown away (an incremental one drained to its end, since its
// owner serves nobody else until then). A window with nothing owed is reused by the next request:
// its late answers can no longer be mistaken for the next transfer's.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace tavlo {

class X11Connection;

class X11RequestorWindows {
public:
    using Clock = std::chrono::steady_clock;

    // How long a window the reader gave up on waits for the answers still owed on it.
    static constexpr std::chrono::seconds grace{30};
    // Windows kept for reuse; more than that are destroyed when they are given back.
    static constexpr std::size_t sparesKept = 8;

    // Windows made on `connection`, which must outlive this.
    explicit X11RequestorWindows(X11Connection& connection);
    // Destroys every window, after waiting a moment for answers still owed.
    ~X11RequestorWindows();
    X11RequestorWindows(const X11RequestorWindows&) = delete;
    X11RequestorWindows& operator=(const X11RequestorWindows&) = delete;

    // A window that receives property changes and has nothing owed on it, for one conversion.
    std::uint32_t lease();
    // A conversion was asked on `window`: its owner owes one answer.
    void asked(std::uint32_t window);
    // The owner answered a conversion asked on `window`.
    void answered(std::uint32_t window);
    // The reader is done with `window` at `now`, in the middle of an incremental answer or not:
    // reused once nothing is owed on it, destroyed when the answers owed have not come a grace
    // period after `now`.
    void release(std::uint32_t window, Clock::time_point now, bool midIncrement = false);

    // Takes the event when it concerns a released window (a late answer, or a chunk of one):
    // thrown away, its property deleted so that an incremental owner goes on to its end. False for
    // any other event.
    bool takeLate(const xcb_generic_event_t& event);
    // Destroys released windows whose grace period is over at `now`.
    void sweep(Clock::time_point now);

    // Windows made and not destroyed, for tests.
    std::size_t windowCount() const { return owed_.size(); }

private:
    struct Released {
        Clock::time_point until;
        bool draining = false; // an incremental late answer is still coming
    };

    void reuseOrDestroy(std::uint32_t window);

    X11Connection& connection_;
    std::map<std::uint32_t, int> owed_; // every live window and its answers owed
    std::map<std::uint32_t, Released> released_;
    std::vector<std::uint32_t> spares_;
};

} // namespace tavlo
