// Marks a text whose truncation is an accepted part of its layout: inside a probed subtree it is
// drawn through a pass-through renderer and never recorded; elsewhere it is left untouched.
// `probingTruncation` puts a subtree under a probe: its text is drawn through the probe's
// renderer, and `isProbingTruncation` is set for every view in it.
#pragma once

#include "TavloDesign/TruncationProbe.h"

#include "Platform/UI/View.h"

#include <memory>

namespace tavlo {

struct TruncatesByDesign {
    ui::View content;

    ui::View body(ui::Context& context) const;
    bool operator==(const TruncatesByDesign&) const = default;
};

ui::View truncatesByDesign(const ui::View& view);
ui::View probingTruncation(const ui::View& view, std::shared_ptr<TruncationProbe> probe);

} // namespace tavlo
