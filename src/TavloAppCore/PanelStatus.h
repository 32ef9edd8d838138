// The panel's transient status line: what an action just did, shown for a while and then cleared
// (`PanelModel::flashStatus`). Equal when the case and every payload field are equal.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/PinboardID.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace tavlo {

struct PanelStatus {
    struct Copied {
        std::optional<AppIdentity> destination;
        KeyCombo pasteKey; // the key the destination pastes this copy with
        bool operator==(const Copied&) const = default;
    };
    struct CopiedSecureInput {
        std::optional<AppIdentity> destination;
        bool operator==(const CopiedSecureInput&) const = default;
    };
    struct Deleted {
        std::int64_t count;
        bool operator==(const Deleted&) const = default;
    };
    struct ShapeRemembered {
        ContentKind kind;
        AppIdentity app;
        PasteShape shape;
        bool operator==(const ShapeRemembered&) const = default;
    };
    struct AddedToQueue {
        std::int64_t count;
        bool operator==(const AddedToQueue&) const = default;
    };
    struct AddedToPinboard {
        PinboardID board;
        bool operator==(const AddedToPinboard&) const = default;
    };
    struct SavedClips {
        std::int64_t count;
        bool operator==(const SavedClips&) const = default;
    };
    struct Exported {
        std::int64_t count;
        bool operator==(const Exported&) const = default;
    };
    struct Failed {
        UserFacingIssue issue;
        bool operator==(const Failed&) const = default;
    };
    struct CopiedInsteadPermissionLost {
        bool operator==(const CopiedInsteadPermissionLost&) const = default;
    };
    // Shown by the panel views themselves; the model never sets it.
    struct KeepsRunning {
        bool operator==(const KeepsRunning&) const = default;
    };

    std::variant<Copied, CopiedSecureInput, Deleted, ShapeRemembered, AddedToQueue, AddedToPinboard, SavedClips, Exported, Failed,
                 CopiedInsteadPermissionLost, KeepsRunning>
        status;

    // How long the operations that set this status show it: 6 s for a deletion (time to undo it),
    // 4 s for a remembered shape and a paste that lost its permission, 2 s for the rest.
    Duration displayTime() const;

    bool operator==(const PanelStatus&) const = default;
};

} // namespace tavlo
