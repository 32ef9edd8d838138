// Makes the whole application follow the appearance setting: applies it at start and again after
// every change of that one setting, for as long as the controller lives. Several changes before
// the main executor gets to the re-application apply once, with the latest value. How the
// appearance is put into effect is the creator's action: a colour scheme, or none to follow the
// desktop.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/UI/Drawing/ColorScheme.h"
#include "TavloSettings/AppearancePreference.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tavlo {
class MainExecutor;
class Preferences;
} // namespace tavlo

namespace tavlo::settingsui {

class AppearanceController final : public std::enable_shared_from_this<AppearanceController> {
public:
    using Apply = std::function<void(std::optional<ui::ColorScheme>)>;

    // Reads nothing and applies nothing until `start`. The executor must outlive the controller.
    AppearanceController(std::shared_ptr<Preferences> preferences, Apply apply, MainExecutor& main);

    // Applies the current setting and watches for its next change. Main executor only.
    void start();

    static std::optional<ui::ColorScheme> appearance(AppearancePreference preference);

private:
    std::shared_ptr<Preferences> preferences_;
    Apply apply_;
    MainExecutor& main_;
    Subscription watch_;
    // A re-application is queued; further changes until it runs add nothing.
    std::shared_ptr<std::atomic<bool>> queued_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace tavlo::settingsui
