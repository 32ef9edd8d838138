// The onboarding window: until the onboarding screens exist it holds one "Start capturing" button,
// which does what finishing onboarding does (the onboarding model's finish, then capture starts)
// and closes the window.
//
// The window keeps the entry and the context it was opened with. Its close action runs once, when
// the window closes for any reason (the button, the window manager), so the shell can let it go.
// Main thread only.
#pragma once

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/OnboardingContext.h"
#include "TavloAppCore/OnboardingEntry.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tavlo {

class AppModel;

class OnboardingWindowController final {
public:
    struct Texts {
        std::string title;
        std::string startCapturing;

        // The application's own texts, in its language.
        static Texts standard();
    };

    static constexpr const char* startButtonName = "onboarding.start";

    OnboardingWindowController(std::shared_ptr<AppModel> app, OnboardingEntry entry, OnboardingContext context,
                               std::function<void()> closeAction, Texts texts, MainExecutor& main);
    ~OnboardingWindowController();
    OnboardingWindowController(const OnboardingWindowController&) = delete;
    OnboardingWindowController& operator=(const OnboardingWindowController&) = delete;

    // Centres the window on the primary screen's available area, activates it and makes it key.
    void show();
    // What finishing onboarding does; then the window closes.
    void startCapturing();

    const OnboardingEntry entry;
    const OnboardingContext context;
    QWidget* window() const { return window_; }

private:
    std::weak_ptr<AppModel> app_;
    MainExecutor& main_;
    QPointer<QWidget> window_;
};

} // namespace tavlo
