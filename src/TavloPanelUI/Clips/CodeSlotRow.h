// The palette's card for the one-time code of a recent clip: a badge, "Code", the code in groups
// of three, where it came from and how long it stays valid (counting down each second), and the
// quick-paste keycap ("Ctrl+0": the panel reads control-0 from Ctrl, so both quick-paste settings
// show it). A click, or a screen reader's press, pastes the code; a screen reader hears the code
// spelled out, its source and the time left as one element. When the code expires the countdown
// rests at 0:00; taking the row away is the palette's business.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <memory>
#include <string>
#include <string_view>

namespace tavlo {

class Locale;
class PanelController;

struct CodeSlotRow {
    static constexpr double height = 36;
    static constexpr std::string_view keycap = "Ctrl+0";

    std::shared_ptr<PanelController> controller;
    ClipSummary code;

    // "123 456".
    std::string groupedCode() const;
    // "1 2 3 4 5 6".
    std::string spelledCode() const;
    // "1:30", rounded up to the second.
    std::string countdown(Timestamp now) const;
    std::string accessibilityLabel(const Locale& locale, Timestamp now) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const CodeSlotRow&) const = default;
};

} // namespace tavlo
