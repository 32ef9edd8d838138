// The top row of a Lift: its title (a header for assistive technologies), in the Edit Lift an
// "Edited" marker while edits are unsaved, a line of context about the clip, in the Preview Lift
// the paste-shape chips, and the close control. The title of a Transform Lift names its chain, or
// else its steps joined by ", "; a Merge Lift counts its clips. The Edit Lift's context counts the
// draft's words (pieces between white space and line breaks) and characters (user-perceived);
// the Preview and Info Lifts show the clip's source icon and secondary line while the clip is among
// the results, and nothing once it is not. The Preview Lift's paste-shape chips are the panel's,
// handed in as `shapeChips`. Keys are read by the controller; the tooltip of the close control
// names its key ("Close Esc"), its spoken label does not.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelLift.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tavlo {

class ClipPreviewCache;
class LiftController;
class Locale;

struct LiftHeader {
    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<ClipPreviewCache> previewCache;
    PanelLift lift;
    // Shown in the Preview Lift only.
    ui::View shapeChips;

    static std::string title(const LiftController& lifts, const PanelLift& lift, const Locale& locale);
    // Words, then characters, of a draft.
    static std::pair<std::int64_t, std::int64_t> wordAndCharacterCount(std::string_view text);

    ui::View body(ui::Context& context) const;
    bool operator==(const LiftHeader&) const = default;
};

} // namespace tavlo
