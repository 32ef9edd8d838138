// The paste keys tapped on the X server: grabs of the filter's keys (the activation-time layout's),
// in interception mode, on a connection and thread of its own ("com.pemtar.Tavlo.queue-event-tap").
//
// Each of the user's presses calls `onPaste` on that thread (which only stamps it) with the key and
// the window in front, and is swallowed with its auto-repeats; strokes the program posts itself
// pass through to the focused window, so nothing needs unregistering around a post. Key releases
// are never taken. A terminal's key that another application holds is left out.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Desktop/KeyGrabbing.h"
#include "TavloHotkeys/InstalledEventTap.h"
#include "TavloHotkeys/InterceptedPress.h"
#include "TavloHotkeys/PasteKeyEventFilter.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class LiveEventTap final : public InstalledEventTap {
public:
    static constexpr std::string_view threadName = "com.pemtar.Tavlo.queue-event-tap";

    // Returns once the tap runs; throws SynthesisError::notTrusted when the display cannot be
    // reached or Ctrl+V cannot be taken.
    static Task<std::unique_ptr<InstalledEventTap>> install(std::string displayName, PasteKeyEventFilter filter,
                                                            std::function<void(const InterceptedPress&)> onPaste);

    explicit LiveEventTap(std::unique_ptr<KeyGrabbing> grabs) : grabs_(std::move(grabs)) { }

    // Ends the grab, the connection and the thread.
    void remove() override;

private:
    Locked<std::unique_ptr<KeyGrabbing>> grabs_;
};

} // namespace tavlo
