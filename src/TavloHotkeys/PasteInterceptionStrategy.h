// The choice between the two mechanisms of paste-key interception, and the one place an
// interceptor is made.
//
// The hidden setting "queueInterceptionStrategy" chooses, read once at launch: exactly "eventTap"
// selects the tap; no setting, "carbonHotkey" or any other text selects the hotkey of the
// interception centre.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "TavloDomain/PasteKeyIntercepting.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloHotkeys/HotkeyCenter.h"
#include "TavloSettings/Preferences.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/PasteboardAccessing.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

enum class PasteInterceptionStrategy { hotkeyGrab, eventTap };

template <> struct RawValues<PasteInterceptionStrategy> {
    static constexpr std::array<std::string_view, 2> texts{"carbonHotkey", "eventTap"};
};

// Where the interceptors of this desktop run: the hotkey driver on the main executor, the tap's
// driver on a serial executor over `serviceExecutor`; both wait on `clock`.
struct InterceptionPlace {
    Executor& mainExecutor;
    Executor& serviceExecutor;
    ContinuousClock& clock;
    std::string displayName; // $DISPLAY when empty
};

PasteInterceptionStrategy interceptionStrategy(const std::optional<std::string>& setting);
PasteInterceptionStrategy interceptionStrategy(const Preferences& preferences);

// The interceptor of the strategy. `center` is the one kept for interception; the tap never
// touches it.
std::shared_ptr<PasteKeyIntercepting> makeInterceptor(PasteInterceptionStrategy strategy, HotkeyCenter& center,
                                                      std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                                      std::shared_ptr<PasteboardAccessing> pasteboard, const InterceptionPlace& place);

} // namespace tavlo
