// What both paste-key drivers share: the handler, the generation count, the outcome stream, the
// issue hub, and the delivery of one intercepted press.
//
// The paste keys are Ctrl+V, and the keys terminals paste with (Shift+Insert, Ctrl+Shift+V), which
// move the queue only when pressed in a terminal. They stay taken from the user for as long as the
// interception lasts: a stroke of ours passes them (KeyGrabbing), so nothing is given back around a
// post, and a press made while an earlier one is delivered waits its turn instead of reaching the
// window.
//
// Delivering a press: the window that was in front when it came decides (a terminal or not); ask
// the handler (when one is held and the key moves the queue there) for the payload, write it to the
// clipboard as the program's own write, post the keystroke that window pastes with
// (PasteKeystrokePoster: Ctrl+V, or Shift+Insert with PRIMARY for a terminal), log the time since
// the press, wait until the window has read what was pasted (the next press writes the selection
// again), report whether it did (only an entry read counts as delivered) and pause 30 ms. Without a payload the key is posted as the user
// pressed it, so the press is replayed. A refused write ends the press there, without a keystroke or
// a pause; a failed post is reported and paused after like a success. The hotkey driver adds its
// secure-input step through the hook.
//
// `generation` counts activations and deactivations; every step that resumes after a wait acts
// only when the count is what it was before the wait. A driver runs on one executor at a time
// (the hotkey driver on the main executor, the event-tap driver on its serial executor) and is
// reentrant at each wait.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloHotkeys/InterceptedPress.h"
#include "TavloHotkeys/InterceptionIssueHub.h"
#include "TavloHotkeys/InterceptionOutcome.h"
#include "TavloHotkeys/InterceptionTiming.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/PasteboardAccessing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

class InterceptionDriver {
public:
    using Handler = PasteKeyIntercepting::Handler;
    using Clock = std::function<Duration()>;
    using Sleep = std::function<Task<void>(Duration)>;

    static constexpr std::size_t bufferedOutcomes = 64;

    virtual ~InterceptionDriver();

    // The outcomes for one observer, keeping the newest 64.
    AsyncStream<InterceptionOutcome>& outcomes() { return outcomes_; }
    InterceptionIssueHub& issueHub() { return issueHub_; }

    // The stored key of "v", the ANSI V key (9), whatever the layout: grabs take it, and posts
    // replay it, on the key that types v in the layout of the moment (ShortcutKeys).
    static Task<std::uint32_t> pasteKeyCode();
    // The keys taken while intercepting, Ctrl+V first, with "v" on `vKeyCode`.
    static std::vector<KeyCombo> pasteKeys(std::uint32_t vKeyCode);
    // Sleeps on the clock; a cancelled sleep ends early.
    static Task<void> sleep(ContinuousClock* clock, Duration duration);
    // Whether the display takes posted keys (XTEST), asked of a connection opened now; always false
    // when no X server answered then.
    static std::function<bool()> inputSynthesisCheck(const std::string& displayName);

protected:
    // `mechanism` names the driver in log lines ("key grab", "event tap").
    InterceptionDriver(std::string mechanism, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                       std::shared_ptr<PasteboardAccessing> pasteboard, InterceptionTiming timing, Clock now, Sleep sleep);

    // A press taken from the user, stamped when it came.
    struct Press {
        Duration pressedAt;
        KeyCombo key;
        std::optional<std::uint32_t> frontWindow;
    };
    // The paste key of an activation and the generation it counted.
    struct Activation {
        std::uint32_t keyCode;
        std::int64_t generation;
    };
    // What both activations share: a held handler is only swapped; otherwise the permission is
    // checked (a refusal is logged at default level with `refusal` and thrown as
    // SynthesisError::notTrusted), the handler taken, the generation counted and the paste key
    // looked up. None when the activation ends here: the handler was swapped, or a deactivation
    // overtook the lookup.
    Task<std::optional<Activation>> beginActivation(Handler handler, std::function<bool()> isPermitted, std::string refusal,
                                                    std::function<Task<std::uint32_t>()> pasteKeyCode);
    Task<void> deliver(Press press);
    void report(InterceptionOutcome outcome);

    // Before the handler is asked: true when the press ends here without an outcome of its own.
    virtual Task<bool> stopsBeforeHandler();

    const std::shared_ptr<PasteKeystrokePoster> keystrokes_;
    const std::shared_ptr<PasteboardAccessing> pasteboard_;
    const InterceptionTiming timing_;
    const Clock now_;
    const Sleep sleep_;
    const Logger logger_;
    std::optional<Handler> handler_;
    std::int64_t generation_ = 0;

private:
    using OutcomeChannel = std::pair<AsyncStream<InterceptionOutcome>, AsyncStream<InterceptionOutcome>::Continuation>;

    InterceptionDriver(std::string mechanism, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                       std::shared_ptr<PasteboardAccessing> pasteboard, InterceptionTiming timing, Clock now, Sleep sleep,
                       OutcomeChannel outcomes);
    Task<std::optional<PasteboardPayload>> askHandler();
    // Writes the payload to the clipboard; false, logged and reported, when it was refused.
    Task<bool> writeToClipboard(const PasteboardPayload& payload);
    // Waits, within the time-out, until the window has read what the keystroke pasted; false when
    // it never did.
    Task<bool> waitUntilRead(PasteKeystroke keystroke);

    const std::string mechanism_;
    AsyncStream<InterceptionOutcome>::Continuation outcomeContinuation_;
    AsyncStream<InterceptionOutcome> outcomes_;
    InterceptionIssueHub issueHub_;
};

} // namespace tavlo
