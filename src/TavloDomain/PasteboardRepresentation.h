// One typed representation of one pasteboard item: its type identifier ("public.utf8-plain-text"
// or a private type) and its bytes, shared by every copy of the representation.
#pragma once

#include "TavloDomain/SharedBytes.h"

#include <functional>
#include <string>

namespace tavlo {

struct PasteboardRepresentation {
    std::string type;
    SharedBytes data;

    bool operator==(const PasteboardRepresentation&) const = default;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteboardRepresentation> {
    std::size_t operator()(const tavlo::PasteboardRepresentation& representation) const noexcept;
};
