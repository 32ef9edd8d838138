// Paste-key interception through a tap of the paste key (the strategy chosen by
// "queueInterceptionStrategy" = "eventTap"): the port around an EventTapPasteDriver.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloHotkeys/EventTapPasteDriver.h"

#include <memory>
#include <string>

namespace tavlo {

class EventTapPasteInterceptor final : public PasteKeyIntercepting {
public:
    // The driver's live environment on this desktop: posting needs XTEST, the tap is a LiveEventTap
    // on the display ($DISPLAY when empty).
    static EventTapPasteDriver::Environment liveEnvironment(ContinuousClock& clock, const std::string& displayName);

    // The driver's serial executor runs on `executor`.
    EventTapPasteInterceptor(std::shared_ptr<PasteboardAccessing> pasteboard, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                             EventTapPasteDriver::Environment environment, Executor& executor);

    Task<void> activate(Handler handler) override;
    Task<void> deactivate() override;
    AsyncStream<InterceptionIssue> issues() override;

    EventTapPasteDriver& driver() { return *driver_; }

private:
    std::shared_ptr<EventTapPasteDriver> driver_;
};

} // namespace tavlo
