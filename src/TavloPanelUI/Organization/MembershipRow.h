// One row of the overlays that put the selected clips into pinboards (the Pinned state among them)
// or give them tags: what the row shows, whether the selection already belongs to its target, and
// what running it acts on. A create row names a pinboard or tag that does not exist yet.
#pragma once

#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/TagID.h"

#include <optional>
#include <string>
#include <variant>

namespace tavlo {

struct MembershipRow {
    struct CreateBoard {
        std::string name;
        bool operator==(const CreateBoard&) const = default;
    };
    struct CreateTag {
        std::string name;
        bool operator==(const CreateTag&) const = default;
    };
    struct Pinned {
        bool operator==(const Pinned&) const = default;
    };
    using Target = std::variant<PinboardID, TagID, CreateBoard, CreateTag, Pinned>;

    // "board-…", "tag-…" (upper-case identifiers), "pinned", "newBoard" or "newTag".
    std::string id;
    std::string title;
    // A pinboard's colour, as its mark shows it; none on every other row.
    std::optional<TavloPinboardColor> color;
    bool isMember = false;
    Target target;

    bool operator==(const MembershipRow&) const = default;
};

} // namespace tavlo
