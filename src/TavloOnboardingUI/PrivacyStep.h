// The privacy step: which applications are never recorded (the password managers
// found start checked; more are added with the chooser or dropped as desktop entries on the
// dashed box, tinted while a drag hovers over it), whether secrets are hidden and one-time codes
// recognised, and how long the history lasts. The switches and the history choice are written at
// once; the never-save checks are the flow's until its primary button (Save and Continue) applies them.
//
// X11 cannot keep a window out of screen sharing or screenshots, so the screen-sharing switch
// shows unchecked and disabled with a note saying so, whatever is stored: showing it checked would
// promise a protection the user does not have. The stored value is left as it is.
#pragma once

#include "Platform/Concurrency/Duration.h"

#include "Platform/UI/View.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class OnboardingFlow;

struct PrivacyStep {
    std::shared_ptr<OnboardingFlow> flow;
    // Where dropped desktop entries take their ids from.
    std::vector<std::filesystem::path> applicationFolders;

    struct KeepHistoryChoice {
        std::optional<Duration> maxAge;
        std::string_view labelKey;
    };
    static const std::array<KeepHistoryChoice, 6>& keepHistoryChoices();
    static std::string_view keepHistoryLabelKey(std::optional<Duration> maxAge);
    // The position of the choice of that age; -1 for an age none of them has (one day, which the
    // settings accept), which selects nothing and stays stored until the user chooses.
    static int keepHistoryChoiceIndex(std::optional<Duration> maxAge);

    // Adds the applications among the dropped files, in drop order; false when there were none.
    static bool acceptDroppedApps(OnboardingFlow& flow, const std::vector<std::filesystem::path>& files,
                                  const std::vector<std::filesystem::path>& applicationFolders);

    ui::View body(ui::Context& context) const;
    bool operator==(const PrivacyStep&) const = default;
};

} // namespace tavlo
