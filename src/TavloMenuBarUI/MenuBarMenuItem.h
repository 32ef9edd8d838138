// One entry of the tray menu as a plain value, before any Qt object exists: what it shows, the
// command it sends, its alternates (shown in its place while their modifiers are held) and its
// submenu. The menu content builds a list of them at every opening; MenuBarMenuRendering turns
// the list into a QMenu. Equal when every field is.
#pragma once

#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloMenuBarUI/MenuBarCommand.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct MenuBarMenuItem {
    enum class Kind { item, separator };

    struct Image {
        enum class Case { clip, oneTimeCode, queue, warning };
        Case imageCase;
        std::optional<ClipSummary> summary; // for `clip` and `oneTimeCode`
        bool operator==(const Image&) const = default;

        static Image clip(ClipSummary summary) { return {Case::clip, std::move(summary)}; }
        static Image oneTimeCode(ClipSummary summary) { return {Case::oneTimeCode, std::move(summary)}; }
        static Image queue() { return {Case::queue, std::nullopt}; }
        static Image warning() { return {Case::warning, std::nullopt}; }
    };

    // The key character, or empty for an alternate that differs from its entry by modifiers alone,
    // and the design's modifier bits (command, shift, option, control).
    struct KeyEquivalent {
        std::string key;
        KeyCombo::Modifiers modifiers;
        bool operator==(const KeyEquivalent&) const = default;
    };

    std::string id;
    Kind kind = Kind::item;
    std::string title;
    std::optional<std::string> emphasizedTitle;
    std::optional<std::string> subtitle;
    std::optional<Image> image;
    std::optional<KeyEquivalent> keyEquivalent;
    std::optional<MenuBarCommand> command;
    bool isEnabled = true;
    bool isChecked = false;
    std::vector<MenuBarMenuItem> alternates;
    std::optional<std::vector<MenuBarMenuItem>> submenu;
    bool truncatesInMiddle = false;
    std::optional<std::string> accessibilityLabel;

    bool operator==(const MenuBarMenuItem&) const = default;

    static MenuBarMenuItem separator(std::string id)
    {
        MenuBarMenuItem item;
        item.id = std::move(id);
        item.kind = Kind::separator;
        return item;
    }
};

} // namespace tavlo
