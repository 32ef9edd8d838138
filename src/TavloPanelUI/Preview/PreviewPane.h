// The palette's right-hand column: the large view of what the user is looking at. It owns no data
// and picks, in this order, the snippet being edited, the open Lift, a summary of several selected
// clips, the focused clip with its action row and footer, the focused snippet, or nothing. Every
// control sends a panel command.
#pragma once

#include "Platform/UI/View.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavlo {

class Locale;
class PanelController;
struct ClipDetail;
struct ClipSummary;

struct PreviewPane {
    static constexpr double inset = 16;
    static constexpr double rowHeight = 28;

    enum class Presentation { snippetEditor, lift, selectionSummary, clip, snippet, empty };

    std::shared_ptr<PanelController> controller;

    static Presentation presentation(const PanelController& controller);
    // The footer's line: source, window title in curly quotes, time of last use, "×N" from two
    // copies on, joined by " · ".
    static std::string metaLine(const PanelController& controller, const ClipSummary& clip, const ClipDetail* detail, const Locale& locale);

    ui::View body(ui::Context& context) const;
    bool operator==(const PreviewPane&) const = default;
};

} // namespace tavlo
