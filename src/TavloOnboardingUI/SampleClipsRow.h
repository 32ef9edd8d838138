// The three sample clips onboarding puts into the history, shown as chips the user can look for in
// the panel: a type badge and the clip's text on one line (a list's lines joined by " · ").
#pragma once

#include "TavloDesign/TavloSymbolKind.h"

#include "Platform/UI/View.h"

#include <string>
#include <string_view>

namespace tavlo {

struct SampleClipsRow {
    // The kind of the chip at a position; positions past the last take the last kind.
    static TavloSymbol::Kind chipKind(std::size_t position);
    // The text on one line: its non-blank lines, trimmed of spaces and tabs, joined by " · ".
    static std::string chipText(std::string_view text);

    ui::View body(ui::Context& context) const;
    bool operator==(const SampleClipsRow&) const = default;
};

} // namespace tavlo
