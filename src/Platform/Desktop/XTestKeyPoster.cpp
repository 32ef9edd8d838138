#include "Platform/Desktop/XTestKeyPoster.h"

#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/X11ModifierRows.h"
#include "Platform/Desktop/XTestEventRegistry.h"
#include "Platform/Desktop/XTestModifierPlan.h"
#include "Platform/Desktop/XkbKeyCodes.h"
#include "Platform/Log/Logger.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

#include <optional>

namespace tavlo {

namespace {

// The current core keyboard mapping: the keysyms of every keycode, unshifted first.
struct KeyboardMapping {
    xcb_keycode_t firstKeycode = 0;
    std::uint8_t keysymsPerKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;

    std::size_t keycodeCount() const { return keysymsPerKeycode == 0 ? 0 : keysyms.size() / keysymsPerKeycode; }
    xcb_keysym_t at(std::size_t index, std::size_t level) const { return keysyms[index * keysymsPerKeycode + level]; }
};

KeyboardMapping readMapping(X11Connection& connection)
{
    xcb_connection_t* raw = connection.raw();
    const xcb_setup_t* setup = xcb_get_setup(raw);
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    X11Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(raw, xcb_get_keyboard_mapping(raw, setup->min_keycode, count), nullptr));
    if (!reply)
        throw X11Error("The X server did not send its keyboard mapping; the connection was lost");
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    return {setup->min_keycode, reply->keysyms_per_keycode, std::vector<xcb_keysym_t>(keysyms, keysyms + length)};
}

xcb_keysym_t keysymOf(char32_t character)
{
    switch (character) {
    case U'\n':
        return XKB_KEY_Return;
    case U'\t':
        return XKB_KEY_Tab;
    default:
        return xkb_utf32_to_keysym(character);
    }
}

} // namespace

XTestKeyPoster::XTestKeyPoster(const std::string& displayName) : connection_(std::make_unique<X11Connection>(displayName))
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_->raw(), &xcb_test_id);
    if (extension == nullptr || extension->present == 0)
        throw X11Error("The X server lacks the XTEST extension, so Tavlo cannot press keys for you");
}

XTestKeyPoster::~XTestKeyPoster() = default;

void XTestKeyPoster::post(const std::vector<XTestKeyStroke>& strokes)
{
    std::lock_guard lock(mutex_);
    for (const XTestKeyStroke& stroke : strokes)
        press(static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(stroke.evdevCode)), stroke.isDown);
    synchronise();
}

void XTestKeyPoster::postPlanned(const std::function<std::vector<XTestKeyStroke>(const KeyboardModifierState&)>& plan)
{
    std::lock_guard lock(mutex_);
    // Released however the planning ends: a server left grabbed would serve nobody else.
    struct ServerGrab {
        xcb_connection_t* raw;
        explicit ServerGrab(xcb_connection_t* connection) : raw(connection) { xcb_grab_server(raw); }
        ~ServerGrab() { xcb_ungrab_server(raw); }
        ServerGrab(const ServerGrab&) = delete;
        ServerGrab& operator=(const ServerGrab&) = delete;
    };
    {
        const ServerGrab grab(connection_->raw());
        const KeyboardModifierState state = readModifierState();
        const std::vector<XTestKeyStroke> strokes = plan(state);
        for (const XTestKeyStroke& stroke : strokes)
            press(static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(stroke.evdevCode)), stroke.isDown);
        logPlanned(state, strokes);
    }
    synchronise();
}

