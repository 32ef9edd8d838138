// The behaviour every clip cell shares, whatever draws it (a shelf card, a palette row, a peek
// tile): whether the content is masked, how many seconds the clip has left, what a screen reader
// says for the cell, what a click does and which clips a drag carries. Of the drawing it makes
// only the pieces the card and the row draw alike (ClipChromeViews.cpp); each cell lays them out
// itself. A cell builds one whenever it needs one and does not keep it.
//
// Main executor only: it reads and changes the panel controller and the models.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/DragDrop/ItemProvider.h"
#include "Platform/UI/DragDrop/DragStarter.h"
#include "Platform/UI/State.h"
#include "Platform/UI/View.h"
#include "TavloPanelUI/Clips/ClipCellState.h"
#include "TavloPanelUI/Drag/ClipDragPreview.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSupport/Timestamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class PanelController;

struct ClipChrome {
    std::shared_ptr<PanelController> controller;
    ClipSummary clip;
    ClipCellState state;
    // Built with the state's detail, so it includes the detail as soon as the controller loaded it.
    ClipDescriptor descriptor;

    // Without a state the chrome takes the controller's cell state for the clip.
    static ClipChrome make(std::shared_ptr<PanelController> controller, ClipSummary clip,
                           std::optional<ClipCellState> state = std::nullopt);

    // Sensitive and concealed clips stay masked until revealed.
    bool needsReveal() const;
    // One of the sample clips onboarding added.
    bool isSample() const;
    // Whole seconds left, rounded up, 0 once expired; none for a clip that never expires.
    std::optional<std::int64_t> secondsUntilExpiry(Timestamp now) const;
    // The descriptor's label, then what the panel adds to it (sample, pinned, boards, first tag,
    // edited, cleaned link, locked, queue place, best match, badge number, selection place),
    // joined by ", ".
    std::string accessibilityLabel(const Locale& locale, Timestamp now) const;
    // A tap of the cell with its click count and the modifiers held: Ctrl toggles the clip in the
    // selection (also with Shift), Shift selects the range up to it, a double click pastes it, a
    // single click focuses it (or pastes, when the click preference says so). Every click hands
    // the keyboard back to the query field.
    void handleClick(int clickCount, ui::EventModifiers modifiers) const;
    // The selection in the order it was made when the clip is part of a selection of two or more;
    // else the clip alone.
    std::vector<ClipID> dragClipIDs() const;
    // Starts a drag of the cell with the modifiers held now: Shift with several clips merges them
    // with the merge-separator setting; else Alt pastes the clip's resolved shape; else the clips
    // go as stored. Records the drag on the controller. Clips that are not sensitive offer their
    // text to every application; the clip references stay inside the process.
    ui::ItemProvider itemProvider(ui::EventModifiers held) const;

    // What a drag start needs of the window: its drag starter, the held buttons now, and the
    // preview's drawing at the window's scale and colour scheme.
    struct DragWindow {
        std::shared_ptr<ui::DragStarter> starter;
        std::function<bool()> isButtonDown;
        std::function<std::optional<ui::RasterImage>(const ClipDragPreview&)> render;
        // The image's device pixels per point.
        double scale = 2;
    };
    // The preview of a drag: the dragged clips among the results, in drag order, with the badge
    // of a merged or Alt drag.
    ClipDragPreview dragPreview(ui::EventModifiers held) const;
    // Starts a drag of the cell's clips with the modifiers the window holds as the pointer moves
    // (`held`), once per drag: a drag already under way is left alone. Missing details are loaded
    // first; the drag then starts only while the same clips are dragged and the button is still
    // down.
    void beginDrag(const DragWindow& window, ui::EventModifiers held) const;

    // The keycap of a numbered clip while the key hints show.
    std::optional<ui::View> numberKeycap() const;
    // The pin, preview and actions buttons shown under the pointer, each acting on this clip
    // alone, tagged `tagPrefix` followed by the button's symbol; with a `side` each sits in a
    // square frame of it.
    std::vector<ui::View> hoverButtons(const Locale& locale, std::string_view tagPrefix, std::optional<double> side) const;
    // A dot for each of the first three boards holding the clip, then `beyond`; its help names
    // every board.
    ui::View boardDots(const Locale& locale, double diameter, std::optional<ui::View> beyond) const;
    // The cell with what makes it a clip's cell: hover tracking, clicks, the drag, the context
    // menu, the screen reader's element, label, hint, actions and voice-control name, and the
    // loading of the clip's detail. Handlers hold `chrome`, so it is shared rather than copied.
    static ui::View withCellBehaviour(const std::shared_ptr<const ClipChrome>& chrome, ui::View cell, ui::State<bool> hovered,
                                      const Locale& locale, std::string testTag);
};

} // namespace tavlo
