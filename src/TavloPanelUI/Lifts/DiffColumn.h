// One column of a text diff: an optional section title over a scrolling card of marked lines.
// Each line has a gutter ("−" removed, "+" inserted, empty when unchanged) and its runs: unchanged
// text in the secondary colour, removed text struck through on the removed fill, inserted text
// thickly underlined on the added fill. A line is one element for assistive technologies, read as
// its unchanged text with "removed: " and "added: " before the pieces that changed; the gutter is
// not read. The column always runs left to right, whatever the interface's direction.
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Lifts/TextDiff.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class Locale;

struct DiffColumn {
    std::optional<std::string> title;
    std::vector<TextDiff::Line> lines;

    static std::string accessibilityText(const std::vector<TextDiff::Run>& runs, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const DiffColumn&) const = default;
};

} // namespace tavlo
