// The row of completion chips under the query field while a key:value word is being typed: one
// chip per completion (a kind's chip carries its type badge), the highlighted one selected. A
// click takes that completion. The query field keeps the keyboard while the strip shows and offers
// it the strip's keys first (`suggestionStripKey`).
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;
struct PanelKeyPress;

struct SuggestionStrip {
    static constexpr double height = 30;

    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const SuggestionStrip&) const = default;
};

// The palette's completions, hung from the bottom of its query row: while they show, the strip
// 30 points below that edge and 32 in from the leading side, over the scope bar; else nothing.
// The query row always carries it, so the first completion never makes the query field anew.
struct PaletteSuggestions {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context) const;
    bool operator==(const PaletteSuggestions&) const = default;
};

// While the strip shows: Return or Tab alone take the highlighted completion, Up and Down alone
// move the highlight within the chips. Whether the strip took the key; none other is its.
bool suggestionStripKey(PanelController& controller, const PanelKeyPress& press);

// A chip's click: the completion to take.
struct AcceptSuggestion {
    std::string completion;
    bool operator==(const AcceptSuggestion&) const = default;
};

} // namespace tavlo
