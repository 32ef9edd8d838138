// One entry of the transform catalogue as menus, settings, hotkeys and automation list it.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/TransformID.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tavlo {

struct TransformDescriptor {
    TransformID id;
    std::string group; // the catalogue group it is listed under
    bool isLossless; // keeps all information of its input

    bool operator==(const TransformDescriptor&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::TransformDescriptor> {
    std::size_t operator()(const tavlo::TransformDescriptor& descriptor) const noexcept
    {
        return tavlo::HashCombiner().add(descriptor.id).add(descriptor.group).add(descriptor.isLossless).value();
    }
};
