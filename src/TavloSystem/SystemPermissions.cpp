/*
 * Answers which input and accessibility permissions the desktop grants, and opens the settings
 * page for one where the desktop has it. The answers come from the functions in an Environment,
 * which are called afresh for each question, so a test can supply its own. liveEnvironment fills
 * them in for the running session but leaves waylandTyping null, and then the typing methods
 * answer notNeeded or false and ask the user nothing.
 */
#include "TavloSystem/SystemPermissions.h"

#include "Platform/Concurrency/ThreadPool.h"
#include "TavloSystem/WaylandWindowTyping.h"

#include "Platform/Desktop/AtspiDesktop.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/X11Desktop.h"
#include "Platform/Process/ChildProcess.h"
#include "TavloSystem/DesktopSettingsPage.h"

#include <cstdlib>
#include <memory>

namespace tavlo {

// The X connection is tried once, here. Both event probes share it through the captured pointer,
// which keeps it open as long as a copy of the environment exists. If the attempt fails, both
// answer false from then on, even if a server starts later.
SystemPermissions::Environment SystemPermissions::liveEnvironment(std::string sessionBusAddress, std::string displayName)
{
    std::shared_ptr<X11Desktop> desktop;
    try {
        desktop = std::make_shared<X11Desktop>(displayName);
    } catch (const X11Error&) {
        // No X server: neither posting nor listening is possible.
    }
    Environment environment;
    environment.isAccessibilityEnabled = [address = std::move(sessionBusAddress)] { return AtspiDesktop::isBusRunning(address); };
    environment.canPostEvents = [desktop] { return desktop && desktop->hasInputSynthesis(); };
    environment.canListenToEvents = [desktop] { return desktop != nullptr; };
    // The variable is read at each call; when it is unset an empty name is passed, since a string
    // cannot be built from a null pointer.
    environment.settingsCommand = [](PrivacyPane pane) {
        const char* current = std::getenv("XDG_CURRENT_DESKTOP");
        return desktopSettingsCommand(pane, current != nullptr ? current : "", &ChildProcess::isInstalled);
    };
    environment.start = [](const std::vector<std::string>& command) { ChildProcess::startDetached(command); };
    return environment;
}

SystemPermissions::SystemPermissions() : SystemPermissions(liveEnvironment(DBusConnection::sessionBusAddress(), {}))
{
}

SystemPermissions::SystemPermissions(Environment environment)
    : environment_(std::move(environment)), logger_(Log::logger(Log::Category::app))
{
}

Task<PermissionStatus> SystemPermissions::trustSnapshot()
{
    co_return PermissionStatus{environment_.isAccessibilityEnabled(), environment_.canPostEvents(), PasteboardAccessState::allowed};
}

Task<void> SystemPermissions::requestAccessibility()
{
    logger_.notice("Requesting Accessibility permission");
    co_return;
}

WaylandTyping SystemPermissions::waylandTyping() const
{
    if (!environment_.waylandTyping)
        return WaylandTyping::notNeeded;
    switch (environment_.waylandTyping->state()) {
    case WaylandWindowTyping::State::notOffered:
        return WaylandTyping::notOffered;
    case WaylandWindowTyping::State::notAllowed:
        return WaylandTyping::notAllowed;
    case WaylandWindowTyping::State::allowed:
        break;
    }
    return WaylandTyping::allowed;
}

bool SystemPermissions::keepsWaylandTypingConsent() const
{
    return environment_.waylandTyping && environment_.waylandTyping->keepsConsent();
}

Task<WaylandTyping> SystemPermissions::allowWaylandTyping()
{
    if (environment_.waylandTyping) {
        logger_.notice("Asking the desktop to let Tavlo type into Wayland windows");
        // The desktop's dialog waits for the user; the caller's executor does not.
        co_await ThreadPool::shared().schedule();
        // The answer is read back from the state after this call, so a refusal shows there. This
        // object must outlive the task, which uses it again on the pool's thread.
        environment_.waylandTyping->allow();
    }
    co_return waylandTyping();
}

Task<void> SystemPermissions::open(PrivacyPane pane)
{
    const char* name = pane == PrivacyPane::accessibility ? "accessibility" : "pasting from other apps";
    // Calling an unset std::function throws, so an environment without settingsCommand counts as
    // having no page. One that supplies it must supply start as well.
    const std::optional<std::vector<std::string>> command =
        environment_.settingsCommand ? environment_.settingsCommand(pane) : std::nullopt;
    if (!command) {
        logger_.notice("The desktop has no settings page for {}; nothing was opened", publicValue(name));
        co_return;
    }
    try {
        // A command that fails to start is only logged; the task still ends normally.
        environment_.start(*command);
    } catch (const ChildProcessError& error) {
        logger_.error("Could not open the settings page for {}: {}", publicValue(name), publicValue(error.what()));
    }
}

// Builds the same command as open() and drops it, so asking starts no process.
bool SystemPermissions::canOpen(PrivacyPane pane) const
{
    return environment_.settingsCommand && environment_.settingsCommand(pane).has_value();
}

TrustSnapshot SystemPermissions::keystrokeAccess() const
{
    return TrustSnapshot{environment_.isAccessibilityEnabled(), environment_.canPostEvents(), environment_.canListenToEvents(),
                         PasteboardAccessState::allowed, environment_.backend};
}

} // namespace tavlo
