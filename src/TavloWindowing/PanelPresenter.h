// Everything that happens to the clip panel as a window: made once, given its content, placed on
// the chosen screen when shown, faded out or hidden at once, remembered per screen where the user
// left it, re-placed when its screen goes away, and watched for key focus going elsewhere. What
// happened is reported as `PanelEvent`s, one unbounded stream per subscriber.
//
// Main thread only. On X11: key focus is Qt's focus window, and the check after the panel loses
// it runs one turn of the main executor later, so focus that merely passes through (a menu that
// opens and closes) changes nothing; screen changes are Qt's RandR screen notifications; a switch
// of virtual desktop stands for a change of Space. The fade goes through a `WindowFader`.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Log/Logger.h"
#include "Platform/Log/Signposter.h"
#include "Platform/UI/Windows/X11RootPropertyWatcher.h"
#include "TavloWindowing/PanelEvent.h"
#include "TavloWindowing/PanelPlacementHints.h"
#include "TavloWindowing/PanelScreenChoice.h"
#include "TavloWindowing/PanelScreenEnvironment.h"
#include "TavloWindowing/PanelWindowConfiguration.h"
#include "TavloWindowing/StreamBroadcaster.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QWidget;
class QWindow;

namespace tavlo {

class FloatingPanel;
class PanelGlassView;
class WindowFader;

class PanelPresenter final : public QObject {
public:
    // The environment and fader must outlive the presenter.
    PanelPresenter(PanelWindowConfiguration configuration, PanelScreenEnvironment& environment, WindowFader& fader, MainExecutor& main);
    ~PanelPresenter() override;

    const PanelWindowConfiguration& configuration() const { return configuration_; }
    FloatingPanel& panel() { return *panel_; }

    // Hosts the content (inside a glass view when the configuration has a corner radius) and
    // draws it once offscreen, so the first show does not pay for the first layout.
    void setContent(QWidget* rootView);
    void applyConfiguration(PanelWindowConfiguration configuration);

    void show(const PanelScreenChoice& choice, PanelPlacementHints hints = {});
    void place(const PanelScreenChoice& choice, PanelPlacementHints hints);
    void hide(Duration duration);
    void hideImmediately();
    // On screen and not fading out.
    bool isVisible() const;
    // The panel's frame in global coordinates.
    ui::Rect windowFrame() const;
    void setWindowFrame(const ui::Rect& frame);

    AsyncStream<PanelEvent> events() { return eventBroadcaster_.stream(); }

    // Whether the panel is to stay open when focus goes elsewhere; false until set.
    std::function<bool()> keepsOpen = [] { return false; };
    // Further windows the owner counts as part of the panel's surface; none until set.
    std::function<bool(QWindow&)> isPanelSurface = [](QWindow&) { return false; };
    // Called when the panel becomes the key window.
    std::function<void()> didBecomeKey = [] {};
    // The X server time of the user input that asked for the next show (the hotkey press), so
    // the window manager's focus-stealing prevention lets the panel take the keyboard; 0 when
    // unknown.
    std::uint32_t userTime = 0;

    PanelOutsideClickPolicy::Ownership ownership(QWindow& window);
    void keyWindowChanged(QWindow* window);
    void panelDidResignKey();
    void checkKeyAfterResign();
    void fadeEnded(std::uint64_t generation);
    void activeWindowChanged();
    void windowDidMove();
    void screenParametersChanged();
    void activeSpaceChanged();

    std::optional<std::string> currentScreenID() const { return currentScreenID_; }
    std::optional<ui::Rect> placedFrame() const { return placedFrame_; }
    bool isFadingOut() const { return isFadingOut_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prewarm();
    void endFade();
    void orderOut();
    void broadcast(const PanelEvent& event) { eventBroadcaster_.yield(event); }

    PanelWindowConfiguration configuration_;
    std::unique_ptr<FloatingPanel> panel_;
    std::map<std::string, ui::Point> rememberedPositions_;
    PanelScreenEnvironment& environment_;
    WindowFader& fader_;
    MainExecutor& main_;
    Signposter signposter_;
    Logger logger_;
    PanelGlassView* glassView_ = nullptr;
    std::optional<std::string> currentScreenID_;
    std::optional<ui::Rect> placedFrame_;
    std::uint64_t fadeGeneration_ = 0;
    bool isFadingOut_ = false;
    windowing::StreamBroadcaster<PanelEvent> eventBroadcaster_;
    QWindow* previousFocusWindow_ = nullptr;
    // Shown and asked for the keyboard, which the window manager has not handed over yet.
    bool awaitsKeyboard_ = false;
    // A switch of virtual desktop is this desktop's change of Space.
    ui::X11RootPropertyWatcher desktopWatcher_{"_NET_CURRENT_DESKTOP", [this] { activeSpaceChanged(); }};
    ui::X11RootPropertyWatcher activeWindowWatcher_{"_NET_ACTIVE_WINDOW", [this] { activeWindowChanged(); }};
    // Jobs queued on the main executor hold this weakly and do nothing once the presenter is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tavlo
