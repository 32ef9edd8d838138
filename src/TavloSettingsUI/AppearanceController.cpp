/*
 * Applies the stored appearance through a callback and renews its watch on the setting each time.
 * A change raises a shared flag and posts another start() to the main executor, which lowers the
 * flag and reads the setting again.
 */
#include "TavloSettingsUI/AppearanceController.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::settingsui {

AppearanceController::AppearanceController(std::shared_ptr<Preferences> preferences, Apply apply, MainExecutor& main)
    : preferences_(std::move(preferences)), apply_(std::move(apply)), main_(main)
{
}

void AppearanceController::start()
{
    // Lowered before the setting is read, so a change that comes after the read can queue another
    // run.
    queued_->store(false);
    apply_(appearance(preferences_->appearance.get()));
    // The weak pointer keeps the callback from holding the controller alive. It needs a controller
    // owned by a shared_ptr; otherwise the lock fails and changes are not applied.
    watch_ = preferences_->appearance.observe([weak = weak_from_this(), queued = queued_, main = &main_](const AppearancePreference&) {
        if (queued->exchange(true))
            return;
        main->execute([weak] {
            if (const auto controller = weak.lock())
                controller->start();
        });
    });
}

std::optional<ui::ColorScheme> AppearanceController::appearance(AppearancePreference preference)
{
    switch (preference) {
    case AppearancePreference::system:
        return std::nullopt;
    case AppearancePreference::light:
        return ui::ColorScheme::light;
    case AppearancePreference::dark:
        return ui::ColorScheme::dark;
    }
    return std::nullopt;
}

} // namespace tavlo::settingsui
