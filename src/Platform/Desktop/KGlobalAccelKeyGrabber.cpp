/*
 * Turns shortcut grabs into registrations with a D-Bus service, and the service's press signals
 * into strokes for the listener. A shortcut grab passes through qtKey, which gives the key code,
 * and actionName, which gives the name the action is registered under; that name later ties a
 * signal back to its handle and serves to unregister it. Interception grabs are handed to a second
 * grabber, and a map keeps its handles under numbers of this class. mutex_ guards the listener,
 * the handle counter and both maps, and is released before a bus call, a call to the other grabber
 * or a report to the listener.
 */
#include "Platform/Desktop/KGlobalAccelKeyGrabber.h"

#include "Platform/Desktop/DBusConnection.h"
#include "Platform/Desktop/DBusError.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <array>
#include <cctype>
#include <utility>

namespace tavlo {

namespace {

constexpr const char* kglobalaccelName = "org.kde.kglobalaccel";
constexpr const char* kglobalaccelPath = "/kglobalaccel";
constexpr const char* kglobalaccelInterface = "org.kde.KGlobalAccel";
constexpr const char* kglobalaccelComponentInterface = "org.kde.kglobalaccel.Component";
// The limit of a single call. A grab makes two calls in a row, so a service that does not answer
// can hold the caller for about two limits.
constexpr Duration kglobalaccelCallLimit = Duration::seconds(5);

// The service's flags for setShortcut: make it the one in force now, whatever its own
// configuration remembers, since Tavlo's settings choose Tavlo's keys.
constexpr std::uint32_t kglobalaccelSetPresent = 2;
constexpr std::uint32_t kglobalaccelNoAutoloading = 4;

// Qt's modifier flags.
constexpr std::int32_t qtShiftFlag = 0x02000000;
constexpr std::int32_t qtControlFlag = 0x04000000;
constexpr std::int32_t qtAltFlag = 0x08000000;
constexpr std::int32_t qtMetaFlag = 0x10000000;

// Keys that type no text, by evdev code, as Qt names them.
constexpr std::array<std::pair<std::uint32_t, std::int32_t>, 25> qtNamedKeys{{
    {1, 0x01000000}, // Escape
    {14, 0x01000003}, // Backspace
    {15, 0x01000001}, // Tab
    {28, 0x01000004}, // Return
    {57, 0x20}, // Space
    {59, 0x01000030},  {60, 0x01000031}, {61, 0x01000032}, {62, 0x01000033}, {63, 0x01000034}, {64, 0x01000035},
    {65, 0x01000036},  {66, 0x01000037}, {67, 0x01000038}, {68, 0x01000039}, {87, 0x0100003a}, {88, 0x0100003b}, // F1 to F12
    {102, 0x01000010}, // Home
    {103, 0x01000013}, // Up
    {104, 0x01000016}, // Page Up
    {105, 0x01000012}, // Left
    {106, 0x01000014}, // Right
    {107, 0x01000011}, // End
    {108, 0x01000015}, // Down
    {109, 0x01000017}, // Page Down
}};

// A D-Bus object path allows only letters, digits and underscores between its slashes, so every
// other character becomes an underscore: "a.b" gives "/component/a_b". The signal subscription
// depends on this matching the path the service builds.
std::string kglobalaccelComponentPath()
{
    std::string path = "/component/";
    // isalnum is undefined for a negative char, hence the cast to unsigned char.
    for (const char c : std::string(KGlobalAccelKeyGrabber::componentName))
        path += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') ? c : '_';
    return path;
}

// The service knows an action by four strings: the component's unique name, the action's unique
// name, then the text shown for each. The combination serves as both name and text of the action.
// doRegister and setShortcut must get the same ID to speak of the same action.
DBusValue kglobalaccelActionID(const std::string& action)
{
    return DBusValue::array("s",
                            {DBusValue::string(KGlobalAccelKeyGrabber::componentName), DBusValue::string(action),
                             DBusValue::string("Tavlo"), DBusValue::string(action)});
}

} // namespace

bool KGlobalAccelKeyGrabber::isOffered(const std::string& busAddress)
{
    // Opens a connection just for this question. A bus that cannot be reached and a call that
    // fails both count as "not offered", so callers see no DBusError from here.
    try {
        return !DBusConnection::open(busAddress)->nameOwner(kglobalaccelName, kglobalaccelCallLimit).empty();
    } catch (const DBusError&) {
        return false;
    }
}

KGlobalAccelKeyGrabber::KGlobalAccelKeyGrabber(const std::string& busAddress, std::shared_ptr<KeyGrabbing> interception,
                                               XkbKeymap::Reader keymap)
    : connection_(DBusConnection::open(busAddress)), interception_(std::move(interception)), keymap_(std::move(keymap))
{
    // Subscribed in the body rather than the initialiser list because the handler uses the mutex,
    // listener and shortcuts, which are declared after presses_ and are not yet built while the
    // list reaches it.
    presses_ =
        connection_->subscribe({kglobalaccelName, kglobalaccelComponentPath(), kglobalaccelComponentInterface, "globalShortcutPressed"},
                               [this](const DBusSignal& signal) {
                                   // A missing argument or one that is not a string becomes null,
                                   // and the signal is then ignored; arguments after the second
                                   // are not looked at.
                                   const std::string* component = signal.arguments.empty() ? nullptr : signal.arguments[0].asString();
                                   const std::string* action = signal.arguments.size() < 2 ? nullptr : signal.arguments[1].asString();
                                   if (component != nullptr && action != nullptr && *component == componentName)
                                       pressed(*action);
                               });
}

// Defined here because the header only declares DBusConnection, and unique_ptr needs the complete
// type to delete it.
KGlobalAccelKeyGrabber::~KGlobalAccelKeyGrabber() = default;

void KGlobalAccelKeyGrabber::setListener(Listener listener)
{
    {
        std::lock_guard lock(mutex_);
        // Copied, not moved: the same listener is still to be handed to the interception grabber
        // below.
        listener_ = listener;
    }
    if (interception_)
        interception_->setListener(std::move(listener));
}

// Named keys come from the table, others from the character they type in the given group. A key
// typing "v" with modifiers 0x900 becomes 0x56 (capital V) with the control and alt flags,
// 0x0c000056.
std::optional<std::int32_t> KGlobalAccelKeyGrabber::qtKey(std::uint32_t keyCode, std::uint32_t modifiers, const XkbKeymap& keymap,
                                                          std::uint32_t group)
{
    const std::optional<std::uint32_t> evdev = XkbKeyCodes::evdevCode(keyCode);
    if (!evdev)
        return std::nullopt;
    // Zero means "not in the table", since no entry there has that value. Space has to be found in
    // the table, because the character range accepted below starts at 0x21.
    std::int32_t key = 0;
    for (const auto& [code, named] : qtNamedKeys)
        if (code == *evdev)
            key = named;
    if (key == 0) {
        const std::string text = keymap.keyText(*evdev, group, false, false);
        // One character of one byte: Qt names a letter key by its capital.
        if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x21 || static_cast<unsigned char>(text[0]) > 0x7e)
            return std::nullopt;
        key = std::toupper(static_cast<unsigned char>(text[0]));
    }
    // Each bit is tested by itself, so combinations add up, and bits other than these four are
    // ignored.
    if ((modifiers & 0x100) != 0)
        key |= qtControlFlag;
    if ((modifiers & 0x200) != 0)
        key |= qtShiftFlag;
    if ((modifiers & 0x800) != 0)
        key |= qtAltFlag;
    if ((modifiers & 0x1000) != 0)
        key |= qtMetaFlag;
    return key;
}

