// A picture clip's large preview: its preview-size thumbnail fitted into the media well, proportions
// kept, with a photo placeholder until the thumbnail is there (and for good without one).
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

namespace tavlo {

struct ImageDetail {
    ClipDescriptor descriptor;

    ui::View body(ui::Context& context) const;

    bool operator==(const ImageDetail&) const = default;
};

} // namespace tavlo
