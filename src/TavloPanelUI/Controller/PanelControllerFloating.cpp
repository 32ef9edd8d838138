// Sheets floating over the shelf and the panel window's size.
//
// In the shelf layout the panel is a low ribbon of cards; a Lift, the overlays that act on a clip
// and the snippet editor float above it as a notched sheet pointing at the card they are about
// (the anchor card). The window then grows by the floating area, which is left out when it would
// not fit on the screen. The shelf's height follows the density that fits the screen's height and
// the text size; a banner and a multi-selection add their bars. The palette's size comes from its
// setting and shrinks on small screens; it is not scaled by the text size.
#include "TavloPanelUI/Controller/PanelController.h"

#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelLift.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double screenMargin = 16;
constexpr double fitScreenMaximumWidth = 1760;
constexpr double bannerHeight = 40;
constexpr double selectionBarHeight = 8;
// Floating areas, unscaled: a Lift, the Info Lift (its facts, fields, pinboards and tags whole,
// unscrolled), the snippet editor (down to its Cancel and Save row), the shortcut sheet, a clip's
// overlay.
constexpr double liftSheetHeight = 432;
constexpr double infoSheetHeight = 600;
constexpr double snippetEditorSheetHeight = 500;
constexpr double shortcutSheetHeight = 492;
constexpr double overlaySheetHeight = 372;

double shelfBase(ShelfDensity density)
{
    switch (density) {
    case ShelfDensity::compact:
        return 236;
    case ShelfDensity::comfortable:
        return 324;
    case ShelfDensity::gallery:
        return 544;
    }
    return 324;
}

ui::Size paletteSize(PaletteSize setting)
{
    switch (setting) {
    case PaletteSize::compact:
        return {560, 420};
    case PaletteSize::regular:
        return {820, 500};
    case PaletteSize::large:
        return {1040, 680};
    }
    return {820, 500};
}

} // namespace

bool PanelController::floatsSheets() const
{
    return floatsLifts.get() && sheetsCanFloat.get() && isShelf();
}

std::optional<ClipID> PanelController::anchorCard() const
{
    if (!floatsSheets())
        return std::nullopt;
    const PanelModel& panel = *app->panel;
    if (const std::optional<PanelLift> lift = panel.lift.get()) {
        if (const auto* clip = std::get_if<ClipID>(&lift->payload))
            return *clip;
        if (const auto* clips = std::get_if<std::vector<ClipID>>(&lift->payload); clips && !clips->empty())
            return clips->front();
        return std::nullopt;
    }
    if (organization->snippetEditor.get())
        return std::nullopt;
    const std::optional<PanelOverlay> overlay = panel.overlay.get();
    if (!overlay)
        return std::nullopt;
    switch (overlay->overlayCase) {
    case PanelOverlay::Case::actions:
    case PanelOverlay::Case::addToPinboard:
    case PanelOverlay::Case::tags:
        return panel.focused.get();
    case PanelOverlay::Case::filterTray:
    case PanelOverlay::Case::shortcutSheet:
        return std::nullopt;
    }
    return std::nullopt;
}

void PanelController::reportAnchorCard(ClipID id, double midX)
{
    FloatingAnchor anchor = floatingAnchor.get();
    anchor.card = id;
    anchor.cardMidX = midX;
    const PanelModel& panel = *app->panel;
    // A sheet that has just appeared is centred over its card; an open sheet stays put while the
    // ribbon scrolls.
    if (!anchor.sheetMidX && (panel.lift.get() || panel.overlay.get()))
        anchor.sheetMidX = midX;
    floatingAnchor.set(anchor);
}

void PanelController::syncFloatingAnchor()
{
    FloatingAnchor anchor = floatingAnchor.get();
    const std::optional<ClipID> card = anchorCard();
    anchor.sheetMidX = card && card == anchor.card ? anchor.cardMidX : std::nullopt;
    floatingAnchor.set(anchor);
}

std::optional<double> PanelController::anchorCardMidX() const
{
    const std::optional<ClipID> card = anchorCard();
    const FloatingAnchor anchor = floatingAnchor.get();
    return card && card == anchor.card ? anchor.cardMidX : std::nullopt;
}

ShelfDensity PanelController::effectiveShelfDensity(double visibleHeight) const
{
    const auto scale = static_cast<TavloTextScale>(app->preferences->textSize.get());
    const ShelfDensity preferred = app->preferences->shelfDensity.get();
    if (preferred == ShelfDensity::compact)
        return ShelfDensity::compact;
    if (preferred == ShelfDensity::gallery && scaledMetric(scale, shelfBase(ShelfDensity::gallery)) <= 0.65 * visibleHeight)
        return ShelfDensity::gallery;
    return scaledMetric(scale, shelfBase(ShelfDensity::comfortable)) <= 0.4 * visibleHeight ? ShelfDensity::comfortable
                                                                                            : ShelfDensity::compact;
}

double PanelController::neededFloatingHeight(double shelfHeight, double visibleHeight) const
{
    if (!floatsSheets())
        return 0;
    const PanelModel& panel = *app->panel;
    double candidate = 0;
    const std::optional<PanelLift> lift = panel.lift.get();
    if (organization->snippetEditor.get()) {
        candidate = snippetEditorSheetHeight;
    } else if (lift) {
        candidate = lift->liftCase == PanelLift::Case::info ? infoSheetHeight : liftSheetHeight;
    } else if (const std::optional<PanelOverlay> overlay = panel.overlay.get()) {
        switch (overlay->overlayCase) {
        case PanelOverlay::Case::shortcutSheet:
            candidate = shortcutSheetHeight;
            break;
        case PanelOverlay::Case::actions:
        case PanelOverlay::Case::addToPinboard:
        case PanelOverlay::Case::tags:
            candidate = overlaySheetHeight;
            break;
        case PanelOverlay::Case::filterTray:
            break;
        }
    }
    const double room = visibleHeight - shelfHeight - screenMargin;
    if (candidate <= room)
        return candidate;
    // The Info Lift and the snippet editor take what a lower screen leaves, down to a Lift's room.
    const bool takesWhatIsLeft = candidate > liftSheetHeight && (organization->snippetEditor.get() || lift);
    return takesWhatIsLeft && room >= liftSheetHeight ? room : 0;
}

ui::Size PanelController::panelSize(const ui::Rect& visibleFrame)
{
    const Preferences& preferences = *app->preferences;
    const double screenWidth = visibleFrame.width();
    const double screenHeight = visibleFrame.height();
    if (!isShelf()) {
        const PaletteSize setting = preferences.paletteSize.get();
        ui::Size size = paletteSize(setting);
        if (screenHeight < 700 && setting != PaletteSize::compact)
            size = {760, 440};
        if (size.width > 0.75 * screenWidth)
            size = paletteSize(PaletteSize::compact);
        return size;
    }
    double width = screenWidth - screenMargin;
    if (preferences.shelfWidth.get() == ShelfWidth::fitScreen)
        width = std::min(width, fitScreenMaximumWidth);
    const ShelfDensity density = effectiveShelfDensity(screenHeight);
    activeShelfDensity.set(density);
    double shelf = scaledMetric(static_cast<TavloTextScale>(preferences.textSize.get()), shelfBase(density));
    if (app->panelBanners())
        shelf += bannerHeight;
    if (app->panel->hasMultipleSelection())
        shelf += selectionBarHeight;
    const double floating = neededFloatingHeight(shelf, screenHeight);
    shelfSheetHeight.set(shelf);
    floatingHeight.set(floating);
    return {width, shelf + floating};
}

} // namespace tavlo