// The inverse direction of qtKey: 0x0c000056 gives "Ctrl+Alt+V". The modifiers are written in one
// fixed order, so equal keys always give equal names, which the lookup in pressed relies on.
std::string KGlobalAccelKeyGrabber::actionName(std::int32_t qtKey)
{
    std::string name;
    for (const auto& [flag, word] :
         {std::pair{qtMetaFlag, "Meta"}, std::pair{qtControlFlag, "Ctrl"}, std::pair{qtAltFlag, "Alt"}, std::pair{qtShiftFlag, "Shift"}})
        if ((qtKey & flag) != 0)
            name += std::string(word) + "+";
    // Clears the modifier flags, the lowest of which is 0x02000000, but keeps the 0x01000000 bit
    // that marks the keys without text.
    const std::int32_t key = qtKey & 0x01ffffff;
    static constexpr std::array<std::pair<std::int32_t, const char*>, 12> words{{{0x01000000, "Esc"},
                                                                                 {0x01000001, "Tab"},
                                                                                 {0x01000003, "Backspace"},
                                                                                 {0x01000004, "Return"},
                                                                                 {0x20, "Space"},
                                                                                 {0x01000010, "Home"},
                                                                                 {0x01000011, "End"},
                                                                                 {0x01000012, "Left"},
                                                                                 {0x01000013, "Up"},
                                                                                 {0x01000014, "Right"},
                                                                                 {0x01000015, "Down"},
                                                                                 {0x01000016, "PgUp"}}};
    for (const auto& [code, word] : words)
        if (code == key)
            return name + word;
    if (key == 0x01000017)
        return name + "PgDown";
    // The function keys are numbered in sequence: 0x0100003b is 11 past the first, so it gives
    // "F12".
    if (key >= 0x01000030 && key <= 0x0100003b)
        return name + "F" + std::to_string(key - 0x01000030 + 1);
    // What remains of a key made by qtKey is one printable ASCII character, so the cast loses
    // nothing.
    return name + std::string(1, static_cast<char>(key));
}

