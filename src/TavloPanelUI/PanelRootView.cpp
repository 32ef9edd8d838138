/*
 * Builds the whole panel: it picks one of three bodies (peek strip, floating shelf or plain
 * glass), wraps it with the lip, environment and key handling the views inside rely on, and names
 * it for the screen reader. make() prepares what must outlast a single pass, the icon cache,
 * thumbnail loader and shortcut recorder, and body() runs again on each change it observes. The
 * helpers read the controller and its models directly, so the observing step at the start of
 * body() decides which changes reach the screen.
 */
#include "TavloPanelUI/PanelRootView.h"

#include "Platform/Text/LocalizedDecimal.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextSelectionTexts.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelDestination.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PeekModel.h"
#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloPanelUI/Clips/AppIconCache.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/DepartMarkers.h"
#include "TavloPanelUI/Shelf/FloatingShelfLayout.h"
#include "TavloPanelUI/LayoutMemory.h"
#include "TavloPanelUI/LockedPanelView.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Organization/OrganizationSheetsModifier.h"
#include "TavloPanelUI/PanelAppearance.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyMonitor.h"
#include "TavloPanelUI/PanelLip.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Keys/PanelShortcutRecorder.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/PeekStripView.h"
#include "TavloPanelUI/Query/QueryFieldView.h"
#include "TavloPanelUI/Shelf/ShelfView.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloSettings/Preferences.h"

#include <limits>

namespace tavlo {
namespace {

constexpr double debugPadding = 4;
constexpr double debugMargin = 8;

// Takes its arguments by value, since a coroutine keeps copies in its frame while references could
// dangle across the await. Once locked, the panel model is held until the thumbnail is there; if
// it is already gone, the result is empty.
Task<std::optional<SharedBitmap>> thumbnailOf(std::weak_ptr<PanelModel> weak, ClipSummary summary, ThumbnailSize size)
{
    const std::shared_ptr<PanelModel> panel = weak.lock();
    if (!panel)
        co_return std::nullopt;
    co_return co_await panel->thumbnail(std::move(summary), size);
}

ClipCardDensity densityOf(const PanelController& controller, const Preferences& preferences)
{
    // Shelf and palette keep separate density preferences, and only that of the layout in use
    // counts. The palette knows two steps here: everything but compact is comfortable.
    if (controller.isShelf())
        return ShelfView::cardDensity(preferences.shelfDensity.get());
    return preferences.paletteRowDensity.get() == PaletteRowDensity::compact ? ClipCardDensity::compact : ClipCardDensity::comfortable;
}

std::string panelLabel(const PanelController& controller, const Locale& locale)
{
    const PanelModel& panel = *controller.app->panel;
    const PanelScope scope = panel.panelScope.get();
    const std::optional<Pinboard> pinboard = panel.currentPinboard(scope);
    const std::string title = scopeTitle(scope, pinboard ? &*pinboard : nullptr, locale);
    // Only the size is taken out of the results, so the list isn't copied for a label.
    const std::size_t count = panel.results.read([](const std::vector<ClipSummary>& results) { return results.size(); });
    const std::string clips = PanelUIStrings::footerClips(static_cast<std::int64_t>(count), locale);
    const PanelDestination destination = panel.destination();
    const std::string app = destination.target ? destination.target->displayName : std::string();
    switch (destination.destinationCase) {
    case PanelDestination::Case::paste:
        // A window in front that names no application is the unknown one a copy would name.
        return PanelUIStrings::a11yPanelPasting(title, clips, destination.target ? app : DesignStrings::unknownApp(locale), locale);
    // These two name the application even when there is no target, with an empty name. An
    // unreachable destination checks first and, without a target, ends at the plain label below,
    // as does an ordinary copy.
    case PanelDestination::Case::copyOnly:
    case PanelDestination::Case::secureInput:
        return PanelUIStrings::a11yPanelCopying(title, clips, app, locale);
    case PanelDestination::Case::outOfReach:
        if (destination.target)
            return PanelUIStrings::a11yPanelCopying(title, clips, app, locale);
        break;
    case PanelDestination::Case::copy:
        break;
    }
    return PanelUIStrings::a11yPanel(title, clips, locale);
}

ui::View debugOverlay(const PanelController& controller, const Locale& locale)
{
    // Nothing is shown until an opening has been timed, even with debug logging on.
    const std::optional<Duration> opened = controller.lastOpenDuration.get();
    if (!controller.app->preferences->debugLogging.get() || !opened)
        return ui::View();
    // The division takes the count as nanoseconds: 12,340,000 becomes 12.34 milliseconds and is
    // shown with one decimal.
    const double milliseconds = static_cast<double>(opened->chrono().count()) / 1e6;
    return ui::Text(PanelUIStrings::debugOpenTime(localizedDecimal(milliseconds, 1, locale), locale))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary())
        .padding(debugPadding)
        .background(ui::Capsule().fill(TavloColor::surfaceWell()))
        .padding(debugMargin)
        .accessibilityHidden()
        .testTag("panel.debug");
}

// Says which sheets are open, not what they hold, as a value onChange can compare. One Lift
// replaced by another leaves `lift` true and so counts as no change, while an overlay turning into
// another case does.
struct FloatingSheetsOpen {
    bool lift = false;
    std::optional<PanelOverlay::Case> overlay;
    bool snippetEditor = false;

