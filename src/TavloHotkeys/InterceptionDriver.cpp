#include "TavloHotkeys/InterceptionDriver.h"

#include "Platform/Desktop/X11Desktop.h"
#include "Platform/Log/ErrorDescription.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/OwnWriteMarker.h"
#include "TavloSystem/SynthesisError.h"

#include <cstdio>
#include <exception>

namespace tavlo {

namespace {

constexpr std::uint32_t ansiV = 9;

// Milliseconds with one decimal place.
std::string millisecondsText(Duration elapsed)
{
    const double milliseconds = static_cast<double>(elapsed.wholeNanoseconds()) / 1'000'000.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milliseconds);
    return text;
}

} // namespace

InterceptionDriver::InterceptionDriver(std::string mechanism, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                       std::shared_ptr<PasteboardAccessing> pasteboard, InterceptionTiming timing, Clock now, Sleep sleep)
    : InterceptionDriver(std::move(mechanism), std::move(keystrokes), std::move(pasteboard), timing, std::move(now), std::move(sleep),
                         AsyncStream<InterceptionOutcome>::make(StreamBuffering::newest(bufferedOutcomes)))
{
}

InterceptionDriver::InterceptionDriver(std::string mechanism, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                       std::shared_ptr<PasteboardAccessing> pasteboard, InterceptionTiming timing, Clock now, Sleep sleep,
                                       OutcomeChannel outcomes)
    : keystrokes_(std::move(keystrokes)), pasteboard_(std::move(pasteboard)), timing_(timing), now_(std::move(now)),
      sleep_(std::move(sleep)), logger_(Log::logger(Log::Category::hotkeys)), mechanism_(std::move(mechanism)),
      outcomeContinuation_(std::move(outcomes.second)), outcomes_(std::move(outcomes.first))
{
}

InterceptionDriver::~InterceptionDriver()
{
    outcomeContinuation_.finish();
}

Task<std::uint32_t> InterceptionDriver::pasteKeyCode()
{
    co_return ansiV;
}

std::vector<KeyCombo> InterceptionDriver::pasteKeys(std::uint32_t vKeyCode)
{
    std::vector<KeyCombo> keys{KeyCombo{vKeyCode, KeyCombo::Modifiers::command}};
    for (const KeyCombo& key : terminalPasteKeys(vKeyCode))
        keys.push_back(key);
    return keys;
}

Task<void> InterceptionDriver::sleep(ContinuousClock* clock, Duration duration)
{
    [[maybe_unused]] const bool slept = co_await clock->sleep(duration);
}

std::function<bool()> InterceptionDriver::inputSynthesisCheck(const std::string& displayName)
{
    std::shared_ptr<X11Desktop> desktop;
    try {
        desktop = std::make_shared<X11Desktop>(displayName);
    } catch (const X11Error&) {
        // No X server: nothing can be posted.
    }
    return [desktop] { return desktop && desktop->hasInputSynthesis(); };
}

Task<std::optional<InterceptionDriver::Activation>> InterceptionDriver::beginActivation(Handler handler, std::function<bool()> isPermitted,
                                                                                        std::string refusal,
                                                                                        std::function<Task<std::uint32_t>()> pasteKeyCode)
{
    if (handler_) {
        handler_ = std::move(handler);
        co_return std::nullopt;
    }
    if (!isPermitted()) {
        logger_.notice(refusal);
        throw SynthesisError(SynthesisError::Code::notTrusted);
    }
    handler_ = std::move(handler);
    const std::int64_t generation = ++generation_;
    const std::uint32_t keyCode = co_await pasteKeyCode();
    if (generation_ != generation)
        co_return std::nullopt;
    co_return Activation{keyCode, generation};
}

Task<bool> InterceptionDriver::stopsBeforeHandler()
{
    co_return false;
}

void InterceptionDriver::report(InterceptionOutcome outcome)
{
    outcomeContinuation_.yield(outcome);
    if (const std::optional<InterceptionIssue> issue = issueOf(outcome))
        issueHub_.publish(*issue);
}

