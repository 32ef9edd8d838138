#include "Tavlo/SystemAdaptersFactory.h"

#include "Tavlo/DesktopShortcutService.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/X11Desktop.h"
#include "Platform/Wayland/WaylandDataControl.h"
#include "Platform/Wayland/WaylandError.h"
#include "Platform/Wayland/WaylandVirtualKeyboard.h"
#include "TavloAppCore/CommandLineToolLink.h"
#include "TavloAppCore/ShellLaunchOptions.h"
#include "TavloHotkeys/PasteInterceptionStrategy.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/Log.h"
#include "TavloSystem/AccessibilityWindowContextProvider.h"
#include "TavloSystem/AppActivator.h"
#include "TavloSystem/DesktopApplications.h"
#include "TavloSystem/KeystrokeSynthesizer.h"
#include "TavloSystem/FrontmostAppTracker.h"
#include "TavloSystem/PasteKeystrokePoster.h"
#include "TavloSystem/SelectionRestore.h"
#include "TavloSystem/SystemActivityMonitor.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TavloSystem/SystemPermissions.h"
#include "TavloSystem/WaylandAppActivator.h"
#include "TavloSystem/WaylandFrontmostAppTracker.h"
#include "TavloSystem/WaylandKeystrokes.h"
#include "TavloSystem/WaylandPasteboard.h"
#include "TavloSystem/WaylandWindowContextProvider.h"
#include "TavloSystem/WaylandWindowTyping.h"

