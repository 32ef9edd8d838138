// The onboarding window: an ordinary titled window ("onboarding.window.title"), 640 points wide and
// 540 to 600 high as its content asks, not resizable, showing the onboarding's root view over a new
// flow. The shell keeps one controller at a time; presenting again only shows the same window again.
//
// `show` centres the window in the primary screen's work area, raises and activates it. While it
// is visible, the application becoming active raises it again. It knows where its bottom bar is,
// so that the panel opened during onboarding leaves Back and Continue free. Whatever closes the window (its
// close button, the flow at the end, a repair that is done), the untouched practice clips go when
// onboarding has not finished, then the shell's close action runs, once, after the close event.
// Main thread only.
#pragma once

#include "TavloAppCore/OnboardingContext.h"
#include "TavloAppCore/OnboardingEntry.h"

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tavlo {

class AppModel;
class ContinuousClock;
class MainExecutor;
class OnboardingFlow;
class OnboardingModel;
struct ScreenRect;

namespace ui {
class QtTextMeasurer;
class ViewWidget;
} // namespace ui

class OnboardingWindowController final {
public:
    // `environment` is the desktop's (appearance, reduce motion) for the view tree; `main` and
    // `clock` must outlive the controller and the arrow it may show.
    OnboardingWindowController(std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                               std::function<void()> onClose, MainExecutor& main, ContinuousClock& clock,
                               ui::EnvironmentValues environment = {});
    ~OnboardingWindowController();
    OnboardingWindowController(const OnboardingWindowController&) = delete;
    OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

    void show();
    // Gives the practice field the keyboard while the window is the active one and shows a step
    // with that field (the practice and accessibility steps), so that the panel opened from there
    // pastes into it even when the user never clicked it; false when there is no such field.
    bool focusPracticeField() const;
    // Where the bottom bar's buttons are on screen, in the window system's coordinates, while the
    // window shows and is not minimized.
    std::optional<ui::Rect> bottomBarOnScreen() const;

    const OnboardingEntry& entry() const;
    const OnboardingContext& context() const;
    const std::shared_ptr<OnboardingFlow>& flow() const { return flow_; }
    QWidget* window() const { return window_; }
    ui::ViewWidget* content() const { return content_; }

private:
    void windowWillClose();
    static const ui::QtTextMeasurer& measurer();

    std::function<void()> onClose_;
    std::weak_ptr<OnboardingModel> onboarding_;
    std::shared_ptr<OnboardingFlow> flow_;
    QPointer<QWidget> window_;
    ui::ViewWidget* content_ = nullptr; // a child of the window
    std::optional<ui::Rect> bottomBar_; // in the content's coordinates
};

} // namespace tavlo
