// A compiled keyboard map (xkbcommon): what each key types in each layout group and modifier
// state, the keymap of the X server, and keymaps compiled from xkeyboard-config names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xcb_connection_t;

namespace tavlo {

class XkbKeymap {
public:
    // The keymap the X server uses now, with the layout group in effect and that group's name.
    struct ServerKeyboard {
        std::string keymapText;
        std::uint32_t activeGroup = 0;
        std::string groupName;
    };
    // None when the server cannot be reached or lacks the XKB extension.
    static std::optional<ServerKeyboard> readServerKeyboard(const std::string& displayName);

    // A compiled keymap with the group in effect.
    struct InEffect {
        std::shared_ptr<const XkbKeymap> keymap;
        std::uint32_t group = 0;
    };
    // Reads a keymap in effect at each call; none when it cannot be read or compiled.
    using Reader = std::function<std::optional<InEffect>()>;
    // The X server's keymap (readServerKeyboard, compiled), for the server named by `displayName`
    // ($DISPLAY when empty).
    static Reader serverReader(std::string displayName);
    // The keymap and group of the server's core keyboard, read on a connection the caller holds;
    // none when the server lacks XKB or the keymap cannot be read.
    static std::optional<InEffect> inEffectOn(xcb_connection_t* connection);

    // A keymap from the installed xkeyboard-config rules, such as ("de", "") or ("us", "dvorak").
    static std::optional<XkbKeymap> fromNames(const std::string& layout, const std::string& variant);
    // A keymap from its text form; none when the text does not compile.
    static std::optional<XkbKeymap> fromText(const std::string& text);

    XkbKeymap(XkbKeymap&&) noexcept;
    XkbKeymap& operator=(XkbKeymap&&) noexcept;
    ~XkbKeymap();

    std::string text() const;

    // The UTF-8 text the key types in that group with Shift and/or Control held; empty when it
    // types nothing. Control changes which symbol a key gives only where the layout says so; it
    // never turns letters into control characters here.
    std::string keyText(std::uint32_t evdevCode, std::uint32_t group, bool shift, bool control) const;

    // Whether the key, in that group with the design's modifier masks held (command on Ctrl, option
    // on Alt, shift, control on Super), gives a symbol the X server acts on itself: switching to a
    // virtual console or ending the server. Such a press never reaches any client.
    bool isServerAction(std::uint32_t evdevCode, std::uint32_t group, std::uint32_t designModifiers) const;

    // The key that types the X keysym, for naming a key by what it types ("<Super>l" binds the
    // key that types l): its evdev code, and whether the symbol needs Shift (it stands on the
    // key's second level). Keys of `preferredGroup` are asked first, then those of the other
    // groups in order; in each, a key that types it without Shift wins over one that needs Shift,
    // and of equals the lowest code. Only the first two levels count: a symbol typed only with
    // AltGr has no key here. None when no key types it.
    struct SymbolKey {
        std::uint32_t evdevCode;
        bool needsShift;
        bool operator==(const SymbolKey&) const = default;
    };
    std::optional<SymbolKey> keyTyping(std::uint32_t keysym, std::uint32_t preferredGroup) const;
    // Every key that types the keysym in that group, without a modifier or with Shift alone as the
    // key's type says (a keypad's Num Lock level or an AltGr level does not count), in key order;
    // a key that types it both ways counts once, without Shift.
    std::vector<SymbolKey> keysTyping(std::uint32_t keysym, std::uint32_t group) const;
    // The keysym the key gives in that group without a modifier, or with Shift alone; 0 for none.
    std::uint32_t symbolOf(std::uint32_t evdevCode, std::uint32_t group, bool shift) const;
    std::uint32_t groupCount() const;

private:
    XkbKeymap(xkb_context* context, xkb_keymap* keymap);

    struct Handles;
    std::unique_ptr<Handles> handles_;
};

} // namespace tavlo
