// The panel's user-interface controller as far as its window needs one, until the panel's views
// bring the full controller: the layout from the panelLayout setting, no lifts, fixed floating
// sizes, the docked edge, the reveal block, a silent sound player and the time from each open
// request to the panel's first frame.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Geometry.h"
#include "Tavlo/PanelSounds.h"
#include "TavloSettings/PanelLayout.h"

#include <optional>

namespace tavlo {

class Preferences;

class PanelController {
public:
    enum class DockedEdge { bottom, top };

    // The palette's fixed floating size; the shelf spans the screen less its margins.
    static constexpr ui::Size paletteSize{680, 460};

    // The preferences and the clock must outlive the controller.
    PanelController(Preferences& preferences, ContinuousClock& clock);

    Observable<PanelLayout> layout;
    Observable<std::optional<Duration>> lastOpenDuration;
    DockedEdge dockedEdge = DockedEdge::bottom;
    bool revealBlocked = false;
    PanelSounds sounds;

    // Whether the content draws its own surfaces (no glass view around it), and the height the
    // shelf wants while it does; the panel's views will set them.
    bool floatsLifts = false;
    double shelfHeight = 286;
    double glassCornerRadius() const { return layout.get() == PanelLayout::shelf ? 26 : 24; }
    ui::Size updateFloatingHeights(const ui::Rect& visibleFrame) const;

    // Stamps the open request; the next first frame measures from it.
    void panelWillShow();
    // The panel's content drew a frame; the first one after an open request sets lastOpenDuration.
    void didDrawFrame();

private:
    ContinuousClock& clock_;
    std::optional<Duration> openRequestedAt_;
    Subscription layoutSetting_;
};

} // namespace tavlo
