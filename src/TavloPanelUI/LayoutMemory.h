// Each layout comes back where the user left it. When the panel switches between the shelf and
// the palette, the scope and focused clip of the layout being left are remembered for it, and
// the place remembered for the layout being entered is restored: its scope at once, its clip as
// soon as it shows up among the results. The memory is the panel root's own state: it starts
// empty with the root, lives as long as the root and is never written to disk.
#pragma once

#include "Platform/UI/View.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloDomain/ClipID.h"
#include "TavloSettings/PanelLayout.h"

#include <map>
#include <memory>
#include <optional>

namespace tavlo {

class PanelController;

struct LayoutMemory {
    struct Place {
        PanelScope scope;
        std::optional<ClipID> clip;

        bool operator==(const Place&) const = default;
    };

    std::map<PanelLayout, Place> places;

    bool operator==(const LayoutMemory&) const = default;

    // Remembers the current place for `old` and restores the one remembered for `now`: its scope,
    // then its clip, which is left pending until the results hold it. A remembered pinboard that
    // is gone restores nothing and leaves the pending clip as it was.
    void layoutChanged(PanelController& controller, std::optional<ClipID>& pendingClip, PanelLayout old, PanelLayout now);
    // Selects the pending clip once the results hold it.
    static void applyPendingClip(PanelController& controller, std::optional<ClipID>& pendingClip);
};

// Applied once around the panel's whole content.
struct LayoutMemoryModifier {
    std::shared_ptr<PanelController> controller;

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const LayoutMemoryModifier&) const = default;
};

} // namespace tavlo
