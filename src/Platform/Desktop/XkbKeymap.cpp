/*
 * Wraps xkbcommon keymaps, obtained from an X server's core keyboard, from layout names or from
 * keymap text, and answers which symbol a key gives and which key gives a symbol. The compiled
 * keymap is only read after construction. Lookups that depend on modifiers set up a short-lived
 * state of their own, so no query leaves modifiers or a group behind for the next. Callers pass
 * and receive evdev codes, while xkbcommon works with X keycodes, which are 8 higher, so the
 * conversion happens at each boundary.
 */
#include "Platform/Desktop/XkbKeymap.h"

#include "Platform/Desktop/X11Connection.h"
#include "Platform/Desktop/XkbKeyCodes.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tavlo {

namespace {

// xkbcommon objects are reference counted, so this and the two deleters below drop one reference
// rather than destroy outright. A keymap holds its own reference to its context, and a state to
// its keymap.
struct ContextRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapRelease {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct StateRelease {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};
using ContextHandle = std::unique_ptr<xkb_context, ContextRelease>;
using KeymapHandle = std::unique_ptr<xkb_keymap, KeymapRelease>;
using StateHandle = std::unique_ptr<xkb_state, StateRelease>;

ContextHandle makeContext()
{
    // The flag keeps the XKB_DEFAULT_* environment variables from supplying layout names, so the
    // result does not depend on the user's environment.
    ContextHandle context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (context)
        xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    return context;
}

// Dead keys type nothing by themselves; what they show is the accent they stand for.
constexpr std::array<std::pair<xkb_keysym_t, std::string_view>, 8> deadKeyCharacters{{
    {XKB_KEY_dead_grave, "`"},
    {XKB_KEY_dead_acute, "´"},
    {XKB_KEY_dead_circumflex, "^"},
    {XKB_KEY_dead_tilde, "~"},
    {XKB_KEY_dead_diaeresis, "¨"},
    {XKB_KEY_dead_abovering, "˚"},
    {XKB_KEY_dead_cedilla, "¸"},
    {XKB_KEY_dead_caron, "ˇ"},
}};

} // namespace

// Members are destroyed in reverse order, so the keymap is dropped before its context.
struct XkbKeymap::Handles {
    ContextHandle context;
    KeymapHandle keymap;
};

// Takes over one reference to each object. Callers must give theirs up with release(), or the
// reference would be dropped twice.
XkbKeymap::XkbKeymap(xkb_context* context, xkb_keymap* keymap)
    : handles_(std::make_unique<Handles>(Handles{ContextHandle(context), KeymapHandle(keymap)}))
{
}

// The moves and the destructor are defined here because the unique_ptr needs the complete
// `Handles`, which the header only declares. A moved-from object holds no handles, so its query
// methods must not be called.
XkbKeymap::XkbKeymap(XkbKeymap&&) noexcept = default;
XkbKeymap& XkbKeymap::operator=(XkbKeymap&&) noexcept = default;
XkbKeymap::~XkbKeymap() = default;

// Opens a connection for this one call. It is declared before the xkbcommon handles and so
// outlives them. An X11Error thrown on the way becomes an empty result, like the other failures.
std::optional<XkbKeymap::ServerKeyboard> XkbKeymap::readServerKeyboard(const std::string& displayName)
{
    try {
        X11Connection connection(displayName);
        xcb_connection_t* raw = connection.raw();
        // This setup has to succeed before the other xkb_x11 calls may use the connection; 0 means
        // it failed.
        if (xkb_x11_setup_xkb_extension(raw, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)
            == 0)
            return std::nullopt;
        const std::int32_t device = xkb_x11_get_core_keyboard_device_id(raw);
        ContextHandle context = makeContext();
        if (device < 0 || !context)
            return std::nullopt;
        KeymapHandle keymap(xkb_x11_keymap_new_from_device(context.get(), raw, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap)
            return std::nullopt;
        // A state made from the device starts with the server's current modifiers and group, where
        // a plain new state would start in group 0.
        StateHandle state(xkb_x11_state_new_from_device(keymap.get(), raw, device));
        if (!state)
            return std::nullopt;
        ServerKeyboard keyboard;
        keyboard.activeGroup = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
        std::unique_ptr<char, X11Free> text(xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
        if (!text)
            return std::nullopt;
        keyboard.keymapText = text.get();
        // A group without a name is no failure; `groupName` then stays empty.
        if (const char* name = xkb_keymap_layout_get_name(keymap.get(), keyboard.activeGroup))
            keyboard.groupName = name;
        return keyboard;
    } catch (const X11Error&) {
        return std::nullopt;
    }
}

// Takes the same steps as readServerKeyboard, but on the caller's connection, which it leaves
// open, and it keeps the compiled keymap instead of going through text.
std::optional<XkbKeymap::InEffect> XkbKeymap::inEffectOn(xcb_connection_t* connection)
{
    if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)
        == 0)
        return std::nullopt;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    ContextHandle context = makeContext();
    if (device < 0 || !context)
        return std::nullopt;
    KeymapHandle keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return std::nullopt;
    StateHandle state(xkb_x11_state_new_from_device(keymap.get(), connection, device));
    if (!state)
        return std::nullopt;
    const std::uint32_t group = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return InEffect{std::shared_ptr<const XkbKeymap>(new XkbKeymap(context.release(), keymap.release())), group};
}

// The returned function owns its copy of the display name and can outlive the caller's string.
// Each call connects, reads and compiles afresh with nothing cached, so a changed layout shows at
// the next call, at the cost of a full compile.
XkbKeymap::Reader XkbKeymap::serverReader(std::string displayName)
{
    return [displayName = std::move(displayName)]() -> std::optional<InEffect> {
        const std::optional<ServerKeyboard> keyboard = readServerKeyboard(displayName);
        if (!keyboard)
            return std::nullopt;
        std::optional<XkbKeymap> compiled = fromText(keyboard->keymapText);
        if (!compiled)
            return std::nullopt;
        return InEffect{std::make_shared<const XkbKeymap>(std::move(*compiled)), keyboard->activeGroup};
    };
}

std::optional<XkbKeymap> XkbKeymap::fromNames(const std::string& layout, const std::string& variant)
{
    ContextHandle context = makeContext();
    if (!context)
        return std::nullopt;
    // The struct only points into the two strings, which is enough because the keymap is compiled
    // before this function returns.
    const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr)
        return std::nullopt;
    return XkbKeymap(context.release(), keymap);
}

