// What the pinboard editor edits: a pinboard's name, colour, icon and the global shortcut that
// opens the panel on it. The draft keeps the name as typed; saving trims it, and a new pinboard
// with a blank name is called "Untitled Pinboard" while an existing one cannot be saved blank.
// The icon is a symbol name or one emoji (a whole user-perceived character: a skin-tone or
// joined sequence stays one). Plain values and pure functions; no model is held.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/KeyCombo.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tavlo {

class Locale;
struct Pinboard;

struct PinboardDraft {
    std::string name;
    TavloPinboardColor color = TavloPinboardColor::red;
    std::optional<std::string> symbolName;
    std::optional<KeyCombo> shortcut;

    // A nameless draft in the first colour none of the manual pinboards stores.
    static PinboardDraft forNewPinboard(std::span<const Pinboard> manualPinboards);
    // The pinboard as stored, its palette colour and the combination opening it.
    static PinboardDraft forPinboard(const Pinboard& pinboard, const std::unordered_map<HotkeyAction, KeyCombo>& bindings);

    std::string trimmedName() const;
    std::string effectiveName(const Locale& locale) const;
    bool isSavable(bool isNew) const { return isNew || !trimmedName().empty(); }
    // A name of only white space: the editor says a name is needed. An empty one shows the prompt.
    bool showsNameHint() const { return !name.empty() && trimmedName().empty(); }

    // The pinboard with the trimmed name, this colour and icon; order, rule and sort kept.
    Pinboard applied(const Pinboard& pinboard) const;
    // Takes the first emoji of `text` as the icon; false, changing nothing, when there is none.
    bool adoptEmoji(std::string_view text);

    bool operator==(const PinboardDraft&) const = default;
};

} // namespace tavlo