void XTestKeyPoster::type(std::u32string_view text)
{
    std::lock_guard lock(mutex_);
    xcb_connection_t* raw = connection_->raw();
    KeyboardMapping mapping = readMapping(*connection_);
    const auto shift = static_cast<std::uint8_t>(XkbKeyCodes::xKeycode(XkbKeyCodes::leftShift));
    for (const char32_t character : text) {
        const xcb_keysym_t keysym = keysymOf(character);
        if (keysym == XKB_KEY_NoSymbol)
            continue;
        std::optional<std::pair<xcb_keycode_t, bool>> found; // keycode, needs Shift
        std::optional<xcb_keycode_t> spare;
        for (std::size_t index = 0; index < mapping.keycodeCount() && !found; ++index) {
            const auto keycode = static_cast<xcb_keycode_t>(mapping.firstKeycode + index);
            bool empty = true;
            for (std::size_t level = 0; level < mapping.keysymsPerKeycode; ++level)
                empty = empty && mapping.at(index, level) == XKB_KEY_NoSymbol;
            if (empty)
                spare = keycode;
            if (mapping.at(index, 0) == keysym)
                found = {keycode, false};
            else if (mapping.keysymsPerKeycode > 1 && mapping.at(index, 1) == keysym)
                found = {keycode, true};
        }
        if (found) {
            if (found->second)
                press(shift, true);
            press(found->first, true);
            press(found->first, false);
            if (found->second)
                press(shift, false);
            continue;
        }
        if (!spare)
            throw X11Error("No free key is left to type a character that the keyboard layout lacks");
        std::vector<xcb_keysym_t> lent(mapping.keysymsPerKeycode, keysym);
        xcb_change_keyboard_mapping(raw, 1, *spare, mapping.keysymsPerKeycode, lent.data());
        synchronise();
        press(*spare, true);
        press(*spare, false);
        synchronise();
        std::vector<xcb_keysym_t> cleared(mapping.keysymsPerKeycode, XKB_KEY_NoSymbol);
        xcb_change_keyboard_mapping(raw, 1, *spare, mapping.keysymsPerKeycode, cleared.data());
    }
    synchronise();
}

// What a stroke that arrived with the wrong modifiers, or not at all, is traced back to.
void XTestKeyPoster::logPlanned(const KeyboardModifierState& state, const std::vector<XTestKeyStroke>& strokes)
{
    const Logger logger("com.pemtar.Tavlo", "paste");
    if (!logger.isEnabled(LogLevel::debug))
        return;
    const auto keys = [](const std::vector<std::uint32_t>& held) {
        std::string text;
        for (const std::uint32_t key : held)
            text += (text.empty() ? "" : " ") + std::to_string(key);
        return text.empty() ? std::string("none") : text;
    };
    std::string posted;
    for (const XTestKeyStroke& stroke : strokes)
        posted += (posted.empty() ? "" : " ") + std::string(stroke.isDown ? "+" : "-") + std::to_string(stroke.evdevCode);
    logger.debug("Posted keys {} while modifier keys {} and other keys {} were down", publicValue(posted),
                 publicValue(keys(state.heldKeys)), publicValue(keys(state.otherHeldKeys)));
}

KeyboardModifierState XTestKeyPoster::modifierState()
{
    std::lock_guard lock(mutex_);
    return readModifierState();
}

KeyboardModifierState XTestKeyPoster::readModifierState()
{
    xcb_connection_t* raw = connection_->raw();
    const xcb_get_modifier_mapping_cookie_t mappingCookie = xcb_get_modifier_mapping(raw);
    const xcb_query_keymap_cookie_t keymapCookie = xcb_query_keymap(raw);
    X11Reply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(raw, mappingCookie, nullptr));
    X11Reply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(raw, keymapCookie, nullptr));
    if (!mapping || !keymap)
        throw X11Error("The X server did not say which modifier keys are down; the connection was lost");

    KeyboardModifierState state;
    state.rowOfKey = modifierRows(*mapping);
    // Keycodes are evdev codes plus 8; the server numbers keys from 8 to 255.
    for (std::uint32_t keycode = 8; keycode < 256; ++keycode) {
        if ((keymap->keys[keycode / 8] & (1u << (keycode % 8))) == 0)
            continue;
        const std::uint32_t key = keycode - 8;
        (state.rowOfKey.contains(key) ? state.heldKeys : state.otherHeldKeys).push_back(key);
    }
    return state;
}

void XTestKeyPoster::press(std::uint8_t keycode, bool isDown)
{
    XTestEventRegistry::shared().notePosted(keycode, isDown);
    xcb_test_fake_input(connection_->raw(), isDown ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

// A round trip: once it returns, the server has handled everything sent before it, and has handed
// every stroke a watcher grabs to that watcher.
void XTestKeyPoster::synchronise()
{
    const bool answered = connection_->roundTrip();
    // Answered or not, nothing posted so far is still on its way.
    XTestEventRegistry::shared().settlePosted();
    if (!answered)
        throw X11Error("The connection to the X server was lost while pressing keys");
}

} // namespace tavlo
