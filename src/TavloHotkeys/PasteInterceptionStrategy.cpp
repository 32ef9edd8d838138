/*
 * Turns the stored setting into a strategy, and the strategy into the interceptor that carries it
 * out. The Preferences overload only fetches the text; the other overload decides.
 */
#include "TavloHotkeys/PasteInterceptionStrategy.h"

#include "TavloHotkeys/GrabPasteInterceptor.h"
#include "TavloHotkeys/EventTapPasteInterceptor.h"

namespace tavlo {

PasteInterceptionStrategy interceptionStrategy(const std::optional<std::string>& setting)
{
    // The match is exact: "EventTap" or an empty text falls through to the hotkey, as does no
    // setting at all.
    if (setting && *setting == rawValue(PasteInterceptionStrategy::eventTap))
        return PasteInterceptionStrategy::eventTap;
    return PasteInterceptionStrategy::hotkeyGrab;
}

PasteInterceptionStrategy interceptionStrategy(const Preferences& preferences)
{
    return interceptionStrategy(preferences.queueInterceptionStrategy.get());
}

std::shared_ptr<PasteKeyIntercepting> makeInterceptor(PasteInterceptionStrategy strategy, HotkeyCenter& center,
                                                      std::shared_ptr<PasteKeystrokePoster> keystrokes,
                                                      std::shared_ptr<PasteboardAccessing> pasteboard, const InterceptionPlace& place)
{
    // The two constructors take the pasteboard and the keystroke poster in opposite orders. The
    // executors differ as well: the service executor for the tap, the main executor for the
    // hotkey.
    if (strategy == PasteInterceptionStrategy::eventTap)
        return std::make_shared<EventTapPasteInterceptor>(std::move(pasteboard), std::move(keystrokes),
                                                          EventTapPasteInterceptor::liveEnvironment(place.clock, place.displayName),
                                                          place.serviceExecutor);
    return std::make_shared<GrabPasteInterceptor>(center, std::move(keystrokes), std::move(pasteboard),
                                                  GrabPasteInterceptor::liveEnvironment(place.clock, place.displayName),
                                                  place.mainExecutor);
}

} // namespace tavlo