    bool operator==(const FloatingSheetsOpen&) const = default;
};

// Fields the helpers read belong in this list: one that is missing does not rebuild the root by
// itself. The lift, overlay and snippet editor are here because the onChange for floating sheets
// compares its value only when the body runs again.
void observeRootInputs(ui::Context& context, PanelController& controller)
{
    AppModel& app = *controller.app;
    PanelModel& panel = *app.panel;
    Preferences& preferences = *app.preferences;
    // The loop works because all four have one type; a field of another type needs its own line,
    // as below.
    for (auto* observed : {&app.peek->isActive, &app.appLock->isLocked, &controller.floatsLifts, &controller.sheetsCanFloat})
        context.observe(*observed);
    context.observe(panel.keepOpen);
    context.observe(panel.layoutInEffect);
    context.observe(panel.panelScope);
    context.observe(panel.results);
    context.observe(panel.pasteTarget);
    context.observe(panel.lift);
    context.observe(panel.overlay);
    context.observe(controller.organization->snippetEditor);
    context.observe(controller.lastOpenDuration);
    context.observe(preferences.debugLogging);
    context.observe(preferences.textSize);
    context.observe(preferences.solidBackground);
    context.observe(preferences.shelfDensity);
    context.observe(preferences.paletteRowDensity);
}

ui::View layoutContent(const std::shared_ptr<PanelController>& controller)
{
    const bool isShelf = controller->isShelf();
    // The lock is tested before the layout, so a locked app gets the locked view in shelf and
    // palette alike, and neither clip view is built.
    ui::View chosen = controller->app->appLock->isLocked.get() ? ui::View(LockedPanelView{controller})
        : isShelf                                              ? ui::View(ShelfView{controller})
                                                               : ui::View(PaletteView{controller});
    const double unbounded = std::numeric_limits<double>::infinity();
    // The unbounded maximums let the content fill whatever space the glass is given.
    return chosen.frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded})
        .modifier(OrganizationSheetsModifier{controller, isShelf ? PanelLayout::shelf : PanelLayout::palette});
}

ui::View glassAround(const std::shared_ptr<PanelController>& controller, double radius, TavloGlassSurface::GlassSource source)
{
    // Both bodies that show clips come through here, so they differ only in corner radius and in
    // who draws the glass.
    return ui::View(TavloGlassSurface{.outline = TavloGlassSurface::Outline::roundedRectangle(radius),
                                      .glass = source,
                                      .isKeepOpen = controller->app->panel->keepOpen.get(),
                                      .drawsSolidShadow = true,
                                      .content = layoutContent(controller)});
}

bool showsFloatingShelf(const PanelController& controller)
{
    // All four must hold. make() turns on sheetsCanFloat for glass drawn in the view, and a locked
    // panel falls back to the plain glass body.
    return controller.floatsLifts.get() && controller.sheetsCanFloat.get() && controller.isShelf()
        && !controller.app->appLock->isLocked.get();
}

ui::View chosenBody(const std::shared_ptr<PanelController>& controller, PanelGlass glass, const Locale& locale)
{
    // The order decides: an active peek is tested first and returns its strip without the glass
    // surface of the other two.
    if (controller->app->peek->isActive.get())
        return ui::View(PeekStripView{controller}).testTag("panel.body.peek");
    if (showsFloatingShelf(*controller)) {
        // The floating shelf draws its glass in the view whatever `glass` says; only the plain
        // body below can leave it to the window.
        const ui::View shelf = glassAround(controller, PanelController::shelfCornerRadius, TavloGlassSurface::GlassSource::drawnInView);
        return ui::View(FloatingShelfLayout{controller, shelf}).testTag("panel.body.floatingShelf");
    }
    const auto source =
        glass == PanelGlass::window ? TavloGlassSurface::GlassSource::hostedByWindow : TavloGlassSurface::GlassSource::drawnInView;
    // Only this body carries the opening time; the peek strip and the floating shelf leave it out.
    return glassAround(controller, controller->glassCornerRadius(), source)
        .overlay(debugOverlay(*controller, locale), ui::Alignment::bottomTrailing)
        .testTag("panel.body.glass");
}

