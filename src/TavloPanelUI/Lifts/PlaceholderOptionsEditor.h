// The small form, shown in a popover over the snippet body, in which one placeholder is set up:
// the pill as it will be saved, the kind's fields (a date or time format with a menu of presets,
// the clip position from 1 to 10, an input's label and default, a choice's options, the snippet to
// nest), then Cancel (Esc) and Insert or Save (Enter), the latter enabled only while the fields
// give a token (PlaceholderOptions.h). 300 points wide, 16 points of margin, rows 8 apart; one
// accessibility container, "Edit Placeholder".
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/Snippet.h"
#include "TavloPanelUI/Lifts/PlaceholderOptions.h"

#include <functional>
#include <vector>

namespace tavlo {

struct PlaceholderOptionsEditor {
    static constexpr double width = 300;

    std::vector<Snippet> snippets;
    bool isInsert = false;
    std::function<void(const PlaceholderToken&)> onDone;
    std::function<void()> onCancel;
    PlaceholderOptions start;

    ui::View body(ui::Context& context) const;
    // Each opening is a new identity, so value changes never reach an open editor's state.
    bool operator==(const PlaceholderOptionsEditor& other) const { return start == other.start && isInsert == other.isInsert; }
};

} // namespace tavlo
