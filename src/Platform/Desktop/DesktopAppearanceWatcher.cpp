// Reading the Settings portal once, then following its SettingChanged signal.
#include "Platform/Desktop/DesktopAppearanceWatcher.h"

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/KdeColorScheme.h"

#include <cstdlib>

#include <cmath>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace tavlo {
namespace {

constexpr std::string_view portalName = "org.freedesktop.portal.Desktop";
constexpr std::string_view portalPath = "/org/freedesktop/portal/desktop";
constexpr std::string_view settingsInterface = "org.freedesktop.portal.Settings";
const Duration readTimeout = Duration::seconds(1);

enum class Key { colorScheme, contrast, highContrast, accentColor, enableAnimations };

struct KeyName {
    Key key;
    std::string_view space;
    std::string_view name;
};

constexpr KeyName keyNames[] = {
    {Key::colorScheme, "org.freedesktop.appearance", "color-scheme"},
    {Key::contrast, "org.freedesktop.appearance", "contrast"},
    {Key::highContrast, "org.gnome.desktop.a11y.interface", "high-contrast"},
    {Key::accentColor, "org.freedesktop.appearance", "accent-color"},
    {Key::enableAnimations, "org.gnome.desktop.interface", "enable-animations"},
};

std::optional<Key> keyOf(std::string_view space, std::string_view name)
{
    for (const KeyName& entry : keyNames) {
        if (entry.space == space && entry.name == name)
            return entry.key;
    }
    return std::nullopt;
}

// The portal's accent: three channels within 0...1; anything else (the portal's way of saying it
// has none, or a malformed value) is no accent.
std::optional<DesktopAccentColor> accentOf(const DBusValue& value)
{
    double channels[3];
    for (std::size_t index = 0; index < 3; ++index) {
        const DBusValue* field = value.item(index);
        const std::optional<double> channel = field ? field->asDouble() : std::nullopt;
        if (!channel || !std::isfinite(*channel) || *channel < 0 || *channel > 1)
            return std::nullopt;
        channels[index] = *channel;
    }
    return DesktopAccentColor{channels[0], channels[1], channels[2]};
}

} // namespace

// The raw settings as the portal last gave them; a key it never gave stays absent.
struct DesktopAppearanceWatcher::State {
    std::mutex mutex;
    std::optional<std::int64_t> colorScheme;
    std::optional<std::int64_t> contrast;
    std::optional<bool> highContrast;
    std::optional<DesktopAccentColor> accent;
    std::optional<bool> enableAnimations;
    // A Plasma colour scheme's accent, for a portal that gives none; read once.
    std::optional<DesktopAccentColor> colorSchemeAccent;
    // Keys a signal set while the first read was under way: the older read must not undo them.
    std::set<Key> signalled;
    Observable<DesktopAppearance> appearance;
    std::shared_ptr<DBusConnection> connection;
    Subscription signals;

    DesktopAppearance derive() const
    {
        DesktopAppearance derived;
        derived.prefersDark = colorScheme == 1;
        derived.increasedContrast = contrast ? *contrast == 1 : highContrast.value_or(false);
        derived.accent = accent ? accent : colorSchemeAccent;
        derived.reduceMotion = enableAnimations == false;
        // The desktop's high-contrast setting is the nearest it has to "differentiate without
        // colour": under it, marks that differ by colour alone gain a shape or a letter.
        derived.differentiateWithoutColor = derived.increasedContrast;
        return derived;
    }

    void store(Key key, const DBusValue& value)
    {
        switch (key) {
        case Key::colorScheme:
            colorScheme = value.asInteger();
            break;
        case Key::contrast:
            contrast = value.asInteger();
            break;
        case Key::highContrast:
            highContrast = value.asBool();
            break;
        case Key::accentColor:
            accent = accentOf(value);
            break;
        case Key::enableAnimations:
            enableAnimations = value.asBool();
            break;
        }
    }

    // Stores and publishes under the lock, so that the first read and a signal racing it publish
    // in the order they stored.
    void apply(Key key, const DBusValue& value, bool fromSignal)
    {
        std::lock_guard lock(mutex);
        if (fromSignal)
            signalled.insert(key);
        else if (signalled.contains(key))
            return;
        store(key, value);
        appearance.set(derive());
    }

    void readAll()
    {
        for (const KeyName& entry : keyNames) {
            try {
                const std::vector<DBusValue> reply =
                    connection->call({std::string(portalName),
                                      std::string(portalPath),
                                      std::string(settingsInterface),
                                      "Read",
                                      {DBusValue::string(std::string(entry.space)), DBusValue::string(std::string(entry.name))}},
                                     readTimeout);
                if (!reply.empty())
                    apply(entry.key, reply.front(), false);
            } catch (const DBusError& error) {
                // A key the portal lacks is an error of its own; a missing or silent portal ends
                // the reading.
                if (error.isServiceMissing() || error.isTimeout() || error.isDisconnected())
                    return;
            }
        }
    }
};

DesktopAppearanceWatcher::DesktopAppearanceWatcher(const std::string& busAddress) : state_(std::make_shared<State>())
{
    const char* currentDesktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (const auto kdeglobals = sessionKdeGlobals(currentDesktop ? currentDesktop : "")) {
        state_->colorSchemeAccent = kdeAccentColor(*kdeglobals);
        state_->appearance.set(state_->derive());
    }
    try {
        state_->connection = DBusConnection::open(busAddress);
    } catch (const DBusError&) {
        return;
    }
    // Subscribed before the first read, so a change made meanwhile is not lost.
    std::weak_ptr<State> weak = state_;
    state_->signals =
        state_->connection->subscribe({std::string(portalName), std::string(portalPath), std::string(settingsInterface), "SettingChanged"},
                                      [weak](const DBusSignal& signal) {
                                          const std::shared_ptr<State> state = weak.lock();
                                          if (!state || signal.arguments.size() < 3)
                                              return;
                                          const std::string* space = signal.arguments[0].asString();
                                          const std::string* name = signal.arguments[1].asString();
                                          if (space == nullptr || name == nullptr)
                                              return;
                                          if (const std::optional<Key> key = keyOf(*space, *name))
                                              state->apply(*key, signal.arguments[2], true);
                                      });
    state_->readAll();
}

DesktopAppearanceWatcher::DesktopAppearanceWatcher() : DesktopAppearanceWatcher(DBusConnection::sessionBusAddress())
{
}

DesktopAppearanceWatcher::~DesktopAppearanceWatcher()
{
    state_->signals.cancel();
    // Closed here, not by whichever thread lets go of the state last: a signal being delivered
    // may still hold it, and the connection must not be closed from its own dispatch thread.
    state_->connection.reset();
}

DesktopAppearance DesktopAppearanceWatcher::current() const
{
    return state_->appearance.get();
}

Subscription DesktopAppearanceWatcher::observe(std::function<void(const DesktopAppearance&)> handler)
{
    return state_->appearance.observe(std::move(handler));
}

} // namespace tavlo
