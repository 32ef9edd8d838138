// The note field of the preview: the clip whose note it edits, the text typed so far and whether
// the field is being edited. Empty while no note is open.
#pragma once

#include "TavloDomain/ClipID.h"

#include <optional>
#include <string>

namespace tavlo {

struct PreviewNoteState {
    std::optional<ClipID> clip;
    std::string draft;
    bool isEditing = false;

    bool operator==(const PreviewNoteState&) const = default;
};

} // namespace tavlo
