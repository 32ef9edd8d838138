// A label that clips and snippets carry. Names are unique among live tags without regard to case;
// the store enforces it.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/TagID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct Tag {
    TagID id;
    std::string name;
    std::optional<std::string> colorToken;

    bool operator==(const Tag&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::Tag> {
    std::size_t operator()(const tavlo::Tag& tag) const noexcept
    {
        return tavlo::HashCombiner().add(tag.id).add(tag.name).add(tag.colorToken).value();
    }
};
