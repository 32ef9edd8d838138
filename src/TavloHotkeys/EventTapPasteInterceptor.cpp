#include "TavloHotkeys/EventTapPasteInterceptor.h"

#include "TavloHotkeys/LiveEventTap.h"

namespace tavlo {

EventTapPasteDriver::Environment EventTapPasteInterceptor::liveEnvironment(ContinuousClock& clock, const std::string& displayName)
{
    ContinuousClock* sleepClock = &clock;
    return {
        InterceptionDriver::inputSynthesisCheck(displayName),
        [] { return InterceptionDriver::pasteKeyCode(); },
        [displayName](PasteKeyEventFilter filter, std::function<void(const InterceptedPress&)> onPress) {
            return LiveEventTap::install(displayName, filter, std::move(onPress));
        },
        [sleepClock](Duration duration) { return InterceptionDriver::sleep(sleepClock, duration); },
        [sleepClock] { return sleepClock->now(); },
    };
}

EventTapPasteInterceptor::EventTapPasteInterceptor(std::shared_ptr<PasteboardAccessing> pasteboard,
                                                   std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                                   EventTapPasteDriver::Environment environment, Executor& executor)
    : driver_(std::make_shared<EventTapPasteDriver>(std::move(keystrokes), std::move(pasteboard), std::move(environment), executor))
{
}

Task<void> EventTapPasteInterceptor::activate(Handler handler)
{
    return driver_->activate(std::move(handler));
}

Task<void> EventTapPasteInterceptor::deactivate()
{
    return driver_->deactivate();
}

AsyncStream<InterceptionIssue> EventTapPasteInterceptor::issues()
{
    return driver_->issueHub().stream();
}

} // namespace tavlo