std::optional<XkbKeymap> XkbKeymap::fromText(const std::string& text)
{
    ContextHandle context = makeContext();
    if (!context)
        return std::nullopt;
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(context.get(), text.data(), text.size(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr)
        return std::nullopt;
    return XkbKeymap(context.release(), keymap);
}

std::string XkbKeymap::text() const
{
    std::unique_ptr<char, X11Free> text(xkb_keymap_get_as_string(handles_->keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
    return text ? std::string(text.get()) : std::string();
}

std::string XkbKeymap::keyText(std::uint32_t evdevCode, std::uint32_t group, bool shift, bool control) const
{
    xkb_keymap* keymap = handles_->keymap.get();
    StateHandle state(xkb_state_new(keymap));
    if (!state)
        return {};
    xkb_mod_mask_t modifiers = 0;
    if (shift)
        modifiers |= xkb_mod_mask_t{1} << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    if (control)
        modifiers |= xkb_mod_mask_t{1} << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_CTRL);
    // The arguments are the depressed, latched and locked modifiers, then the same three for the
    // group. Modifiers therefore count as held down, and the group as locked.
    xkb_state_update_mask(state.get(), modifiers, 0, 0, 0, 0, group);
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state.get(), XkbKeyCodes::xKeycode(evdevCode));
    if (symbol == XKB_KEY_NoSymbol)
        return {};
    // Checked before the conversion below, because dead keysyms have no UTF-8 text of their own
    // and would come out empty.
    for (const auto& [deadKey, character] : deadKeyCharacters) {
        if (symbol == deadKey)
            return std::string(character);
    }
    char buffer[16];
    // Converts the symbol itself instead of asking the state for the key's text, which would apply
    // the Control transformation: Ctrl with C stays "c" and does not become U+0003. The count
    // includes the terminating zero, so "é" returns 3 and 2 bytes are kept; 0 means no text and a
    // negative value a buffer too small.
    const int written = xkb_keysym_to_utf8(symbol, buffer, sizeof buffer);
    return written > 1 ? std::string(buffer, static_cast<std::size_t>(written - 1)) : std::string();
}

bool XkbKeymap::isServerAction(std::uint32_t evdevCode, std::uint32_t group, std::uint32_t designModifiers) const
{
    xkb_keymap* keymap = handles_->keymap.get();
    StateHandle state(xkb_state_new(keymap));
    if (!state)
        return false;
    constexpr std::pair<std::uint32_t, const char*> modifierNames[]{
        {256, XKB_MOD_NAME_CTRL}, {512, XKB_MOD_NAME_SHIFT}, {2048, XKB_MOD_NAME_ALT}, {4096, XKB_MOD_NAME_LOGO}};
    xkb_mod_mask_t modifiers = 0;
    for (const auto& [bit, name] : modifierNames) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        // A keymap may lack one of these modifiers. Its index is then XKB_MOD_INVALID, which is no
        // usable shift count, so that modifier is left out. For designModifiers 2304 (256 + 2048),
        // Ctrl and Alt are set.
        if ((designModifiers & bit) != 0 && index != XKB_MOD_INVALID)
            modifiers |= xkb_mod_mask_t{1} << index;
    }
    xkb_state_update_mask(state.get(), modifiers, 0, 0, 0, 0, group);
    const xkb_keysym_t symbol = xkb_state_key_get_one_sym(state.get(), XkbKeyCodes::xKeycode(evdevCode));
    // The twelve console-switching keysyms are consecutive, so a range check covers them.
    return (symbol >= XKB_KEY_XF86Switch_VT_1 && symbol <= XKB_KEY_XF86Switch_VT_12) || symbol == XKB_KEY_Terminate_Server;
}

