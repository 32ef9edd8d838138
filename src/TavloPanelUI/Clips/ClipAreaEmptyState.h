// What the clip area shows when it has nothing to show, in the shelf and in the palette alike: a
// welcome with key hints before the first copy, a message with buttons that widen a search that
// found nothing, a drop zone for an empty manual pinboard, a rule hint for an empty smart
// pinboard, hints for empty Pinned and Snippets scopes, and a notice when the library cannot be
// opened. `kind` decides which (none: the area is not empty, or shows no empty state now); the
// clip area calls it to decide whether to place the view, and the view draws nothing for none.
// Main executor only.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/PinboardID.h"

#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct ClipAreaEmptyState {
    struct Kind {
        enum class Case { smartPinboard, firstHistory, search, pinboard, pinned, snippets, database };
        Case kindCase;
        // Only for `smartPinboard`.
        std::optional<PinboardID> pinboard;

        bool operator==(const Kind&) const = default;
    };

    std::shared_ptr<PanelController> controller;
    // Handed on to the empty-state component; the palette list passes true.
    bool isCompact = false;

    // Tests in order: a damaged library without results; results or snippet matches; a one-time
    // code with an empty query; a search running; any query text (spaces count); then the scope.
    static std::optional<Kind> kind(const PanelController& controller);

    ui::View body(ui::Context& context) const;
    bool operator==(const ClipAreaEmptyState&) const = default;
};

} // namespace tavlo
