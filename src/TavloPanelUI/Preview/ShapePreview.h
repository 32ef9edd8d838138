// A clip rendered in one paste shape, for display beside the focused clip.
#pragma once

#include "TavloDomain/PasteShape.h"

#include <string>

namespace tavlo {

struct ShapePreview {
    PasteShape shape;
    std::string text;

    bool operator==(const ShapePreview&) const = default;
};

} // namespace tavlo
