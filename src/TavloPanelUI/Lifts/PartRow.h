// One part of the Merge Lift: a handle glyph (decorative; the keys reorder), the part's number, its
// type badge and title when the panel still knows the clip, and, while the pointer is over the
// row, a remove button. The highlighted part (the one the keys move and remove) sits on the
// selection tint. The row is one element for assistive technologies. Removing asks the Lift
// through an errand, so the row carries no closure and compares cheaply.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipSummary.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tavlo {

class ClipPreviewCache;

struct PartRow {
    std::shared_ptr<ClipPreviewCache> previewCache;
    std::int64_t index = 0;
    std::optional<ClipSummary> clip;
    bool isHighlighted = false;

    ui::View body(ui::Context& context) const;
    bool operator==(const PartRow&) const = default;
};

} // namespace tavlo
