/*
 * Grabs the filter's paste keys on an X connection and passes each matching press to the caller's
 * callback. install sets the listener before the first grab, so no press is taken while nobody
 * listens; the tap it returns owns the grabber until remove closes it.
 */
#include "TavloHotkeys/LiveEventTap.h"

#include "Platform/Desktop/X11KeyGrabber.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloSystem/SynthesisError.h"

namespace tavlo {

Task<std::unique_ptr<InstalledEventTap>> LiveEventTap::install(std::string displayName, PasteKeyEventFilter filter,
                                                               std::function<void(const InterceptedPress&)> onPaste)
{
    std::unique_ptr<KeyGrabbing> grabs;
    try {
        grabs = std::make_unique<X11KeyGrabber>(displayName, std::string(threadName));
    } catch (const X11Error&) {
        throw SynthesisError(SynthesisError::Code::notTrusted);
    }
    grabs->setListener({
        [filter, onPaste = std::move(onPaste)](const KeyGrabbing::Stroke& stroke) {
            if (!stroke.isPress)
                return;
            if (const std::optional<KeyCombo> key = filter.pastePress(stroke.keyCode, stroke.modifiers, false))
                onPaste(InterceptedPress{*key, stroke.frontWindow});
        },
        nullptr,
    });
    for (const KeyCombo& key : filter.pasteKeys) {
        const KeyGrabbing::Result grabbed = grabs->grab(key.keyCode, key.modifiers.rawValue, KeyGrabbing::Mode::interception);
        // Only a refusal of the first key throws, and unwinding then destroys the grabber with any
        // grabs made.
        if (grabbed.outcome != KeyGrabbing::Outcome::granted && key == filter.pasteKeys.front())
            throw SynthesisError(SynthesisError::Code::notTrusted);
    }
    co_return std::make_unique<LiveEventTap>(std::move(grabs));
}

void LiveEventTap::remove()
{
    // Moving the pointer out leaves null behind, so a second call finds nothing to close.
    std::unique_ptr<KeyGrabbing> taken = grabs_.withLock([](std::unique_ptr<KeyGrabbing>& grabs) { return std::move(grabs); });
    // Outside the lock: closing joins the tap's thread.
    taken.reset();
}

} // namespace tavlo