// Reads the symbols stored per group and level instead of simulating modifiers. The nesting of the
// loops is the ranking: group first, then level, then keycode, and the first match wins.
std::optional<XkbKeymap::SymbolKey> XkbKeymap::keyTyping(std::uint32_t keysym, std::uint32_t preferredGroup) const
{
    xkb_keymap* keymap = handles_->keymap.get();
    const xkb_layout_index_t groups = xkb_keymap_num_layouts(keymap);
    std::vector<xkb_layout_index_t> order;
    // A preferred group the keymap does not have is ignored. With three groups, preferring 2 gives
    // the order 2, 0, 1, and preferring 5 gives 0, 1, 2.
    if (preferredGroup < groups)
        order.push_back(preferredGroup);
    for (xkb_layout_index_t group = 0; group < groups; ++group)
        if (group != preferredGroup)
            order.push_back(group);
    const xkb_keycode_t first = xkb_keymap_min_keycode(keymap);
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    for (const xkb_layout_index_t group : order) {
        // The level loop must stay outside the key loop, or a low keycode needing Shift would beat
        // a higher one that types the symbol plainly.
        for (const xkb_level_index_t level : {0U, 1U}) {
            // Starting at 8 or above keeps the unsigned `key - 8` from wrapping around.
            for (xkb_keycode_t key = std::max<xkb_keycode_t>(first, 8); key <= last; ++key) {
                // Keys differ in how many groups and levels they have. One lacking this group is
                // skipped here, not mapped to another of its groups as a state would do.
                if (group >= xkb_keymap_num_layouts_for_key(keymap, key) || level >= xkb_keymap_num_levels_for_key(keymap, key, group))
                    continue;
                const xkb_keysym_t* symbols = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(keymap, key, group, level, &symbols);
                // One level can hold several symbols and a match on any counts. With a count of
                // zero or less the range is empty.
                if (std::find(symbols, symbols + std::max(count, 0), keysym) != symbols + std::max(count, 0))
                    return SymbolKey{key - 8, level == 1};
            }
        }
    }
    return std::nullopt;
}

namespace {

// A state of the keymap with the group locked and Shift held or not: xkbcommon brings a locked
// group into the range of each key's own groups.
StateHandle groupState(xkb_keymap* keymap, std::uint32_t group, bool shift)
{
    StateHandle state(xkb_state_new(keymap));
    if (!state)
        return state;
    const xkb_mod_index_t shiftIndex = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    // If the keymap has no Shift modifier, the shifted state equals the plain one.
    const xkb_mod_mask_t modifiers = shift && shiftIndex != XKB_MOD_INVALID ? xkb_mod_mask_t{1} << shiftIndex : 0;
    xkb_state_update_mask(state.get(), modifiers, 0, 0, 0, 0, group);
    return state;
}

} // namespace

std::uint32_t XkbKeymap::symbolOf(std::uint32_t evdevCode, std::uint32_t group, bool shift) const
{
    const StateHandle state = groupState(handles_->keymap.get(), group, shift);
    // xkbcommon gives a single symbol or none here: a key whose level holds several symbols yields
    // XKB_KEY_NoSymbol.
    return state ? xkb_state_key_get_one_sym(state.get(), XkbKeyCodes::xKeycode(evdevCode)) : XKB_KEY_NoSymbol;
}

std::vector<XkbKeymap::SymbolKey> XkbKeymap::keysTyping(std::uint32_t keysym, std::uint32_t group) const
{
    std::vector<SymbolKey> keys;
    xkb_keymap* keymap = handles_->keymap.get();
    const StateHandle plain = groupState(keymap, group, false);
    const StateHandle shifted = groupState(keymap, group, true);
    // Keys that type nothing report XKB_KEY_NoSymbol, so searching for it would match all of them.
    if (keysym == XKB_KEY_NoSymbol || !plain || !shifted)
        return keys;
    const xkb_keycode_t first = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(keymap), 8);
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    for (xkb_keycode_t key = first; key <= last; ++key) {
        // The plain state is asked first, and the else keeps a key from being listed twice. On a
        // US layout, "a" finds keycode 38 plainly and gives {30, false}, while "A" matches only in
        // the shifted state and gives {30, true}.
        if (xkb_state_key_get_one_sym(plain.get(), key) == keysym)
            keys.push_back({key - 8, false});
        else if (xkb_state_key_get_one_sym(shifted.get(), key) == keysym)
            keys.push_back({key - 8, true});
    }
    return keys;
}

std::uint32_t XkbKeymap::groupCount() const
{
    // This counts the groups of the whole keymap; a single key may have fewer.
    return xkb_keymap_num_layouts(handles_->keymap.get());
}

} // namespace tavlo
