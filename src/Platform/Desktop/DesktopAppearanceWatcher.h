// The desktop's appearance (DesktopAppearance.h), read from the Settings portal and kept current
// by its SettingChanged signal.
//
// The portal is org.freedesktop.portal.Desktop at /org/freedesktop/portal/desktop, interface
// org.freedesktop.portal.Settings; the keys read are
//
// | namespace                         | key               | meaning                              |
// |-----------------------------------|-------------------|--------------------------------------|
// | org.freedesktop.appearance        | color-scheme      | 1 prefers dark (0 none, 2 light)     |
// | org.freedesktop.appearance        | contrast          | 1 higher contrast                    |
// | org.gnome.desktop.a11y.interface  | high-contrast     | higher contrast, where `contrast` is absent |
// | org.freedesktop.appearance        | accent-color      | (ddd) sRGB; a channel outside 0...1 means none |
// | org.gnome.desktop.interface       | enable-animations | false reduces motion                 |
//
// On KDE Plasma, a portal without "accent-color" leaves the colour scheme's accent (KdeColorScheme.h).
// Without a portal, or for a key it does not have, the default holds. Signals are believed only
// from the current owner of the portal's name, so another program on the bus cannot change our
// look. The first read happens when the watcher is made (a blocking call per key, up to a
// second each, and none after the portal turned out to be missing); later changes come only from
// the signal, so reading `current` never touches the bus.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Desktop/DesktopAppearance.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class DesktopAppearanceWatcher {
public:
    // Watches the portal on the bus at `busAddress`; a bus that cannot be reached gives the
    // defaults and never a change.
    explicit DesktopAppearanceWatcher(const std::string& busAddress);
    // The user's session bus.
    DesktopAppearanceWatcher();
    ~DesktopAppearanceWatcher();
    DesktopAppearanceWatcher(const DesktopAppearanceWatcher&) = delete;
    DesktopAppearanceWatcher& operator=(const DesktopAppearanceWatcher&) = delete;

    DesktopAppearance current() const;
    // Called on the bus's dispatch thread with the new appearance, only when a signal really
    // changed it, in the order the changes happened. The handler must own what it touches (see
    // DBusConnection::subscribe).
    [[nodiscard]] Subscription observe(std::function<void(const DesktopAppearance&)> handler);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tavlo
