/*
 * Decides when, where and how large the panel's window appears, and turns the window's events into
 * calls on the panel's models. show() either presents at once or first waits for the focused
 * text's geometry; both routes end in present(), which builds the configuration, records what was
 * placed and hands it to the presenter. Waiting coroutines hold the controller weakly and carry
 * the generation they began with, so an answer to an outdated show is dropped. Changes of layout
 * and the end of peek mode arrive through observers and are handled in a later call on the main
 * executor.
 */
#include "Tavlo/PanelWindowController.h"

#include "Platform/Desktop/AtspiDesktop.h"
#include "Platform/Desktop/DBusConnection.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Tavlo/DesktopTheme.h"
#include "Tavlo/PanelUserActs.h"
#include "Tavlo/UserHands.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPanelUI/PanelGlass.h"
#include "TavloPanelUI/PanelRootView.h"
#include "TavloPanelUI/PeekStripView.h"
#include "TavloWindowing/CommitObserver.h"
#include "TavloSupport/Log.h"
#include "TavloSettings/Preferences.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/MainScreen.h"
#include "TavloWindowing/PanelFrameCalculator.h"
#include "TavloWindowing/PanelGlassView.h"
#include "TavloWindowing/PanelScreenResolver.h"
#include "TavloWindowing/RectMath.h"

