// One edit of one clip, given to the clip store, which answers with the clip's new summary and
// announces the clip as updated. It stays in memory and has no equality.
#pragma once

#include "TavloDomain/Sensitivity.h"
#include "TavloDomain/TagID.h"
#include "TavloSupport/Timestamp.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

struct ClipMutation {
    // Sets the title; absent removes it.
    struct Rename {
        std::optional<std::string> title;
    };
    // Sets the note; absent removes it.
    struct Annotate {
        std::optional<std::string> note;
    };
    // Replaces the content by this text. The content from before the first edit is kept so that
    // RevertEdit can bring it back; the clip becomes edited and an `edited` event is recorded.
    struct ReplaceText {
        std::string text;
    };
    struct SetPinned {
        bool pinned;
    };
    // The clip's complete set of tags afterwards: an empty list takes every tag off.
    struct SetTags {
        std::vector<TagID> tags;
    };
    // When the clip expires; absent removes the expiry.
    struct SetExpiry {
        std::optional<Timestamp> expiresAt;
    };
    struct SetLocked {
        bool locked;
    };
    // The user's own grade, which replaces the detected one.
    struct SetSensitivity {
        Sensitivity sensitivity;
    };
    // Brings back the content from before the first edit and ends the edited state.
    struct RevertEdit { };

    std::variant<Rename, Annotate, ReplaceText, SetPinned, SetTags, SetExpiry, SetLocked, SetSensitivity, RevertEdit> mutation;
};

} // namespace tavlo
