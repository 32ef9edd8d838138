// The paste shape the user last chose for one content kind in one application. The profile store
// keeps one per pair of kind and application and lists them newest first.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/PasteShape.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tavlo {

struct RememberedShape {
    ContentKind kind; // of the clip that was pasted
    std::string bundleID; // of the application pasted into
    PasteShape shape;
    Timestamp rememberedAt;

    bool operator==(const RememberedShape&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::RememberedShape> {
    std::size_t operator()(const tavlo::RememberedShape& remembered) const noexcept
    {
        return tavlo::HashCombiner()
            .add(remembered.kind)
            .add(remembered.bundleID)
            .add(remembered.shape)
            .add(remembered.rememberedAt)
            .value();
    }
};
