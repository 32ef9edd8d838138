// One typed representation of one pasteboard item: its type identifier ("public.utf8-plain-text"
// or a private type) and its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavlo {

struct PasteboardRepresentation {
    std::string type;
    std::vector<std::uint8_t> data;

    bool operator==(const PasteboardRepresentation&) const = default;
};

} // namespace tavlo

template <>
struct std::hash<tavlo::PasteboardRepresentation> {
    std::size_t operator()(const tavlo::PasteboardRepresentation& representation) const noexcept;
};
