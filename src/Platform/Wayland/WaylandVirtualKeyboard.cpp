#include "Platform/Wayland/WaylandVirtualKeyboard.h"

#include "Platform/Files/FileDescriptor.h"
#include "Platform/Wayland/WaylandClient.h"
#include "Platform/Wayland/WaylandError.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string_view>

namespace tavlo {

namespace {

constexpr std::uint32_t keyReleased = 0; // wl_keyboard key states
constexpr std::uint32_t keyPressed = 1;
constexpr std::uint32_t evdevShift = 42;

// Where a keysym sits on our keymap: its key and whether it needs Shift.
struct KeyPlace {
    std::uint32_t evdevKey = 0;
    bool shifted = false;
};

std::uint32_t millisecondsNow()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

struct WaylandVirtualKeyboard::Keyboard {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    std::map<std::uint32_t, std::uint32_t> modifierMasks; // evdev key -> mask bit of our keymap
    std::map<xkb_keysym_t, KeyPlace> places;

    ~Keyboard()
    {
        if (keyboard != nullptr)
            zwp_virtual_keyboard_v1_destroy(keyboard);
        if (manager != nullptr)
            zwp_virtual_keyboard_manager_v1_destroy(manager);
        if (seat != nullptr)
            wl_seat_destroy(seat);
    }

    std::uint32_t maskOf(const std::vector<std::uint32_t>& keys) const
    {
        std::uint32_t mask = 0;
        for (const std::uint32_t key : keys)
            if (const auto found = modifierMasks.find(key); found != modifierMasks.end())
                mask |= found->second;
        return mask;
    }

    void key(std::uint32_t evdevKey, bool down)
    {
        zwp_virtual_keyboard_v1_key(keyboard, millisecondsNow(), evdevKey, down ? keyPressed : keyReleased);
    }

    // The modifier keys go down (or up) as keys too, for clients that follow them, and the state
    // the compositor forwards is set to exactly theirs.
    void act(const KeyAction& action)
    {
        if (action.isDown) {
            for (const std::uint32_t modifier : action.modifierKeys)
                key(modifier, true);
            zwp_virtual_keyboard_v1_modifiers(keyboard, maskOf(action.modifierKeys), 0, 0, 0);
            key(action.evdevKey, true);
            return;
        }
        key(action.evdevKey, false);
        for (auto modifier = action.modifierKeys.rbegin(); modifier != action.modifierKeys.rend(); ++modifier)
            key(*modifier, false);
        zwp_virtual_keyboard_v1_modifiers(keyboard, 0, 0, 0, 0);
    }
};

namespace {

// Our keymap as text, with where each keysym and modifier sits on it.
std::string makeKeymap(WaylandVirtualKeyboard::Keyboard& keyboard)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (context == nullptr)
        throw WaylandError("Cannot make an xkbcommon context for the virtual keyboard");
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        throw WaylandError("Cannot compile the virtual keyboard's US keymap: is xkb-data installed?");
    }
    const std::pair<std::uint32_t, const char*> modifiers[] = {
        {29, XKB_MOD_NAME_CTRL}, {97, XKB_MOD_NAME_CTRL}, {42, XKB_MOD_NAME_SHIFT}, {54, XKB_MOD_NAME_SHIFT},
        {56, XKB_MOD_NAME_ALT},  {100, XKB_MOD_NAME_ALT}, {125, XKB_MOD_NAME_LOGO}, {126, XKB_MOD_NAME_LOGO},
    };
    for (const auto& [key, name] : modifiers) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        if (index != XKB_MOD_INVALID)
            keyboard.modifierMasks[key] = 1u << index;
    }
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &symbols);
            for (int index = 0; index < count; ++index)
                keyboard.places.try_emplace(symbols[index], KeyPlace{code - 8, level == 1});
        }
    }
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string owned = text != nullptr ? text : "";
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (owned.empty())
        throw WaylandError("Cannot write the virtual keyboard's keymap");
    return owned;
}

