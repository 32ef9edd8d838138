#include "TavloHotkeys/GrabPasteInterceptor.h"

#include "TavloHotkeys/HotkeyCenterPasteSlot.h"

namespace tavlo {

namespace {

// The operations run on the main executor, and the caller resumes on its own.
Task<void> activateOnMain(Executor* mainExecutor, std::shared_ptr<GrabPasteDriver> driver, PasteKeyIntercepting::Handler handler)
{
    co_await mainExecutor->schedule();
    co_await driver->activate(std::move(handler));
}

Task<void> deactivateOnMain(Executor* mainExecutor, std::shared_ptr<GrabPasteDriver> driver)
{
    co_await mainExecutor->schedule();
    co_await driver->deactivate();
}

} // namespace

GrabPasteDriver::Environment GrabPasteInterceptor::liveEnvironment(ContinuousClock& clock, const std::string& displayName)
{
    ContinuousClock* sleepClock = &clock;
    return {
        InterceptionDriver::inputSynthesisCheck(displayName),
        [] { return false; },
        [] { return InterceptionDriver::pasteKeyCode(); },
        [sleepClock](Duration duration) { return InterceptionDriver::sleep(sleepClock, duration); },
        [sleepClock] { return sleepClock->now(); },
    };
}

GrabPasteInterceptor::GrabPasteInterceptor(HotkeyCenter& center, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                           std::shared_ptr<PasteboardAccessing> pasteboard, GrabPasteDriver::Environment environment,
                                           Executor& mainExecutor)
    : mainExecutor_(mainExecutor),
      driver_(std::make_shared<GrabPasteDriver>(std::make_unique<HotkeyCenterPasteSlot>(center), std::move(keystrokes),
                                                std::move(pasteboard), std::move(environment), mainExecutor))
{
}

Task<void> GrabPasteInterceptor::activate(Handler handler)
{
    return activateOnMain(&mainExecutor_, driver_, std::move(handler));
}

Task<void> GrabPasteInterceptor::deactivate()
{
    return deactivateOnMain(&mainExecutor_, driver_);
}

AsyncStream<InterceptionIssue> GrabPasteInterceptor::issues()
{
    return driver_->issueHub().stream();
}

} // namespace tavlo
