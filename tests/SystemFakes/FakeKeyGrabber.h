// Key grabs without a display server: records grabs, refuses the combinations a test names, and
// reports the strokes a test presses on the calling thread, a press of an interception grab with
// the window the test put in front.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Desktop/KeyGrabbing.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo::testing {

class FakeKeyGrabber final : public KeyGrabbing {
public:
    struct Grab {
        std::uint32_t keyCode;
        std::uint32_t modifiers;
        Mode mode;

        bool operator==(const Grab&) const = default;
    };

    // Grabs of that combination are refused with the outcome, until allowed again.
    void refuse(std::uint32_t keyCode, std::uint32_t modifiers, Outcome outcome);
    void allow(std::uint32_t keyCode, std::uint32_t modifiers);
    // The window a press of an interception grab names from now on.
    void setFrontWindow(std::optional<std::uint32_t> window);

    // The user presses or releases a grabbed combination: reported to the listener; false when no
    // grab holds it.
    bool press(std::uint32_t keyCode, std::uint32_t modifiers);
    bool release(std::uint32_t keyCode, std::uint32_t modifiers);
    // The grab of that combination is lost after a keyboard change.
    void lose(std::uint32_t keyCode, std::uint32_t modifiers, Outcome outcome);

    // The combinations grabbed now, and every grab call made.
    std::vector<Grab> grabbed() const;
    std::size_t grabCalls() const;
    std::size_t ungrabCalls() const;

    void setListener(Listener listener) override;
    Result grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode) override;
    void ungrab(Handle grab) override;

private:
    std::optional<Handle> handleOf(std::uint32_t keyCode, std::uint32_t modifiers) const;
    bool report(std::uint32_t keyCode, std::uint32_t modifiers, bool isPress);

    struct State {
        Listener listener;
        std::map<std::pair<std::uint32_t, std::uint32_t>, Outcome> refusals;
        std::map<Handle, Grab> grabs;
        std::optional<std::uint32_t> frontWindow;
        Handle lastHandle = 0;
        std::size_t grabCalls = 0;
        std::size_t ungrabCalls = 0;
    };
    Locked<State> state_;
};

} // namespace tavlo::testing
