// The writing direction of a clip's own text, from its first letter, and the modifier that lays a
// view out in it: a Hebrew or Arabic clip reads right to left inside a left-to-right panel, and a
// left-to-right clip stays so inside a right-to-left one.
//
// Only the first 256 code points are looked at; the first with the Alphabetic property decides:
// right to left when it is of the Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan or Mandaic blocks
// (U+0590 to U+08FF), their presentation forms (U+FB1D to U+FDFF, U+FE70 to U+FEFF) or the
// right-to-left ranges of the supplementary planes (U+10800 to U+10FFF, U+1E800 to U+1EFFF); left
// to right otherwise. Without a letter among them, no direction: the view keeps the one it
// inherits.
#pragma once

#include "Platform/UI/Layout/LayoutDirection.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string_view>

namespace tavlo {

struct ParagraphDirection {
    std::optional<ui::LayoutDirection> direction;

    static std::optional<ui::LayoutDirection> layoutDirection(std::string_view text);

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const ParagraphDirection&) const = default;
};

} // namespace tavlo
