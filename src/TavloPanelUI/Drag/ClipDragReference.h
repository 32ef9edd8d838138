// The clips a drag inside the program carries, as the private data the panel's own drop targets
// read: {"clips":[{"uuid":"…"},…]} in drag order under "com.pemtar.tavlo.clip-reference", offered
// to this process only. Data that is not such an object, or names an identifier that is not a
// UUID, decodes to nothing; keys beside "clips" are ignored.
#pragma once

#include "TavloDomain/ClipID.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct ClipDragReference {
    static constexpr std::string_view typeName = "com.pemtar.tavlo.clip-reference";
    // The same clips as UUID strings, one a line, for drop targets that read plain identifiers.
    static constexpr std::string_view idLinesTypeName = "com.pemtar.Tavlo.clip-ids";

    std::vector<ClipID> clips;

    // Compact JSON.
    std::string encoded() const;
    static std::optional<ClipDragReference> decoded(std::string_view data);
    std::string idLines() const;

    bool operator==(const ClipDragReference&) const = default;
};

} // namespace tavlo
