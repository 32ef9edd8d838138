// The spine of the tray item. It owns the status item and its menu, keeps the item's picture in
// step with the application (glyph, queue count, update dot, tooltip), pulses the glyph when a new
// clip is captured, rebuilds the menu each time it opens and runs the chosen command, pauses or
// resumes on Alt+click and toggles ignoring the next copy on Alt+Shift+click, and asks once before
// a panic wipe.
//
// Both clicks open our own menu at the pointer, whatever the tray: the shell never hands the tray
// a context menu. The item follows the models through their observables: a burst of changes costs
// one refresh on the main executor. A pulse sleeps on the injected clock; nothing runs while idle.
// Main executor only; tasks hold the controller weakly.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Windows/StatusItemPort.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloMenuBarUI/MenuBarIconState.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TavloMenuBarUI/MenuBarTick.h"
#include "TavloSupport/HookTable.h"
#include "TavloSystem/ScreenRect.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace tavlo {

class AppModel;
class ContinuousClock;
class MainExecutor;
class MenuBarCommandPerformer;
class MenuBarItemImages;
class MenuBarMenu;
class MenuBarRouting;
struct ClipSummary;

class MenuBarController final : public std::enable_shared_from_this<MenuBarController> {
    struct Private { };

public:
    // What the controller needs of the desktop; `main` and `clock` must outlive it.
    struct Environment {
        MainExecutor& main;
        ContinuousClock& clock;
        std::function<std::unique_ptr<ui::StatusItemPort>()> makeStatusItem;
        // Asks the user; true only for the destructive choice.
        std::function<bool(const MenuBarStrings&)> confirmPanicWipeAlert;
        // The application in front, none for none or this one.
        std::function<std::optional<AppIdentity>()> frontmostApp = [] { return std::nullopt; };
        // The look of the desktop: dark or light ink, increased contrast.
        std::function<TavloTheme()> theme;
        std::function<bool()> reducesMotion = [] { return false; };
        // Seconds since 1970, with their fraction.
        std::function<double()> now;

        // Every callback, for the shell's check of what it hands the tray item.
        static const HookTable<Environment>& hooks();
    };

    static std::shared_ptr<MenuBarController> make(std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router, Locale locale,
                                                   Environment environment);
    MenuBarController(Private, std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router, Locale locale,
                      Environment environment);
    ~MenuBarController();
    MenuBarController(const MenuBarController&) = delete;
    MenuBarController& operator=(const MenuBarController&) = delete;

    // Shows the item and starts following the models; again is harmless.
    void install();
    // Removes the item, stops following and cancels a pulse.
    void uninstall();
    bool isInstalled() const { return statusItem_ != nullptr; }
    // The item's frame in screen pixels; none without an item, while it is hidden, or where the
    // tray does not say (a StatusNotifierItem host).
    std::optional<ScreenRect> statusItemFrame() const;
    // Asks, then erases the unprotected history; at once after a refusal.
    Task<void> confirmPanicWipe();

    // Reads the models and updates the item; pulses when the tick detector says so.
    void refresh();
    // Empties and refills the menu from the models.
    void rebuildMenu();

    const MenuBarIconState& iconState() const { return iconState_; }
    MenuBarMenu& menu() { return *menu_; }
    ui::StatusItemPort* statusItem() { return statusItem_.get(); }
    MenuBarCommandPerformer& performer() { return *performer_; }
    // What the item shows now: the signal colour and the glyph's lift and tilt while pulsing.
    struct Frame {
        bool signal = false;
        double offsetY = 0;
        double rotation = 0;
    };
    const Frame& frame() const { return frame_; }

private:
    void handleActivation(const ui::StatusItemPort::Activation& activation);
    void follow();
    void scheduleRefresh();
    void applyIconState();
    void pulse();
    static Task<void> runPulse(std::weak_ptr<MenuBarController> weak, MenuBarPulse pulse, ContinuousClock* clock);
    // The action goes with the menu's next rebuild; the guard notices.
    static Task<void> loadThumbnail(std::weak_ptr<MenuBarController> weak, ClipSummary summary, QPointer<QAction> action);
    MenuBarTickSnapshot tickSnapshot() const;
    void showFrame(const Frame& frame);

    std::shared_ptr<AppModel> model_;
    std::shared_ptr<MenuBarRouting> router_;
    MenuBarStrings strings_;
    Environment environment_;
    std::unique_ptr<MenuBarCommandPerformer> performer_;
    std::unique_ptr<MenuBarItemImages> images_;
    std::unique_ptr<MenuBarMenu> menu_;
    std::unique_ptr<ui::StatusItemPort> statusItem_;
    MenuBarIconState iconState_;
    bool hasShownIcon_ = false;
    Frame frame_;
    MenuBarTickDetector tickDetector_;
    MenuBarPulseGate pulseGate_;
    TaskHandle pulseTask_;
    std::vector<Subscription> subscriptions_;
    bool refreshPending_ = false;
};

} // namespace tavlo
