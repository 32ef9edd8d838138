#include "TavloHotkeys/GrabPasteDriver.h"

#include "Platform/Concurrency/Spawn.h"
#include "TavloHotkeys/HotkeyError.h"

namespace tavlo {

GrabPasteDriver::GrabPasteDriver(std::unique_ptr<PasteHotkeySlot> slot, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                 std::shared_ptr<PasteboardAccessing> pasteboard, Environment environment, Executor& mainExecutor,
                                 InterceptionTiming timing)
    : InterceptionDriver("key grab", std::move(keystrokes), std::move(pasteboard), timing, environment.now, environment.sleep),
      slot_(std::move(slot)), environment_(std::move(environment)), mainExecutor_(mainExecutor)
{
}

Task<void> GrabPasteDriver::activate(Handler handler)
{
    const std::optional<Activation> activation =
        co_await beginActivation(std::move(handler), environment_.canPostEvents,
                                 "Queue interception (key grab) not activated: PostEvent access is not granted", environment_.pasteKeyCode);
    if (!activation)
        co_return;
    const std::uint32_t keyCode = activation->keyCode;

    slot_->install([weak = weak_from_this()](const InterceptedPress& press) {
        if (auto driver = weak.lock())
            driver->handlePress(press);
    });
    keys_ = pasteKeys(keyCode);
    try {
        registerKeys();
    } catch (const HotkeyError& error) {
        slot_->uninstall();
        handler_.reset();
        keys_.clear();
        logger_.error("Queue interception (key grab) could not register Ctrl+V: {}", publicValue(error.what()));
        throw;
    }
    isRegistered_ = true;
    logger_.info("Queue interception (key grab) active on key code {}", keyCode);
}

// The dispatcher names each key another application holds.
void GrabPasteDriver::registerKeys()
{
    const std::vector<KeyCombo> leftOut = slot_->register_(keys_);
    if (!leftOut.empty())
        logger_.notice("Queue interception (key grab) goes without {} of the terminals' paste keys; pressed, they pass by the queue",
                       leftOut.size());
}

Task<void> GrabPasteDriver::deactivate()
{
    if (!handler_ && keys_.empty())
        co_return;
    ++generation_;
    handler_.reset();
    slot_->uninstall();
    isRegistered_ = false;
    keys_.clear();
    logger_.info("Queue interception (key grab) inactive");
    // Presses still waiting are delivered without a handler: replayed.
}

void GrabPasteDriver::handlePress(const InterceptedPress& press)
{
    if (!handler_)
        return;
    pendingPresses_.push_back(Press{environment_.now(), press.key, press.frontWindow});
    if (isDelivering_)
        return;
    isDelivering_ = true;
    spawnDetached(mainExecutor_, drainPendingPresses(weak_from_this()));
}

// Presses that come during a delivery join the end of the list and are delivered by the same task.
Task<void> GrabPasteDriver::drainPendingPresses(std::weak_ptr<GrabPasteDriver> weak)
{
    for (;;) {
        const std::shared_ptr<GrabPasteDriver> driver = weak.lock();
        if (!driver)
            co_return;
        if (driver->pendingPresses_.empty()) {
            driver->isDelivering_ = false;
            co_return;
        }
        const Press press = driver->pendingPresses_.front();
        driver->pendingPresses_.pop_front();
        co_await driver->deliver(press);
    }
}

Task<bool> GrabPasteDriver::stopsBeforeHandler()
{
    if (!environment_.isSecureInputActive())
        co_return false;
    pendingPresses_.clear();
    co_await suspendForSecureInput();
    co_return true;
}

Task<void> GrabPasteDriver::suspendForSecureInput()
{
    if (isRegistered_) {
        slot_->unregister();
        isRegistered_ = false;
    }
    report(InterceptionOutcome::suspendedForSecureInput);
    logger_.notice("Queue interception (key grab) suspended: secure input is on");
    const std::int64_t generation = generation_;
    while (environment_.isSecureInputActive()) {
        co_await sleep_(timing_.secureInputPollInterval);
        if (generation_ != generation)
            break;
    }
    if (generation_ != generation || !handler_)
        co_return;
    setRegistered(true);
    report(InterceptionOutcome::resumedAfterSecureInput);
    logger_.notice("Queue interception (key grab) resumed: secure input is off");
}

void GrabPasteDriver::setRegistered(bool wanted)
{
    if (wanted == isRegistered_)
        return;
    if (!wanted) {
        slot_->unregister();
        isRegistered_ = false;
        return;
    }
    if (keys_.empty())
        return;
    try {
        registerKeys();
        isRegistered_ = true;
    } catch (const HotkeyError& error) {
        logger_.error("Queue interception (key grab) could not re-register Ctrl+V: {}", publicValue(error.what()));
        issueHub().publish(InterceptionIssue::interceptionLost);
    }
}

} // namespace tavlo
