// What the placeholder options editor edits: a copy of the token (its kind never changes) and the
// typed texts of an input's label and default and of a choice's options, and the finished token
// they give.
//
// The finished token, by kind: a snippet needs an argument; a choice takes the options split at
// "|", trimmed of spaces and tabs, blanks dropped, joined by bare bars, and needs one; an input
// takes the label trimmed and without bars (it needs one) and, when the trimmed default is not
// empty, "|" and that default; every other kind is the token as it stands.
//
// The text form escapes nothing, so a "}" or "{" in a format, label, default, option or snippet
// title would store a placeholder that reads back shorter, or as plain text, and the pill the user
// confirmed would be gone at the next rebuild. A token that does not read back as itself is no
// result: the confirming button stays disabled until the text is changed.
#pragma once

#include "TavloPanelUI/Lifts/PlaceholderToken.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct PlaceholderOptions {
    static constexpr std::array<std::string_view, 6> formatPresets{"yyyy-MM-dd", "d MMM yyyy", "d MMMM", "EEEE", "HH:mm", "h:mm a"};
    static constexpr std::int64_t clipMinimum = 1;
    static constexpr std::int64_t clipMaximum = 10;

    PlaceholderToken token;
    std::string label;
    std::string defaultValue;
    std::string options;

    // The starting texts of a token: its input name and default, its options joined by " | ".
    static PlaceholderOptions of(PlaceholderToken token);

    std::optional<PlaceholderToken> result() const;

    // The format field and menu: an empty text removes the argument; nothing is trimmed.
    void setFormat(std::string format);
    // The clip stepper's number, written as decimal text.
    void setClipNumber(std::int64_t number);
    // The snippet picker's row.
    void pickSnippet(std::string title);

    bool operator==(const PlaceholderOptions&) const = default;
};

} // namespace tavlo