KeyGrabbing::Result KGlobalAccelKeyGrabber::grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode)
{
    if (mode == Mode::interception) {
        if (!interception_)
            return {Outcome::unavailable};
        const Result taken = interception_->grab(keyCode, modifiers, mode);
        if (taken.outcome != Outcome::granted)
            return taken;
        std::lock_guard lock(mutex_);
        // Both kinds of grab draw from one counter, so ungrab can tell from the handle alone which
        // map it belongs to.
        const Handle handle = nextHandle_++;
        intercepting_[handle] = taken.handle;
        return {Outcome::granted, handle};
    }
    // The keymap is read anew for each grab. Without a reader, or with no keymap in effect, no key
    // can be named and the answer is noSuchKey.
    const std::optional<XkbKeymap::InEffect> keymap = keymap_ ? keymap_() : std::nullopt;
    const std::optional<std::int32_t> key = keymap ? qtKey(keyCode, modifiers, *keymap->keymap, keymap->group) : std::nullopt;
    if (!key)
        return {Outcome::noSuchKey};
    const std::string action = actionName(*key);
    try {
        // The action has to be registered before setShortcut can give it a key.
        connection_->call({kglobalaccelName, kglobalaccelPath, kglobalaccelInterface, "doRegister", {kglobalaccelActionID(action)}},
                          kglobalaccelCallLimit);
        const std::vector<DBusValue> inForce =
            connection_->call({kglobalaccelName,
                               kglobalaccelPath,
                               kglobalaccelInterface,
                               "setShortcut",
                               {kglobalaccelActionID(action), DBusValue::array("i", {DBusValue::int32(*key)}),
                                DBusValue::uint32(kglobalaccelSetPresent | kglobalaccelNoAutoloading)}},
                              kglobalaccelCallLimit);
        // The service leaves out a key that another action holds.
        const bool held = !inForce.empty() && !inForce[0].items().empty() && inForce[0].items()[0].asInteger() == *key;
        // No reply value, an empty list and a different first key all mean that the key was not
        // given to this action.
        if (!held)
            return {Outcome::taken};
    } catch (const DBusError&) {
        return {Outcome::unavailable};
    }
    // Recorded only once the service has confirmed the key, so a refused grab uses up no handle.
    std::lock_guard lock(mutex_);
    const Handle handle = nextHandle_++;
    shortcuts_[handle] = Shortcut{action, keyCode, modifiers};
    return {Outcome::granted, handle};
}

void KGlobalAccelKeyGrabber::ungrab(Handle grab)
{
    // The entry is taken out under the lock and used after it, so a slow bus call does not block
    // other grabs or presses. An unknown handle, or one already released, leaves both empty and
    // nothing happens.
    std::optional<Shortcut> shortcut;
    std::optional<Handle> intercepted;
    {
        std::lock_guard lock(mutex_);
        if (const auto found = shortcuts_.find(grab); found != shortcuts_.end()) {
            shortcut = found->second;
            shortcuts_.erase(found);
        } else if (const auto held = intercepting_.find(grab); held != intercepting_.end()) {
            intercepted = held->second;
            intercepting_.erase(held);
        }
    }
    if (intercepted && interception_)
        interception_->ungrab(*intercepted);
    if (!shortcut)
        return;
    try {
        connection_->call({kglobalaccelName,
                           kglobalaccelPath,
                           kglobalaccelInterface,
                           "unregister",
                           {DBusValue::string(componentName), DBusValue::string(shortcut->action)}},
                          kglobalaccelCallLimit);
    } catch (const DBusError&) {
        // The service went away with its shortcuts.
    }
}

void KGlobalAccelKeyGrabber::pressed(const std::string& action)
{
    std::function<void(const Stroke&)> report;
    std::optional<std::pair<Handle, Shortcut>> found;
    {
        std::lock_guard lock(mutex_);
        report = listener_.onStroke;
        // The search does not stop at a match: if two grabs share a combination, and so an action
        // name, the one with the highest handle is reported.
        for (const auto& [handle, shortcut] : shortcuts_)
            if (shortcut.action == action)
                found = std::pair{handle, shortcut};
    }
    if (!report || !found)
        return;
    // Reporting from copies, with the mutex released, lets the listener call grab or ungrab from
    // within its callback without a deadlock.
    const auto& [handle, shortcut] = *found;
    report(Stroke{handle, true, shortcut.keyCode, shortcut.modifiers});
    report(Stroke{handle, false, shortcut.keyCode, shortcut.modifiers});
}

} // namespace tavlo
