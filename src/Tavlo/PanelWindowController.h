// Connects the panel model to the floating panel window: works out the window configuration
// before every show (size, placement, the compact peek strip), asks the front application where
// its text cursor is when the placement depends on it, blocks revealing sensitive content while
// the screen is shared, turns the presenter's events into closing the panel or releasing the
// keyboard, re-places the panel when its layout changes, and logs how long each open took until
// the first frame.
//
// Main executor only; made with `make`, as its tasks hold it weakly. Late answers of the focus
// request are recognised by `showGeneration`: every show and hide counts it up, and a step acts
// only while the count is unchanged. On X11 the focus geometry comes from AT-SPI, the trust check
// is whether the AT-SPI bus is enabled, and no signal tells that the screen is shared, so
// `isScreenShared` answers false unless the owner replaces it.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Log/Logger.h"
#include "Platform/Text/URL.h"
#include "Tavlo/PanelWindowModels.h"
#include "TavloSystem/FocusedTextGeometry.h"
#include "TavloWindowing/PanelPlacementHints.h"
#include "TavloWindowing/PanelPresenter.h"
#include "TavloWindowing/PanelScreenChoice.h"
#include "TavloWindowing/PanelWindowConfiguration.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class DesktopTheme;
class PanelController;

namespace ui {
class QtTextMeasurer;
class ViewWidget;
} // namespace ui
class PanelScreenEnvironment;
class WindowFader;

class PanelWindowController final : public std::enable_shared_from_this<PanelWindowController> {
    struct Private { };

public:
    using FocusGeometry = std::function<Task<FocusedTextGeometry>(Duration)>;

    static constexpr Duration focusLimitBeforeShow = Duration::milliseconds(30);
    static constexpr Duration focusLimitAfterShow = Duration::milliseconds(100);

    // Everything passed by reference must outlive the controller. `focusGeometry` may be empty (no
    // window context service). `panelController` is kept for the life of the window; the window
    // sizes itself by it and follows its layout.
    static std::shared_ptr<PanelWindowController> make(PanelWindowModels models, std::shared_ptr<PanelController> panelController,
                                                       FocusGeometry focusGeometry, std::function<bool()> isAccessibilityTrusted,
                                                       PanelScreenEnvironment& environment, WindowFader& fader, MainExecutor& main);
    PanelWindowController(Private, PanelWindowModels models, std::shared_ptr<PanelController> panelController, FocusGeometry focusGeometry,
                          std::function<bool()> isAccessibilityTrusted, PanelScreenEnvironment& environment, WindowFader& fader,
                          MainExecutor& main);
    ~PanelWindowController();

    void show();
    // Shows the panel placed by the front application's focus and, wherever they are on screen,
    // clear of `ownControlsToKeepClear`.
    void present(std::optional<int> peekCount, const PanelPlacementHints& focusHints);
    void releaseKeyboard();
    void fitFloatingHeight();
    // Gives the panel's views the desktop's look, now and after each change of it.
    void followTheme(DesktopTheme& theme);
    // Where links and link buttons in the panel's views send their addresses.
    void openURLsWith(std::function<void(URL)> open);
    // Writes a PNG of the panel's content; false when it cannot be drawn or written.
    bool writeSnapshot(const std::string& path);

    PanelWindowConfiguration makeConfiguration(std::optional<int> peekCount, const ui::Rect& visibleFrame);
    ui::Rect sizingScreenVisibleFrame();
    PanelScreenChoice screenChoice() const;
    PanelWindowConfiguration::Placement autoEdge(const PanelPlacementHints& hints, const ui::Rect& sizingFrame);
    PanelPlacementHints placementHints(const FocusedTextGeometry& geometry);
    // The hints with `keepClear` set to what `ownControlsToKeepClear` answers, in global points.
    PanelPlacementHints withOwnControlsClear(PanelPlacementHints hints);
    bool needsFocusForPlacement() const;

    const std::shared_ptr<PanelController> controller;
    PanelPresenter presenter;
    bool showsPeekLayout = false;
    std::optional<PanelLayout> placedLayout;
    std::vector<double> openDurations;
    std::int64_t showGeneration = 0;
    PanelPlacementHints destinationHints;
    // No X11 signal tells that the screen is shared.
    std::function<bool()> isScreenShared = [] { return false; };
    // Controls of another Tavlo window the user still needs while the panel shows, in the window
    // system's coordinates; none while there are none on screen. The panel opens leaving them free.
    std::function<std::optional<ui::Rect>()> ownControlsToKeepClear;

    // The hide the shell performs: counts the generation up, fades over `duration` (at once when
    // it is not positive) and leaves the peek layout.
    void hide(Duration duration);

    // True for the panel's detached preview windows, else the other test's answer; the owner
    // builds the presenter's panel-surface test from it.
    static bool isPreviewWindowOr(QWindow& window, const std::function<bool(QWindow&)>& other);
    // Whether the front application's text cursor can be read: the AT-SPI bus is enabled.
    static bool accessibilityTrusted();

private:
    static const ui::QtTextMeasurer& panelMeasurer();
    void start();
    // The screen whose frame holds the point, else one made of the sizing frame.
    ScreenGeometry screenHolding(ui::Point point, const ui::Rect& sizingFrame);
    void handle(const PanelEvent& event);
    void peekEnded();
    void layoutChanged();
    void firstFrame(Duration duration);
    bool isPanelVisiblePhase() const { return models_.phase.get() == PanelModel::Phase::visible; }

    static Task<void> consumeEvents(std::weak_ptr<PanelWindowController> weak, AsyncStream<PanelEvent> events);
    static Task<void> showAfterFocus(std::weak_ptr<PanelWindowController> weak, FocusGeometry focusGeometry, std::int64_t generation);
    static Task<void> learnDestination(std::weak_ptr<PanelWindowController> weak, FocusGeometry focusGeometry, std::int64_t generation);
    // Runs `change` in a later turn of the main executor, while the controller exists.
    void later(void (PanelWindowController::*change)());

    PanelWindowModels models_;
    FocusGeometry focusGeometry_;
    std::function<bool()> isAccessibilityTrusted_;
    PanelScreenEnvironment& environment_;
    MainExecutor& main_;
    Logger logger_;
    TaskHandle eventTask_;
    std::vector<Subscription> subscriptions_;
    // The panel's view tree; the presenter's window owns it.
    QPointer<ui::ViewWidget> rootView_;
    Subscription themeFollowed_;
};

} // namespace tavlo
