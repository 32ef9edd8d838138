// The event-tap strategy of paste-key interception: a tap of its own swallows each press of the
// paste keys and stamps it, while the program's own posted strokes pass through, so nothing is
// unregistered around a post. The tap runs on a thread of its own; the driver, a serialised
// service, delivers the stamped presses one at a time on its serial executor.
//
// Each activation makes a new tap and a new stream of presses with one consumer. Deactivation
// takes the tap down and ends the stream after the presses it holds, which its consumer still
// delivers (replayed, as no handler is held any more).
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloHotkeys/InstalledEventTap.h"
#include "TavloHotkeys/InterceptionDriver.h"
#include "TavloHotkeys/PasteKeyEventFilter.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class EventTapPasteDriver final : public InterceptionDriver, public std::enable_shared_from_this<EventTapPasteDriver> {
public:
    using InstallTap = std::function<Task<std::unique_ptr<InstalledEventTap>>(PasteKeyEventFilter filter,
                                                                              std::function<void(const InterceptedPress&)> onPress)>;

    // The system functions the driver calls; each is safe from any thread.
    struct Environment {
        // Whether the program may post the paste key (XTEST on this desktop).
        std::function<bool()> isAccessibilityTrusted;
        std::function<Task<std::uint32_t>()> pasteKeyCode;
        InstallTap installTap;
        Sleep sleep;
        Clock now;
    };

    // The serial executor runs on `executor`.
    EventTapPasteDriver(std::shared_ptr<PasteKeystrokePoster> keystrokes, std::shared_ptr<PasteboardAccessing> pasteboard,
                        Environment environment, Executor& executor, InterceptionTiming timing = InterceptionTiming::standard);

    // Both hop onto the serial executor.
    Task<void> activate(Handler handler);
    Task<void> deactivate();

private:
    struct Session {
        std::unique_ptr<InstalledEventTap> tap;
        AsyncStream<Press>::Continuation presses;
        TaskHandle consumer;
    };

    static Task<void> consume(std::weak_ptr<EventTapPasteDriver> weak, AsyncStream<Press> presses);

    const Environment environment_;
    SerialExecutor serial_;
    std::optional<Session> session_;
    std::vector<TaskHandle> drainingConsumers_;
};

} // namespace tavlo
