#include "TavloHotkeys/EventTapPasteDriver.h"

#include "Platform/Log/ErrorDescription.h"

#include <algorithm>

namespace tavlo {

EventTapPasteDriver::EventTapPasteDriver(std::shared_ptr<PasteKeystrokePoster> keystrokes, std::shared_ptr<PasteboardAccessing> pasteboard,
                                         Environment environment, Executor& executor, InterceptionTiming timing)
    : InterceptionDriver("event tap", std::move(keystrokes), std::move(pasteboard), timing, environment.now, environment.sleep),
      environment_(std::move(environment)), serial_(executor)
{
}

Task<void> EventTapPasteDriver::activate(Handler handler)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    const std::optional<Activation> activation =
        co_await beginActivation(std::move(handler), environment_.isAccessibilityTrusted,
                                 "Queue interception (event tap) not activated: Accessibility is not granted", environment_.pasteKeyCode);
    if (!activation)
        co_return;
    const auto [keyCode, generation] = *activation;

    auto [presses, continuation] = AsyncStream<Press>::make(StreamBuffering::unbounded());
    // Runs on the tap's thread: stamping and a yield into an unbounded stream never block it.
    std::function<void(const InterceptedPress&)> onPress = [continuation, now = environment_.now](const InterceptedPress& press) {
        continuation.yield(Press{now(), press.key, press.frontWindow});
    };
    PasteKeyEventFilter filter{pasteKeys(keyCode)};
    std::unique_ptr<InstalledEventTap> tap;
    try {
        tap = co_await environment_.installTap(std::move(filter), std::move(onPress));
    } catch (...) {
        // The stream and its continuation go with this frame.
        if (generation_ == generation)
            handler_.reset();
        logger_.error("Queue interception (event tap) could not install the tap: {}", publicValue(currentErrorDescription()));
        throw;
    }
    if (generation_ != generation) {
        tap->remove();
        co_return;
    }
    TaskHandle consumer = spawn(serial_, consume(weak_from_this(), std::move(presses)));
    session_ = Session{std::move(tap), continuation, std::move(consumer)};
    logger_.info("Queue interception (event tap) active on key code {}", keyCode);
}

Task<void> EventTapPasteDriver::deactivate()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    ++generation_;
    handler_.reset();
    if (!session_)
        co_return;
    Session session = std::move(*session_);
    session_.reset();
    session.tap->remove();
    session.presses.finish();
    std::erase_if(drainingConsumers_, [](const TaskHandle& consumer) { return consumer.isFinished(); });
    drainingConsumers_.push_back(std::move(session.consumer));
    logger_.info("Queue interception (event tap) inactive");
}

Task<void> EventTapPasteDriver::consume(std::weak_ptr<EventTapPasteDriver> weak, AsyncStream<Press> presses)
{
    while (const std::optional<Press> press = co_await presses.next()) {
        const std::shared_ptr<EventTapPasteDriver> driver = weak.lock();
        if (!driver)
            co_return;
        co_await driver->deliver(*press);
    }
}

} // namespace tavlo
