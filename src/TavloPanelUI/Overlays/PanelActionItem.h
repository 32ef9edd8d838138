// One action the panel offers on a clip, a snippet or a selection, as the context menu and the
// actions overlay list it: a stable id (what the recent-actions list counts), the title already in
// the caller's language, the symbol's name, the shortcut shown beside the title (a display text
// that binds nothing) and what running it means.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/TransformID.h"
#include "TavloPanelUI/Clips/ClipActionRef.h"
#include "TavloPanelUI/Controller/PanelCommand.h"

#include <optional>
#include <string>
#include <variant>

namespace tavlo {

struct PanelActionItem {
    // Split the clip into parts: into the paste queue, or into new clips.
    struct Split {
        bool toQueue = false;
        bool operator==(const Split&) const = default;
    };
    // Open the clip with the application at this URL.
    struct OpenWith {
        URL app;
        bool operator==(const OpenWith&) const = default;
    };
    // Not an action: the item is shown disabled as a hint, and running it does nothing.
    struct DisabledHint {
        bool operator==(const DisabledHint&) const = default;
    };
    // In the order of the cases: a panel command, a clip action, a paste shape, one transform, a
    // split, an application to open with, a transform chain, a hint.
    using Run = std::variant<PanelCommand, ClipActionRef, PasteShape, TransformID, Split, OpenWith, TransformChainID, DisabledHint>;

    std::string id;
    std::string title;
    std::optional<std::string> symbol;
    std::optional<std::string> shortcut;
    Run run;
    bool isDestructive = false;
    bool isTransform = false;

    bool operator==(const PanelActionItem&) const = default;
};

} // namespace tavlo