ui::View withPanelEnvironment(ui::View body, const PanelRootView& root, const Locale& locale)
{
    const PanelController& controller = *root.controller;
    // The stored text size is cast to TavloTextScale below and not mapped, so the two must agree
    // in their numeric values.
    const Preferences& preferences = *controller.app->preferences;
    // The lip goes on first, around the body alone: the key monitor and the appearance, added
    // later as backgrounds, are not part of the content it moves and clips.
    return body.modifier(PanelLip{root.controller})
        .environment(previews::env::clipPreviewCache, controller.previewCache)
        .environment(previews::env::clipThumbnailLoader, root.loader)
        .environment(previews::env::clipPreviewDensity, densityOf(controller, preferences))
        .environment(env::tavloTextScale, static_cast<TavloTextScale>(preferences.textSize.get()))
        .environment(env::tavloSolidBackground, preferences.solidBackground.get())
        .environment(appIconCache, root.icons)
        .environment(clipShortcutRecorder, root.recorder)
        .environment(ui::env::textSelectionTexts, ui::TextSelectionTexts{.copy = PanelUIStrings::textSelectionCopy(locale)})
        .background(PanelKeyMonitor{root.controller})
        .background(PanelAppearance{root.controller})
        .modifier(LayoutMemoryModifier{root.controller})
        .modifier(DepartRootMarker{root.controller});
}

// A sheet that opens, closes or turns into another is placed afresh unless it stays with the card
// that anchored the last one.
FloatingSheetsOpen floatingSheetsOpen(const PanelController& controller)
{
    // The filter tray is left out, so opening or closing it compares as no change and asks for no
    // new window size.
    const std::optional<PanelOverlay> overlay = controller.app->panel->overlay.get();
    return FloatingSheetsOpen{
        .lift = controller.app->panel->lift.get().has_value(),
        .overlay = overlay && overlay->overlayCase != PanelOverlay::Case::filterTray ? std::optional(overlay->overlayCase) : std::nullopt,
        .snippetEditor = controller.organization->snippetEditor.get().has_value()};
}

// Floating sheets over the shelf change the height the panel's window needs: the shell lays the
// window out again.
ui::View relayingFloatingSheets(ui::View body, const std::shared_ptr<PanelController>& controller)
{
    // The handler is stored in the view tree, so it must not keep the controller alive.
    const std::weak_ptr<PanelController> weak = controller;
    return body.onChange(floatingSheetsOpen(*controller), [weak](const FloatingSheetsOpen&, const FloatingSheetsOpen&) {
        const std::shared_ptr<PanelController> alive = weak.lock();
        if (!alive)
            return;
        // The anchor is synced for any change, even when nothing floats, and before the resize, so
        // that the shell's new layout finds it up to date.
        alive->syncFloatingAnchor();
        if (!alive->floatsLifts.get() || !alive->sheetsCanFloat.get() || !alive->isShelf())
            return;
        // The shell may not have supplied this action. The local copy keeps the function alive for
        // the call even if the call replaces the shell's actions.
        if (const std::function<void()> resize = alive->shellActions.get().preferredSizeDidChange)
            resize();
    });
}

} // namespace

// The loader holds the panel model weakly, so views and caches that keep the loader don't keep the
// model alive. Each request locks it anew.
ClipThumbnailLoader PanelRootView::thumbnailLoader(std::weak_ptr<PanelModel> panel)
{
    return ClipThumbnailLoader([panel](ClipSummary summary, ThumbnailSize size) { return thumbnailOf(panel, std::move(summary), size); });
}

PanelRootView PanelRootView::make(std::shared_ptr<PanelController> controller, PanelGlass glass)
{
    // Sets the flag for glass drawn in the view; for window glass it is left as it was, not
    // cleared.
    if (glass == PanelGlass::view)
        controller->sheetsCanFloat.set(true);
    ClipThumbnailLoader loader = thumbnailLoader(controller->app->panel);
    std::shared_ptr<AppIconCache> icons = AppIconCache::make(controller->platform().main, controller->platform().background);
    // The recorder is a shared factory that makes a new view for each combo and action. It
    // captures the app pointer and not the controller, so holding a recorder does not hold the
    // controller.
    ClipShortcutRecorder recorder{std::make_shared<const std::function<ui::View(ui::Binding<std::optional<KeyCombo>>, HotkeyAction)>>(
        [app = controller->app](ui::Binding<std::optional<KeyCombo>> combo, HotkeyAction action) {
            return ui::View(PanelShortcutRecorder{app, std::move(combo), std::move(action)});
        })};
    // The controller is moved only here, after the loader, icons and recorder have read what they
    // need from it.
    return PanelRootView{.controller = std::move(controller),
                         .glass = glass,
                         .icons = std::move(icons),
                         .loader = std::move(loader),
                         .recorder = std::move(recorder)};
}

ui::View PanelRootView::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    observeRootInputs(context, *controller);
    // Works from the inside out: the chosen body, then its environment, then the watch on the
    // floating sheets.
    const ui::View body = relayingFloatingSheets(withPanelEnvironment(chosenBody(controller, glass, locale), *this, locale), controller);
    // The root contains its children instead of merging them, so the screen reader can speak the
    // panel's label and still reach the parts inside.
    return body.accessibilityElement(ui::AccessibilityChildBehavior::contain).accessibilityLabel(panelLabel(*controller, locale));
}

} // namespace tavlo
