/*
 * Follows the layout setting, gives the panel's size for that layout and times each opening.
 * panelWillShow() stamps the start and didDrawFrame() ends the interval.
 */
#include "Tavlo/PanelController.h"

#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

// The shelf keeps this much of the screen free on each side.
constexpr double shelfSideMargin = 16;

} // namespace

PanelController::PanelController(Preferences& preferences, ContinuousClock& clock)
    : layout(preferences.panelLayout.get()), clock_(clock),
      layoutSetting_(preferences.panelLayout.observe([this](PanelLayout chosen) { layout.set(chosen); }))
{
}

ui::Size PanelController::updateFloatingHeights(const ui::Rect& visibleFrame) const
{
    if (layout.get() == PanelLayout::palette)
        return paletteSize;
    // A 1920-wide frame gives 1920 - 32 = 1888; a frame narrower than 32 gives 0 rather than a
    // negative width.
    return {std::max(0.0, visibleFrame.width() - 2 * shelfSideMargin), shelfHeight};
}

void PanelController::panelWillShow()
{
    openRequestedAt_ = clock_.now();
}

void PanelController::didDrawFrame()
{
    // Taking the stamp clears it, so later frames of the same opening measure nothing.
    if (const auto requested = std::exchange(openRequestedAt_, std::nullopt))
        lastOpenDuration.setNotifying(clock_.now() - *requested);
}

} // namespace tavlo
