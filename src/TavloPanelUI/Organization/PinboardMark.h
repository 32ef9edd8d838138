// The small sign that identifies a pinboard: a colour dot, a symbol tinted in the pinboard's
// colour, or an emoji in its own colours; a smart pinboard without a symbol shows the smart
// pinboard symbol. Whatever it shows, it is one accessibility element read as the pinboard's name.
//
// Every pinboard has one of the eight palette colours, the same wherever it shows (its scope tab,
// the chooser, the rows and cards, the filter tray, the Info Lift): the stored token when it names
// one exactly, orange for "signal", else one derived from its identifier (the sum of the UUID's
// bytes modulo 8), never written back. A pinboard made from the chooser stores no token.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct Pinboard;

struct PinboardMark {
    static constexpr double symbolPointSize = 12;

    TavloPinboardColor color = TavloPinboardColor::red;
    std::optional<std::string> symbolName;
    std::string name;
    // The dot's diameter; symbols and emoji keep their 12-point size.
    double size = 8;
    bool isSmart = false;

    static PinboardMark of(const Pinboard& pinboard, double size);

    // Whether a stored symbol name is shown as an emoji: its first scalar has emoji presentation,
    // or is an emoji at U+238D or above (so digits, #, * and the © ® signs are not).
    static bool isEmoji(std::string_view text);
    // The colour whose stored name is exactly `token`.
    static std::optional<TavloPinboardColor> paletteIndexNamed(std::string_view token);
    static TavloPinboardColor paletteIndex(const Pinboard& pinboard);
    // The colours the pinboards store and the palette knows, in order, duplicates kept.
    static std::vector<TavloPinboardColor> usedPaletteIndices(std::span<const Pinboard> pinboards);

    ui::View body(ui::Context& context) const;
    bool operator==(const PinboardMark&) const = default;
};

} // namespace tavlo
