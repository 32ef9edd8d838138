// What onboarding needs of the application shell: where its progress is kept, and the actions its
// steps run (asking for pasteboard access, changing the shortcut, picking an application to
// exclude), with the importable history and the password managers found on this computer.
//
// The shell fills every action holding itself weakly; once it is gone they do nothing or answer
// nothing. An application here is what a desktop entry names: its icon, its name and its id.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloSettings/PreferenceStore.h"
#include "TavloSystem/ScreenRect.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

struct OnboardingApp {
    std::string iconName;
    std::string displayName;
    std::string bundleID;
    bool operator==(const OnboardingApp&) const = default;
};

struct OnboardingContext {
    std::filesystem::path appURL;
    // Where the step reached is kept ("onboardingStep"): in memory for an isolated run.
    std::shared_ptr<PreferenceStore> progress;
    // Reads the pasteboard once off the main executor, which is what makes a desktop that guards
    // the pasteboard ask the user; returns after the read.
    std::function<Task<void>()> requestPasteboardAccess;
    std::function<void()> changeShortcut;
    std::optional<DataTransferModel::DetectedSource> importSource;
    std::vector<OnboardingApp> passwordManagers;
    std::function<Task<std::optional<OnboardingApp>>()> chooseApp;
    // The tray icon's frame in screen points; none without a tray icon.
    std::function<std::optional<ScreenRect>()> statusItemFrame;
    // The keycap of the panel's key for its sheet of every key as the panel names it now, from its
    // key map with the user's bindings ("Ctrl+/"); none when a binding took every such key.
    std::function<std::optional<std::string>()> allKeysKeycap;
};

} // namespace tavlo
