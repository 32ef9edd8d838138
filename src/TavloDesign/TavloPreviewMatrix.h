// A developer aid: one content view drawn eight times side by side, each copy in a fixed
// combination of appearance, language and solid background, in two rows of four:
//
//     Light | Dark | IC Light | IC Dark
//     Türkçe Light | Türkçe Dark | Solid Light | Solid Dark
//
// Each cell is its caption (style meta, "textTertiary") over the content, padded 16 points and
// stretched so that rows and columns line up, on the colourful backdrop or on the plain
// "surfaceSolid" of its own appearance. The whole cell, caption and background included, is
// drawn in the cell's locale, solid-background setting and appearance, and the content is built
// for the cell's locale, so design strings come out in that language.
#pragma once

#include "TavloDesign/TavloAppearance.h"

#include "Platform/Text/Locale.h"
#include "Platform/UI/View.h"

#include <array>
#include <functional>
#include <string_view>

namespace tavlo {

struct TavloPreviewMatrix {
    struct Cell {
        int id = 0;
        std::string_view caption;
        TavloAppearance appearance = TavloAppearance::light;
        std::string_view locale;
        bool solid = false;
    };
    using Row = std::array<Cell, 4>;

    bool showsBackdrop = false;
    std::function<ui::View(const Locale&)> content;

    TavloPreviewMatrix(bool showsBackdrop, std::function<ui::View(const Locale&)> content);
    // Content that is the same in every language.
    TavloPreviewMatrix(bool showsBackdrop, std::function<ui::View()> content);

    static const std::array<Row, 2>& rows();

    ui::View view() const;
};

} // namespace tavlo
