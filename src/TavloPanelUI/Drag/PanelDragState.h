// The drag in progress over the panel: the dragged clips and the scope they came from, whether the
// pointer left the panel, the drop-rail target under it or refused, the clips collected for a
// merge, and the reorder caret. The controller creates it idle and starts and ends drags through
// `begin` and `reset`; the drag-and-drop views fill in the rest. Every field notifies only on a
// change. Main executor only.
//
// The controller's drag monitor polls three callbacks: whether the primary mouse button is still
// down and where the pointer is, both asked of the X server by default (GlobalPointer.h; where
// the server cannot be asked the button counts as down and the pointer as unknown), and where
// the panel window lies, installed by the window controller that owns the window. Positions are
// global y-up points. Tests replace them.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Layout/Geometry.h"
#include "TavloAppCore/PanelScope.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/SnippetID.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

// In the order the rail shows them. Raw values: "newPinboard", "queue", "merge", "pin", "delete".
enum class DropRailTarget { newPinboard, queue, merge, pin, delete_ };
inline constexpr DropRailTarget allDropRailTargets[] = {DropRailTarget::newPinboard, DropRailTarget::queue, DropRailTarget::merge,
                                                        DropRailTarget::pin, DropRailTarget::delete_};
std::string_view rawValue(DropRailTarget target);
// Exactly the five raw values, letter case included.
std::optional<DropRailTarget> dropRailTarget(std::string_view raw);

// The caret before or after a clip of a list that can be reordered.
struct ReorderInsertion {
    ClipID clip;
    bool after = false;
    bool operator==(const ReorderInsertion&) const = default;
};

// The caret before or after the snippet under the pointer.
struct SnippetReorderInsertion {
    SnippetID snippet;
    bool after = false;
    bool operator==(const SnippetReorderInsertion&) const = default;
};

class PanelDragState {
public:
    Observable<std::vector<ClipID>> clips;
    Observable<std::optional<PanelScope>> sourceScope;
    Observable<bool> isOutside{false};
    Observable<std::optional<DropRailTarget>> hovered;
    Observable<std::optional<DropRailTarget>> refused;
    Observable<std::vector<ClipID>> pendingMerge;
    Observable<std::optional<ReorderInsertion>> insertion;
    Observable<std::optional<SnippetReorderInsertion>> snippetInsertion;
    std::function<bool()> isButtonDown;
    // None while the pointer cannot be told.
    std::function<std::optional<ui::Point>()> pointer;
    // None, or answering none, while the panel is in no window.
    std::function<std::optional<ui::Rect>()> windowFrame;
    // Follows the pointer while the drag lasts.
    TaskHandle monitor;
    // Whether the desktop's drag of these clips has started. It ends the drag itself once the
    // release reaches this application, which under load comes well after the server saw the
    // button go up; the monitor then leaves the end to it, or the drop rail would go before the
    // drop on it arrives.
    bool desktopDragStarted = false;

    PanelDragState();

    void begin(std::vector<ClipID> dragged, std::optional<PanelScope> scope);
    // Ends the drag; the clips collected for a merge and the last refusal stay.
    void reset();
};

} // namespace tavlo