Task<std::optional<PasteboardPayload>> InterceptionDriver::askHandler()
{
    // The handler may be swapped while it runs; the one asked is the one held now.
    const Handler handler = *handler_;
    try {
        std::optional<PasteboardPayload> payload = co_await handler();
        co_return payload;
    } catch (...) {
        // A handler that fails has nothing to paste: the press is replayed.
        logger_.error("Queue paste: the handler failed: {}", publicValue(currentErrorTypeName()));
        co_return std::nullopt;
    }
}

Task<bool> InterceptionDriver::writeToClipboard(const PasteboardPayload& payload)
{
    bool written = true;
    try {
        [[maybe_unused]] const std::int64_t changeCount = co_await pasteboard_->write(payload, OwnWriteMarker::standard);
    } catch (...) {
        logger_.error("Queue paste: pasteboard write failed: {}", publicValue(currentErrorDescription()));
        written = false;
    }
    if (!written)
        report(InterceptionOutcome::writeFailed);
    co_return written;
}

// A window that never reads (a press where nothing takes a paste) holds the next press back only
// for the time-out.
Task<bool> InterceptionDriver::waitUntilRead(PasteKeystroke keystroke)
{
    const std::vector<std::shared_ptr<PasteboardAccessing>> pasted = keystrokes_->selectionsPastedBy(keystroke);
    for (Duration waited; waited < timing_.targetReadTimeout; waited += timing_.targetReadPollInterval) {
        for (const std::shared_ptr<PasteboardAccessing>& selection : pasted) {
            const bool read = co_await selection->ownWriteWasTaken();
            if (read)
                co_return true;
        }
        co_await sleep_(timing_.targetReadPollInterval);
    }
    logger_.notice("Queue paste: the window did not read the pasted entry in time; the next press goes on");
    co_return false;
}

Task<void> InterceptionDriver::deliver(Press press)
{
    // The window the key was pressed in decides, whichever is in front by now.
    const PasteKeystroke keystroke = co_await keystrokes_->keystrokeWhileActive(press.frontWindow);
    // Ctrl+V (the paste key with the primary modifier alone) moves the queue anywhere; the keys a
    // terminal pastes with, only in a terminal.
    const bool movesQueue = keystroke == PasteKeystroke::shiftInsert || press.key.modifiers == KeyCombo::Modifiers::command;
    logger_.debug("Queue paste: press of key {} with modifiers {} pressed in window {}, pasted there with {}; {}", press.key.keyCode,
                  press.key.modifiers.rawValue, press.frontWindow.value_or(0), publicValue(PasteKeystrokePoster::name(keystroke)),
                  publicValue(!handler_        ? "no queue armed"
                                  : movesQueue ? "moves the queue"
                                               : "not a paste key there"));
    std::optional<PasteboardPayload> payload;
    if (handler_ && movesQueue) {
        const bool stopped = co_await stopsBeforeHandler();
        if (stopped)
            co_return;
        payload = co_await askHandler();
    }
    const bool hasPayload = payload.has_value();
    if (hasPayload) {
        const bool written = co_await writeToClipboard(*payload);
        if (!written)
            co_return;
    }

    bool posted = true;
    try {
        // A replayed press is the user's own key and stays that.
        if (hasPayload)
            co_await keystrokes_->paste(keystroke, std::move(*payload));
        else
            co_await keystrokes_->replay(press.key);
    } catch (...) {
        logger_.error("Queue paste: posting the paste key failed: {}", publicValue(currentErrorDescription()));
        posted = false;
    }
    if (posted) {
        const std::string elapsed = millisecondsText(now_() - press.pressedAt);
        logger_.info("Queue paste ({}) {} after {} ms", publicValue(mechanism_), publicValue(hasPayload ? "delivered" : "replayed"),
                     publicValue(elapsed));
        bool read = true;
        if (hasPayload) {
            read = co_await waitUntilRead(keystroke);
            logger_.debug("Queue paste: the window {} the entry after {} ms", publicValue(read ? "read" : "never read"),
                          publicValue(millisecondsText(now_() - press.pressedAt)));
        }
        report(!hasPayload ? InterceptionOutcome::replayed : read ? InterceptionOutcome::delivered : InterceptionOutcome::notRead);
    } else {
        report(InterceptionOutcome::postFailed);
    }
    co_await sleep_(timing_.settleDelay);
}

} // namespace tavlo