void uploadKeymap(zwp_virtual_keyboard_v1* keyboard, const std::string& keymap)
{
    FileDescriptor file(::memfd_create("tavlo-keymap", MFD_CLOEXEC));
    // The compositor maps the file and reads a NUL-terminated string.
    const std::string_view withEnd(keymap.c_str(), keymap.size() + 1);
    if (!file.isOpen() || !writeAll(file.get(), withEnd))
        throw WaylandError("Cannot hand the virtual keyboard's keymap to the compositor");
    zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, file.get(), static_cast<std::uint32_t>(withEnd.size()));
}

xkb_keysym_t keysymOf(char32_t character)
{
    if (character == U'\n' || character == U'\r')
        return XKB_KEY_Return;
    if (character == U'\t')
        return XKB_KEY_Tab;
    return xkb_utf32_to_keysym(character);
}

} // namespace

WaylandVirtualKeyboard::WaylandVirtualKeyboard(const std::string& displayName)
    : client_(std::make_unique<WaylandClient>(displayName)), keyboard_(std::make_unique<Keyboard>())
{
    keyboard_->manager = reinterpret_cast<zwp_virtual_keyboard_manager_v1*>(client_->bind(zwp_virtual_keyboard_manager_v1_interface, 1));
    keyboard_->seat = reinterpret_cast<wl_seat*>(client_->bind(wl_seat_interface, 1));
    if (keyboard_->manager == nullptr)
        throw WaylandError("The Wayland compositor offers no virtual keyboard (zwp_virtual_keyboard_manager_v1)");
    if (keyboard_->seat == nullptr)
        throw WaylandError("The Wayland compositor offers no seat");
    keyboard_->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboard_->manager, keyboard_->seat);
    keymapText_ = makeKeymap(*keyboard_);
    uploadKeymap(keyboard_->keyboard, keymapText_);
    // A compositor that refuses the keyboard says so with a protocol error here.
    client_->roundTrip();
    client_->start();
}

WaylandVirtualKeyboard::~WaylandVirtualKeyboard()
{
    try {
        client_->run([this] { keyboard_.reset(); });
    } catch (const WaylandError&) {
        // The compositor is gone, and the keyboard with it.
    }
    client_.reset();
}

bool WaylandVirtualKeyboard::canType(const std::u32string& text) const
{
    for (const char32_t character : text)
        if (!keyboard_->places.contains(keysymOf(character)))
            return false;
    return true;
}

const std::string& WaylandVirtualKeyboard::keymapText() const
{
    return keymapText_;
}

// The compositor may have put a keymap of its own on our keyboard since the last post: sway
// applies its `input` settings (an xkb_variant, say) to every keyboard at a reload or an `input`
// command, virtual ones too, and Ctrl with the key of V then read as Ctrl+K under Dvorak. Our
// keymap goes first, in the same flush, so the keys after it are read in it.
void WaylandVirtualKeyboard::post(const std::vector<KeyAction>& actions)
{
    client_->run([&] {
        uploadKeymap(keyboard_->keyboard, keymapText_);
        for (const KeyAction& action : actions)
            keyboard_->act(action);
    });
    // The requests are flushed after the job; a round of our own makes sure they arrived.
    client_->run([this] { wl_display_flush(client_->display()); });
}

void WaylandVirtualKeyboard::type(const std::u32string& text)
{
    if (!canType(text))
        throw WaylandError("The virtual keyboard's keymap has no key for a character of the text");
    std::vector<KeyAction> actions;
    for (const char32_t character : text) {
        const KeyPlace place = keyboard_->places.at(keysymOf(character));
        std::vector<std::uint32_t> modifiers;
        if (place.shifted)
            modifiers.push_back(evdevShift);
        actions.push_back({place.evdevKey, true, modifiers});
        actions.push_back({place.evdevKey, false, modifiers});
    }
    post(actions);
}

} // namespace tavlo
