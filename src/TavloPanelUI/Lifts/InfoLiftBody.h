// The body of the Info Lift, the inspector of one clip, at most 440 points wide: under "Origin"
// the source (icon, and "From another device", the application's name or nothing), the fact rows,
// the earlier sources and the clips it was merged from; under "Details" the title and note
// fields, the clip's own shortcut, its tags, its pinboards with Pinned first and a Change button,
// and Lock or Unlock. A clip no longer among the results keeps only the Origin heading above the
// details, without Pinned and the lock button; a detail not yet loaded leaves out what needs it.
//
// The drafts live in the LiftController's state; Return in either field (and Change before it
// opens the pinboard list) commits both. Labels of the field rows and of the facts form one column,
// 72 points wide. Fact values always run left to right. The page count and the merged parts load
// in tasks tied to the clip and to its parts, begun afresh for another clip.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <memory>

namespace tavlo {

class ClipPreviewCache;
class LiftController;

struct InfoLiftBody {
    static constexpr double maximumWidth = 440;
    static constexpr double labelWidth = 72;

    std::shared_ptr<LiftController> lifts;
    std::shared_ptr<ClipPreviewCache> previewCache;
    ClipID id;

    ui::View body(ui::Context& context) const;
    bool operator==(const InfoLiftBody&) const = default;
};

} // namespace tavlo