#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace tavlo {
namespace {

using Placement = PanelWindowConfiguration::Placement;

Placement palettePlacement(PalettePosition position)
{
    switch (position) {
    case PalettePosition::upperThird:
        return Placement::upperThird;
    case PalettePosition::center:
        return Placement::centered;
    case PalettePosition::top:
        return Placement::top;
    case PalettePosition::rememberLast:
        return Placement::rememberLast;
    }
    // Reached only by a value outside the enumeration.
    return Placement::centered;
}

std::string twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// Construction takes two steps because start() uses weak_from_this(), which is empty until a
// shared_ptr owns the object. Calling start() from the constructor would give the event task a
// pointer that never locks.
std::shared_ptr<PanelWindowController>
PanelWindowController::make(PanelWindowModels models, std::shared_ptr<PanelController> panelController, FocusGeometry focusGeometry,
                            std::function<bool()> isAccessibilityTrusted, PanelScreenEnvironment& environment, WindowFader& fader,
                            MainExecutor& main)
{
    auto made = std::make_shared<PanelWindowController>(Private{}, std::move(models), std::move(panelController), std::move(focusGeometry),
                                                        std::move(isAccessibilityTrusted), environment, fader, main);
    made->start();
    return made;
}

PanelWindowController::PanelWindowController(Private, PanelWindowModels models, std::shared_ptr<PanelController> panelController,
                                             FocusGeometry focusGeometry, std::function<bool()> isAccessibilityTrusted,
                                             PanelScreenEnvironment& environment, WindowFader& fader, MainExecutor& main)
    : controller(std::move(panelController)), presenter(PanelWindowConfiguration{}, environment, fader, main), models_(std::move(models)),
      focusGeometry_(std::move(focusGeometry)), isAccessibilityTrusted_(std::move(isAccessibilityTrusted)), environment_(environment),
      main_(main), logger_(Log::logger(Log::Category::ui))
{
    // Uses the ordinary layout, not the peek strip, so the panel has a plausible size before its
    // content is set. The configuration is built from controller, models_ and environment_, which
    // the initialiser list has already filled.
    presenter.applyConfiguration(makeConfiguration(std::nullopt, sizingScreenVisibleFrame()));
    presenter.panel().resize(static_cast<int>(presenter.configuration().size.width),
                             static_cast<int>(presenter.configuration().size.height));
    // Read once here: the root view keeps this choice of glass for its whole life.
    const PanelGlass glass = controller->floatsLifts.get() ? PanelGlass::view : PanelGlass::window;
    rootView_ = new ui::ViewWidget(PanelRootView::make(controller, glass), main, panelMeasurer());
    rootView_->setObjectName("PanelRootView");
    // The open time ends when the first frame of the visible panel is on the screen.
    rootView_->tree().setEnvironment(panelFrameCommits,
                                     PanelFrameCommits{std::make_shared<const PanelFrameCommits::AfterNextCommit>(
                                         [root = QPointer<ui::ViewWidget>(rootView_)](std::function<void()> action) {
                                             // The window is looked up when the action is
                                             // registered, not when the environment is set,
                                             // because the root view is placed in the panel only
                                             // afterwards. If the view is gone, the action is
                                             // dropped.
                                             if (root)
                                                 CommitObserver::afterNextCommit(*root->window(), std::move(action));
                                         })});
    presenter.setContent(rootView_);
    const std::shared_ptr<UserHands> hands = UserHands::ofThisSession();
    // Not leaked: the object makes the panel its QObject parent, and the panel deletes it.
    new PanelUserActs(presenter.panel(), models_.awaitsUserAct, models_.userActed, hands);
    if (!hands->tellsSources() && models_.actsByKeysOnly)
        models_.actsByKeysOnly();
}

const ui::QtTextMeasurer& PanelWindowController::panelMeasurer()
{
    return ui::QtTextMeasurer::shared();
}

// The result is kept in themeFollowed_; following another theme replaces it.
void PanelWindowController::followTheme(DesktopTheme& theme)
{
    if (rootView_)
        themeFollowed_ = theme.follow(rootView_->tree());
}

void PanelWindowController::openURLsWith(std::function<void(URL)> open)
{
    if (!rootView_)
        return;
    // An address that URL::parse() rejects is dropped without calling open.
    rootView_->tree().setEnvironment(ui::env::openURL, ui::OpenURLAction([open = std::move(open)](const std::string& address) {
                                         if (std::optional<URL> url = URL::parse(address))
                                             open(std::move(*url));
                                     }));
}

PanelWindowController::~PanelWindowController()
{
    // The event loop holds the controller only weakly, so it does not delay this destructor;
    // cancelling ends its wait for a next event.
    eventTask_.cancel();
}

void PanelWindowController::start()
{
    const std::weak_ptr<PanelWindowController> weak = weak_from_this();
    presenter.keepsOpen = [this] { return models_.keepOpen.get(); };
    // Focus can arrive after the panel has been closed; it is then not reported to the models.
    presenter.didBecomeKey = [this] {
        if (isPanelVisiblePhase())
            models_.setIsKey(true);
    };
    eventTask_ = spawn(main_, consumeEvents(weak, presenter.events()));
    subscriptions_.push_back(models_.peek.isActive.observe([this](bool) { later(&PanelWindowController::peekEnded); }));
    // A drag of clips follows the pointer against the window this controller owns.
    controller->dragState->windowFrame = [weak]() -> std::optional<ui::Rect> {
        // The panel controller is shared and is also held by this object, so a strong pointer
        // stored here could keep both alive in a cycle.
        const std::shared_ptr<PanelWindowController> self = weak.lock();
        return self ? std::optional(self->presenter.windowFrame()) : std::nullopt;
    };
    subscriptions_.push_back(
        controller->app->panel->layoutInEffect.observe([this](PanelLayout) { later(&PanelWindowController::layoutChanged); }));
    subscriptions_.push_back(controller->lastOpenDuration.observe([this, weak](const std::optional<Duration>& duration) {
        if (!duration)
            return;
        // Copies the value, so a newer opening cannot change it before the call runs.
        main_.execute([weak, value = *duration] {
            if (auto self = weak.lock())
                self->firstFrame(value);
        });
    }));
}

// Runs the change through the main executor instead of inside the observer's notification, and
// skips it if the controller has gone by then. The value that triggered it may be outdated at that
// point, so peekEnded() and layoutChanged() read the current state again.
void PanelWindowController::later(void (PanelWindowController::*change)())
{
    main_.execute([weak = weak_from_this(), change] {
        if (auto self = weak.lock())
            (self.get()->*change)();
    });
}

PanelWindowConfiguration PanelWindowController::makeConfiguration(std::optional<int> peekCount, const ui::Rect& visibleFrame)
{
    Preferences& preferences = models_.preferences;
    const PanelLayout layout = controller->layout();
    PanelWindowConfiguration configuration;
    configuration.excludeFromScreenCapture = preferences.hidePanelFromScreenCapture.get();
    // The strip returns early: the palette position, the shelf edge setting and the avoidance of
    // the text cursor do not apply to it.
    if (peekCount) {
        configuration.size = PeekStripView::preferredSize(*peekCount);
        // Outside the palette, the strip takes the edge recorded by the last present(), not the
        // one in the settings.
        configuration.placement = layout == PanelLayout::palette ? Placement::upperThird
            : controller->dockedEdge.get() == DockedEdge::top    ? Placement::topEdge
                                                                 : Placement::bottomEdge;
        configuration.avoidsTextCursor = false;
        configuration.glassCornerRadius = PeekStripView::cornerRadius;
        return configuration;
    }
    configuration.size = controller->panelSize(visibleFrame);
    // An automatic shelf edge counts as the bottom here; present() replaces it once the hints are
    // known.
    if (layout == PanelLayout::palette)
        configuration.placement = palettePlacement(preferences.palettePosition.get());
    else
        configuration.placement = preferences.shelfEdge.get() == ShelfEdge::top ? Placement::topEdge : Placement::bottomEdge;
    configuration.avoidsTextCursor = layout == PanelLayout::palette && preferences.paletteAvoidsTextCursor.get();
    // Content that draws its own surfaces leaves the radius at the configuration's default.
    if (!controller->floatsLifts.get())
        configuration.glassCornerRadius = controller->glassCornerRadius();
    return configuration;
}

// Picks the visible frame that sizes are computed from; the presenter receives the user's choice
// of screen separately, through screenChoice(). With the display set to the pointer, the order is
// the pointer's screen, the main screen, then the first one. Otherwise the main screen comes first
// and the pointer's second. Without screens the result is an empty rectangle.
ui::Rect PanelWindowController::sizingScreenVisibleFrame()
{
    const std::vector<ScreenGeometry> screens = environment_.screens();
    if (screens.empty())
        return {};
    const ui::Point pointer = environment_.mouseLocation();
    const auto underPointer = std::find_if(screens.begin(), screens.end(),
                                           [&](const ScreenGeometry& screen) { return rects::containsInclusive(screen.frame, pointer); });
    const std::optional<ScreenGeometry> main = mainScreen(environment_);
    if (models_.preferences.panelDisplay.get().kind() == PanelDisplay::Case::pointer) {
        if (underPointer != screens.end())
            return underPointer->visibleFrame;
        return main ? main->visibleFrame : screens.front().visibleFrame;
    }
    if (main)
        return main->visibleFrame;
    return underPointer != screens.end() ? underPointer->visibleFrame : screens.front().visibleFrame;
}

PanelScreenChoice PanelWindowController::screenChoice() const
{
    const PanelDisplay display = models_.preferences.panelDisplay.get();
    switch (display.kind()) {
    case PanelDisplay::Case::specific:
        return PanelScreenChoice::display(display.displayUUID());
    case PanelDisplay::Case::focusedWindow:
        return PanelScreenChoice::withKeyWindow();
    case PanelDisplay::Case::pointer:
        return PanelScreenChoice::withMouse();
    }
    return PanelScreenChoice::withKeyWindow();
}

// True only where the focused text can change the position: a palette that avoids the cursor, or a
// shelf with an automatic edge. In the other cases show() need not wait for an answer from another
// application.
bool PanelWindowController::needsFocusForPlacement() const
{
    if (controller->layout() == PanelLayout::palette)
        return models_.preferences.paletteAvoidsTextCursor.get();
    return models_.preferences.shelfEdge.get() == ShelfEdge::auto_;
}

// Takes one of three routes. A visible panel of the right kind is simply shown again; a panel
// whose position depends on the focused text waits for showAfterFocus(); anything else is
// presented at once, and learnDestination() fills in the hints afterwards.
void PanelWindowController::show()
{
    std::optional<int> peekCount;
    // A strip has room for at least one tile: a count of 0 becomes 1.
    if (models_.peek.isActive.get())
        peekCount = std::max(1, models_.peek.tileCount.get());
    if (presenter.isVisible()) {
        // Same kind as before, strip or full panel: the generation stays, so a geometry request
        // still under way remains valid. When the kind differs, the window is hidden first and
        // goes through the whole path below.
        if (showsPeekLayout == peekCount.has_value()) {
            presenter.show(screenChoice(), {});
            return;
        }
        presenter.hideImmediately();
    }
    // Marks requests from earlier shows as outdated. If this show gets 5 and a hide then makes it
    // 6, geometry that arrives for 5 is ignored.
    const std::int64_t generation = ++showGeneration;
    controller->panelWillShow();
    // X11 cannot keep a window out of a screen share, so sensitive content stays hidden while the
    // screen is shared whatever the capture setting says.
    controller->setRevealBlocked(isScreenShared());
    // Otherwise a layout change before the new geometry arrives would place the panel by the focus
    // of an earlier show.
    destinationHints = {};
    // focusGeometry_ may be empty; it is tested first, and then the trust check is not called at
    // all.
    const bool trusted = focusGeometry_ && isAccessibilityTrusted_();
    if (trusted && !peekCount && needsFocusForPlacement()) {
        spawnDetached(main_, showAfterFocus(weak_from_this(), focusGeometry_, generation));
        return;
    }
    // Nothing here depends on the focus, so the panel does not wait. The geometry is still fetched
    // for later, because switching the layout while the panel is open may need it.
    present(peekCount, {});
    if (trusted && !peekCount)
        spawnDetached(main_, learnDestination(weak_from_this(), focusGeometry_, generation));
}

// Holds only a weak pointer while waiting, so a slow answer does not keep the controller alive.
Task<void> PanelWindowController::showAfterFocus(std::weak_ptr<PanelWindowController> weak, FocusGeometry focusGeometry,
                                                 std::int64_t generation)
{
    const FocusedTextGeometry geometry = co_await focusGeometry(focusLimitBeforeShow);
    auto self = weak.lock();
    // While the query ran, the controller may have gone, a newer show or hide may have taken over,
    // the panel may have been closed, or the window may already be up. In each case presenting now
    // would be wrong.
    if (!self || self->showGeneration != generation || !self->isPanelVisiblePhase() || self->presenter.isVisible())
        co_return;
    // Stored as well as used, because layoutChanged() places the panel again from
    // destinationHints.
    self->destinationHints = self->placementHints(geometry);
    self->present(std::nullopt, self->destinationHints);
}

Task<void> PanelWindowController::learnDestination(std::weak_ptr<PanelWindowController> weak, FocusGeometry focusGeometry,
                                                   std::int64_t generation)
{
    const FocusedTextGeometry geometry = co_await focusGeometry(focusLimitAfterShow);
    auto self = weak.lock();
    if (!self || self->showGeneration != generation)
        co_return;
    // Does not move the visible panel; the hints wait for layoutChanged().
    self->destinationHints = self->placementHints(geometry);
}

// Configures the window before showing it. For a shelf the edge is settled in two steps: an
// automatic edge is chosen from the focus, then controls that must stay clear can override either
// edge, even one fixed in the settings.
void PanelWindowController::present(std::optional<int> peekCount, const PanelPlacementHints& focusHints)
{
    const ui::Rect sizingFrame = sizingScreenVisibleFrame();
    PanelWindowConfiguration configuration = makeConfiguration(peekCount, sizingFrame);
    const PanelPlacementHints hints = withOwnControlsClear(focusHints);
    if (!peekCount && controller->isShelf()) {
        if (models_.preferences.shelfEdge.get() == ShelfEdge::auto_)
            configuration.placement = autoEdge(hints, sizingFrame);
        if (hints.keepClear)
            configuration.placement =
                PanelFrameCalculator::edgeKeepingClear(configuration, screenHolding(rects::center(*hints.keepClear), sizingFrame), hints);
    }
    if (configuration != presenter.configuration())
        presenter.applyConfiguration(configuration);
    // peekEnded() and layoutChanged() compare against these two records to tell whether the window
    // on the screen is out of date.
    showsPeekLayout = peekCount.has_value();
    placedLayout = controller->layout();
    // Any placement other than topEdge counts as bottom, including a palette at Placement::top.
    controller->dockedEdge.set(configuration.placement == Placement::topEdge ? DockedEdge::top : DockedEdge::bottom);
    presenter.show(screenChoice(), hints);
    if (models_.refreshDiskSpace)
        main_.execute(models_.refreshDiskSpace);
}

PanelWindowConfiguration::Placement PanelWindowController::autoEdge(const PanelPlacementHints& hints, const ui::Rect& sizingFrame)
{
    // The caret is the more exact position, so the whole element's frame serves only when there is
    // no caret. With neither, the shelf goes to the bottom.
    const std::optional<ui::Rect> focus = hints.caretRect ? hints.caretRect : hints.focusedElementFrame;
    if (!focus)
        return Placement::bottomEdge;
    return PanelFrameCalculator::prefersTopEdge(screenHolding(rects::center(*focus), sizingFrame), hints) ? Placement::topEdge
                                                                                                          : Placement::bottomEdge;
}

// The result has an empty identifier and serves for frame arithmetic, not for finding a screen
// again. A point on no screen gets the sizing frame as both its full and its visible frame.
ScreenGeometry PanelWindowController::screenHolding(ui::Point point, const ui::Rect& sizingFrame)
{
    for (const ScreenGeometry& candidate : environment_.screens())
        if (rects::containsInclusive(candidate.frame, point))
            return {"", candidate.frame, candidate.visibleFrame, 0};
    return {"", sizingFrame, sizingFrame, 0};
}

// Works on a copy, so the stored destinationHints never contain the controls and each placement
// asks for their current position. When the callback is empty or returns nothing, the hints pass
// through unchanged.
PanelPlacementHints PanelWindowController::withOwnControlsClear(PanelPlacementHints hints)
{
    if (const std::optional<ui::Rect> controls = ownControlsToKeepClear ? ownControlsToKeepClear() : std::nullopt)
        hints.keepClear = environment_.coordinates().toGlobal(*controls);
    return hints;
}

PanelPlacementHints PanelWindowController::placementHints(const FocusedTextGeometry& geometry)
{
    const std::vector<ScreenGeometry> screens = environment_.screens();
    const double top = screens.empty() ? 0 : screens.front().frame.maxY();
    // Converts a y that grows downwards into one that grows upwards, measured against the top of
    // the first screen. With that top at 1080, a caret at y 100 and 20 high gets y = 1080 - 120 =
    // 960.
    const auto convert = [top](const std::optional<ScreenRect>& rect) -> std::optional<ui::Rect> {
        if (!rect)
            return std::nullopt;
        return rects::make(rect->x, top - (rect->y + rect->height), rect->width, rect->height);
    };
    // The last two hints stay empty here; withOwnControlsClear() fills keepClear when placing.
    return {convert(geometry.caretRect), convert(geometry.elementFrame), std::nullopt, std::nullopt};
}

bool PanelWindowController::isPreviewWindowOr(QWindow& window, const std::function<bool(QWindow&)>& other)
{
    if (window.objectName() == QLatin1String(AppShell::previewWindowIdentifier))
        return true;
    return other && other(window);
}

bool PanelWindowController::accessibilityTrusted()
{
    // Trust here means that an accessibility bus is running for the session; without one, show()
    // skips the geometry queries.
    return AtspiDesktop::isBusRunning(DBusConnection::sessionBusAddress());
}

void PanelWindowController::hide(Duration duration)
{
    // Raised before hiding, so a showAfterFocus() still waiting cannot bring the panel back.
    ++showGeneration;
    if (duration > Duration::zero())
        presenter.hide(duration);
    else
        presenter.hideImmediately();
    // Keeps peekEnded() from showing the full panel when peek mode ends after the strip was
    // hidden.
    showsPeekLayout = false;
}

// Gives up the keyboard while the panel stays visible and in front. The models are told here
// directly, without waiting for a focus event.
void PanelWindowController::releaseKeyboard()
{
    if (!presenter.isVisible())
        return;
    FloatingPanel& panel = presenter.panel();
    panel.releaseKeyboard();
    panel.orderFrontRegardless();
    models_.setIsKey(false);
}

// Applies only to a visible shelf whose content draws its own surfaces; the strip has its own
// size. The width and the docked edge stay where they are.
void PanelWindowController::fitFloatingHeight()
{
    if (!controller->floatsLifts.get() || !controller->isShelf() || !presenter.isVisible() || showsPeekLayout)
        return;
    const std::vector<ScreenGeometry> screens = environment_.screens();
    std::optional<ScreenGeometry> screen;
    if (const auto id = presenter.currentScreenID())
        for (const ScreenGeometry& candidate : screens)
            if (candidate.id == *id)
                screen = candidate;
    // The presenter's screen may be unknown or no longer connected; the main screen then provides
    // the height.
    if (!screen)
        screen = mainScreen(environment_);
    if (!screen)
        return;
    const double height = controller->panelSize(screen->visibleFrame).height;
    const ui::Rect frame = presenter.windowFrame();
    if (frame.height() == height)
        return;
    // With y growing upwards, a shelf at the top keeps its upper edge: maxY 1080 and a new height
    // of 320 give y 760. A shelf at the bottom keeps minY and grows upwards.
    const double y = controller->dockedEdge.get() == DockedEdge::top ? frame.maxY() - height : frame.minY();
    presenter.setWindowFrame(rects::make(frame.minX(), y, frame.width(), height));
}

bool PanelWindowController::writeSnapshot(const std::string& path)
{
    QLayout* layout = presenter.panel().layout();
    QWidget* content = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
    if (!content)
        return false;
    // Steps inside the glass view, so the picture shows the panel's content without the glass
    // around it.
    if (auto* glass = dynamic_cast<PanelGlassView*>(content); glass && glass->contentView())
        content = glass->contentView();
    const QImage image = content->grab().toImage();
    if (image.isNull())
        return false;
    return image.save(QString::fromStdString(path), "PNG");
}

Task<void> PanelWindowController::consumeEvents(std::weak_ptr<PanelWindowController> weak, AsyncStream<PanelEvent> events)
{
    while (auto event = co_await events.next()) {
        // Locked anew for each event and released before the next wait, so the loop never keeps
        // the controller alive while idle.
        auto self = weak.lock();
        if (!self)
            co_return;
        self->handle(*event);
    }
}

void PanelWindowController::handle(const PanelEvent& event)
{
    // Events already queued when the panel closed are ignored, which keeps it from being closed
    // twice.
    if (!isPanelVisiblePhase())
        return;
    // Read before cancel() is called below, since cancelling may change it.
    const bool peeking = models_.peek.isActive.get();
    const auto close = [&] { models_.close(PanelCloseReason::lostFocus); };
    if (const auto* clicked = std::get_if<PanelEvent::ClickedOutside>(&event.value)) {
        // The click policy has already decided the response, so a dismissal closes the panel
        // without looking at keepOpen here.
        if (clicked->response == PanelOutsideClickPolicy::Response::dismiss) {
            if (peeking)
                models_.peek.cancel();
            close();
        } else if (clicked->response == PanelOutsideClickPolicy::Response::releaseKeyboard) {
            models_.setIsKey(false);
        }
        return;
    }
    if (std::holds_alternative<PanelEvent::LostKeyFocus>(event.value)) {
        // Peek mode closes on lost focus even if the panel is set to stay open. Otherwise keepOpen
        // decides between closing and merely recording that the keyboard is gone.
        if (peeking) {
            models_.peek.cancel();
            close();
        } else if (!models_.keepOpen.get()) {
            close();
        } else {
            models_.setIsKey(false);
        }
        return;
    }
    if (std::holds_alternative<PanelEvent::ActiveSpaceChanged>(event.value) && !models_.keepOpen.get())
        close();
}

void PanelWindowController::peekEnded()
{
    // Swaps a strip still on the screen for the full panel: show() finds the wrong kind visible,
    // hides it and presents again. A closed panel fails the phase test and stays closed.
    if (showsPeekLayout && !models_.peek.isActive.get() && isPanelVisiblePhase())
        show();
}

void PanelWindowController::layoutChanged()
{
    // When placedLayout already equals the current layout, present() has picked up the change
    // itself and a second placement would be redundant.
    if (!isPanelVisiblePhase() || !presenter.isVisible() || showsPeekLayout || (placedLayout && *placedLayout == controller->layout()))
        return;
    // Outdates a geometry request still under way, so the hints used below are not replaced
    // afterwards.
    ++showGeneration;
    // Placed again while it stays mapped: taken off screen and back, the window handed the
    // keyboard back to the application in front and asked for it again at once, and the toolkit
    // then left the new layout's query field without the focus.
    present(std::nullopt, destinationHints);
    presenter.place(screenChoice(), withOwnControlsClear(destinationHints));
}

void PanelWindowController::firstFrame(Duration duration)
{
    // One millisecond is 1e15 attoseconds: 1 whole second with a remainder of 2.5e17 gives 1000 +
    // 250 = 1250.
    const double milliseconds =
        static_cast<double>(duration.wholeSeconds()) * 1000 + static_cast<double>(duration.attosecondRemainder()) / 1e15;
    openDurations.push_back(milliseconds);
    logger_.info("Panel first frame {} ms", publicValue(twoDecimals(milliseconds)));
}

} // namespace tavlo
