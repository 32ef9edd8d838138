#include "Tavlo/SystemAdaptersFactory.h"

#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloSystem/AXWindowContextProvider.h"
#include "TavloSystem/AppActivator.h"
#include "TavloSystem/CGEventSynthesizer.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SystemActivityMonitor.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TavloSystem/SystemPermissions.h"

namespace tavlo::SystemAdaptersFactory {

SystemAdapters make(const ShellLaunchOptions& options, const Preferences& preferences, HotkeyCenter& queueCenter,
                    std::shared_ptr<KeyboardLayoutResolving> keyboard, const InterceptionPlace& place)
{
    auto synthesizer = std::make_shared<CGEventSynthesizer>(keyboard, place.displayName);
    auto pasteboard = std::make_shared<SystemPasteboard>(
        options.pasteboardName.value_or(std::string(SystemPasteboard::generalName)), place.displayName);
    // Beside a named pasteboard PRIMARY has a named stand-in too, so such runs leave both alone.
    auto primarySelection = std::make_shared<SystemPasteboard>(
        options.pasteboardName ? *options.pasteboardName + "_PRIMARY" : std::string(SystemPasteboard::primaryName),
        place.displayName);
    auto frontmost = std::make_shared<FrontmostAppTracker>();
    auto pasteKeystrokes = std::make_shared<PasteKeystrokePoster>(
        PasteKeystrokePoster::Services{synthesizer, frontmost, pasteboard, primarySelection});
    auto interceptor =
        makeInterceptor(interceptionStrategy(preferences), queueCenter, pasteKeystrokes, pasteboard, keyboard, place);
    return SystemAdapters{
        .synthesizer = synthesizer,
        .activity = std::make_shared<SystemActivityMonitor>(),
        .pasteboard = pasteboard,
        .primarySelection = primarySelection,
        .permissions = std::make_shared<SystemPermissions>(),
        .activator = std::make_shared<AppActivator>(),
        .frontmost = std::move(frontmost),
        .windowContext = std::make_shared<AXWindowContextProvider>(),
        .keyboard = std::move(keyboard),
        .interceptor = std::move(interceptor),
        .pasteKeystrokes = std::move(pasteKeystrokes),
    };
}

} // namespace tavlo::SystemAdaptersFactory
