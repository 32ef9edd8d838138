// The key events this process posted itself, so that a watcher of key events can tell them from
// the user's typing.
//
// The design marks its synthetic events inside the event; XTEST events cannot carry such a mark,
// so the poster notes each stroke here before sending it, and the watcher claims a matching
// stroke when the event comes back. Each note is claimed once; only the latest 64 are kept.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

namespace tavlo {

class XTestEventRegistry {
public:
    static constexpr std::size_t capacity = 64;

    static XTestEventRegistry& shared();

    void notePosted(std::uint8_t keycode, bool isDown);
    // True once for each noted stroke of that key and direction, oldest first.
    bool claim(std::uint8_t keycode, bool isDown);

private:
    struct Stroke {
        std::uint8_t keycode;
        bool isDown;
    };

    std::mutex mutex_;
    std::deque<Stroke> posted_;
};

} // namespace tavlo
