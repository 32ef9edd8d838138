// Paste-key interception through a hotkey of the interception centre (the default strategy): the
// port around a GrabPasteDriver, whose operations it runs on the main executor.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloHotkeys/GrabPasteDriver.h"
#include "TavloHotkeys/HotkeyCenter.h"

#include <memory>
#include <string>

namespace tavlo {

class GrabPasteInterceptor final : public PasteKeyIntercepting {
public:
    // The driver's live environment on this desktop: posting needs XTEST (on the display, $DISPLAY
    // when empty); secure keyboard entry has no counterpart and is never on.
    static GrabPasteDriver::Environment liveEnvironment(ContinuousClock& clock, const std::string& displayName);

    // `center` is the one kept for interception; it and the main executor outlive the interceptor.
    GrabPasteInterceptor(HotkeyCenter& center, std::shared_ptr<PasteKeystrokePoster> keystrokes,
                         std::shared_ptr<PasteboardAccessing> pasteboard, GrabPasteDriver::Environment environment, Executor& mainExecutor);

    Task<void> activate(Handler handler) override;
    Task<void> deactivate() override;
    AsyncStream<InterceptionIssue> issues() override;

    GrabPasteDriver& driver() { return *driver_; }

private:
    Executor& mainExecutor_;
    std::shared_ptr<GrabPasteDriver> driver_;
};

} // namespace tavlo