namespace tavlo::SystemAdaptersFactory {

namespace {

// The adapters that differ between the display servers; the rest are the X11 ones either way.
struct SessionAdapters {
    std::shared_ptr<KeystrokeSynthesizing> synthesizer;
    std::shared_ptr<PasteboardAccessing> pasteboard;
    std::shared_ptr<PasteboardAccessing> primarySelection;
    std::shared_ptr<FrontmostAppTracking> frontmost;
    std::shared_ptr<AppActivating> activator;
    std::function<bool()> canPostEvents;
    std::shared_ptr<WindowContextProviding> windowContext;
};

// XWayland's active window's class, asked on a connection of its own (XWayland is $DISPLAY on a
// Wayland session); nothing without XWayland.
std::function<std::optional<WindowClass>()> xwaylandFrontClass()
{
    std::shared_ptr<X11Desktop> desktop;
    try {
        desktop = std::make_shared<X11Desktop>();
    } catch (const X11Error&) {
        return {};
    }
    return [desktop]() -> std::optional<WindowClass> {
        const std::optional<X11Window> active = desktop->activeWindow();
        return active ? desktop->windowClass(*active) : std::nullopt;
    };
}

WaylandFrontmostAppTracker::Options waylandTrackerOptions(const DesktopBackend& backend)
{
    return {.displayName = backend.waylandDisplay, .xwaylandFrontClass = xwaylandFrontClass()};
}

// On a Wayland session XTEST reaches XWayland's windows only; the tracker tells when a Wayland
// window is in front instead, named through foreign toplevels where the compositor offers them.
std::shared_ptr<FrontmostAppTracker> x11FrontmostTracker(const DesktopBackend& backend, std::shared_ptr<DesktopApplications> applications,
                                                         const std::shared_ptr<WaylandWindowTyping>& typing)
{
    FrontmostAppTracker::Options options;
    options.applications = std::move(applications);
    options.onWaylandSession = backend.isWaylandSession();
    if (typing)
        options.reachesWaylandWindows = [typing] { return typing->state() == WaylandWindowTyping::State::allowed; };
    if (options.onWaylandSession && backend.compositor.foreignToplevels) {
        auto waylandWindows = std::make_shared<WaylandFrontmostAppTracker>(waylandTrackerOptions(backend));
        options.waylandFront = [waylandWindows] {
            return FrontmostAppTracking::OutOfReach{waylandWindows->frontmostNow(), waylandWindows->frontWindowClassNow()};
        };
    }
    return std::make_shared<FrontmostAppTracker>(std::move(options));
}

// The clipboard and PRIMARY on X11 (through XWayland on a Wayland session).
std::pair<std::shared_ptr<PasteboardAccessing>, std::shared_ptr<PasteboardAccessing>> x11Selections(const ShellLaunchOptions& options,
                                                                                                    const InterceptionPlace& place)
{
    auto pasteboard =
        std::make_shared<SystemPasteboard>(options.pasteboardName.value_or(std::string(SystemPasteboard::generalName)), place.displayName);
    // Beside a named pasteboard PRIMARY has a named stand-in too, so such runs leave both alone.
    auto primarySelection = std::make_shared<SystemPasteboard>(
        options.pasteboardName ? *options.pasteboardName + "_PRIMARY" : std::string(SystemPasteboard::primaryName), place.displayName);
    return {pasteboard, primarySelection};
}

// The clipboard and PRIMARY through data control.
std::pair<std::shared_ptr<PasteboardAccessing>, std::shared_ptr<PasteboardAccessing>> waylandSelections(const DesktopBackend& backend)
{
    ContinuousClock& clock = SystemContinuousClock::shared();
    auto control = std::make_shared<WaylandDataControl>(backend.waylandDisplay);
    return {std::make_shared<WaylandPasteboard>(control, WaylandSelection::clipboard, clock),
            std::make_shared<WaylandPasteboard>(control, WaylandSelection::primary, clock)};
}

// Everything but the selections as on X11; on KWin the selections are data control's, which sees
// every Wayland window's copy at once, while its XWayland hears of one only while an X11 window
// has the keyboard.
// XTEST's keys while another application's X11 window is XWayland's active one, else the portal's:
// XWayland hands XTEST's keys to no Wayland window, nor to the panel that is giving the keyboard
// back, while the compositor hands the portal's to whichever window it gives the keyboard. The keys
// are looked up in XWayland's keymap, which is the compositor's, as the portal's keys are read.
KeystrokeSynthesizer::Environment routedKeystrokes(KeystrokeSynthesizer::Environment xtest, KeystrokeSynthesizer::Environment portal,
                                                   std::function<bool()> toPortal)
{
    return {
        [xtest, portal, toPortal] { return toPortal() ? portal.canPostEvents() : xtest.canPostEvents(); },
        xtest.isSecureInputActive,
        [xtest, portal, toPortal](const std::vector<KeyEvent>& events) { toPortal() ? portal.post(events) : xtest.post(events); },
        xtest.heldKeys,
        xtest.clock,
    };
}

SessionAdapters x11Adapters(const DesktopBackend& backend,
                            std::pair<std::shared_ptr<PasteboardAccessing>, std::shared_ptr<PasteboardAccessing>> selections,
                            std::shared_ptr<KeyboardLayoutResolving> keyboard, const InterceptionPlace& place,
                            const std::shared_ptr<WaylandWindowTyping>& typing)
{
    auto [pasteboard, primarySelection] = std::move(selections);
    // One connection to the X server and one reading of the desktop files serve the three
    // adapters that ask which application a window or a process is.
    auto applications = std::make_shared<DesktopApplications>();
    std::shared_ptr<FrontmostAppTracker> tracker = x11FrontmostTracker(backend, applications, typing);
    KeystrokeSynthesizer::Environment keys = KeystrokeSynthesizer::xtestEnvironment(place.displayName);
    if (typing)
        keys = routedKeystrokes(std::move(keys), typing->environment(), [tracker, typing] {
            return typing->state() == WaylandWindowTyping::State::allowed && !tracker->otherX11WindowInFront();
        });
    return {std::make_shared<KeystrokeSynthesizer>(std::move(keyboard), std::move(keys)),
            pasteboard,
            primarySelection,
            tracker,
            std::make_shared<AppActivator>(applications),
            {},
            std::make_shared<AccessibilityWindowContextProvider>(applications)};
}

// Data control is there (the backend's choice); foreign toplevels and the virtual keyboard may
// not be, and what is missing answers as Wayland does without it: no application known, no
// keystroke posted.
SessionAdapters waylandAdapters(const DesktopBackend& backend, std::shared_ptr<KeyboardLayoutResolving> keyboard)
{
    ContinuousClock& clock = SystemContinuousClock::shared();
    auto [pasteboard, primarySelection] = waylandSelections(backend);
    std::shared_ptr<WaylandVirtualKeyboard> virtualKeyboard;
    if (backend.compositor.virtualKeyboard) {
        try {
            virtualKeyboard = std::make_shared<WaylandVirtualKeyboard>(backend.waylandDisplay);
        } catch (const WaylandError& error) {
            Log::logger(Log::Category::paste).error("No virtual keyboard: {}", publicValue(error.what()));
        }
    }
    auto tracker = std::make_shared<WaylandFrontmostAppTracker>(waylandTrackerOptions(backend));
    return {
        waylandKeystrokeSynthesizer(virtualKeyboard, std::move(keyboard)),
        pasteboard,
        primarySelection,
        tracker,
        std::make_shared<WaylandAppActivator>(tracker, clock),
        [virtualKeyboard] { return virtualKeyboard != nullptr; },
        std::make_shared<WaylandWindowContextProvider>(tracker, std::make_shared<AccessibilityWindowContextProvider>()),
    };
}

} // namespace

SystemAdapters make(const ShellLaunchOptions& options, std::shared_ptr<const Preferences> preferences, HotkeyCenter& queueCenter,
                    std::shared_ptr<KeyboardLayoutResolving> keyboard, const InterceptionPlace& place,
                    const std::filesystem::path& supportFolder)
{
    // A named pasteboard exists on X11 only: such runs (tests, isolated runs that ask for one)
    // stay there.
    DesktopBackend backend = options.pasteboardName ? DesktopBackend{} : DesktopBackend::choose();
    // Where the compositor lends no virtual keyboard, the desktop's remote desktop portal types
    // into Wayland windows once the user allowed it.
    std::shared_ptr<WaylandWindowTyping> typing;
    if (backend.isWaylandSession() && !backend.typesIntoWaylandWindows())
        typing = std::make_shared<WaylandWindowTyping>(DBusConnection::sessionBusAddress(), supportFolder / "remote-desktop-consent");
    SessionAdapters session;
    if (backend.kind == DesktopBackend::Kind::wayland) {
        try {
            session = backend.keysThroughXWayland ? x11Adapters(backend, waylandSelections(backend), keyboard, place, typing)
                                                  : waylandAdapters(backend, keyboard);
        } catch (const WaylandError& error) {
            Log::logger(Log::Category::app).error("The Wayland session cannot be used, staying on X11: {}", publicValue(error.what()));
            backend.kind = DesktopBackend::Kind::x11;
            backend.keysThroughXWayland = false;
        }
    }
    if (backend.kind == DesktopBackend::Kind::x11)
        session = x11Adapters(backend, x11Selections(options, place), keyboard, place, typing);
    Log::logger(Log::Category::app).notice("Desktop adapters: {}", publicValue(backend.name()));

    SystemPermissions::Environment permissions = SystemPermissions::liveEnvironment(DBusConnection::sessionBusAddress(), {});
    if (session.canPostEvents)
        permissions.canPostEvents = session.canPostEvents;
    // The compositor's bindings run this run's tool whatever their PATH holds, against its data.
    backend.toolInvocation = {CommandLineToolLink::bundledTool().string()};
    if (options.dataDirectory)
        backend.toolInvocation.insert(backend.toolInvocation.end(), {"--data-dir", options.dataDirectory->string()});
    backend.desktopTakesShortcuts = desktopTakesShortcuts();
    permissions.backend = backend;
    permissions.waylandTyping = typing;

    // PRIMARY comes back after a paste into a terminal as the clipboard does after the paste service's.
    auto primaryRestore = SelectionRestore::make(
        session.primarySelection, [preferences] { return preferences->clipboardRestore.get() != ClipboardRestorePolicy::never; },
        place.clock, place.serviceExecutor);
    auto pasteKeystrokes = std::make_shared<PasteKeystrokePoster>(PasteKeystrokePoster::Services{
        session.synthesizer, session.frontmost, session.pasteboard, session.primarySelection, std::move(primaryRestore)});
    auto interceptor = makeInterceptor(interceptionStrategy(*preferences), queueCenter, pasteKeystrokes, session.pasteboard, place);
    return SystemAdapters{
        .synthesizer = session.synthesizer,
        .activity = std::make_shared<SystemActivityMonitor>(),
        .pasteboard = session.pasteboard,
        .primarySelection = session.primarySelection,
        .permissions = std::make_shared<SystemPermissions>(std::move(permissions)),
        .activator = std::move(session.activator),
        .frontmost = std::move(session.frontmost),
        .windowContext = std::move(session.windowContext),
        .keyboard = std::move(keyboard),
        .interceptor = std::move(interceptor),
        .pasteKeystrokes = std::move(pasteKeystrokes),
    };
}

} // namespace tavlo::SystemAdaptersFactory
