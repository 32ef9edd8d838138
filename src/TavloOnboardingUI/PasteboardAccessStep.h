// The step about a desktop that guards the clipboard: what the access is for, a picture of the
// settings row that grants it, the state of the access in a status line, a button that opens the
// settings while the bottom bar does not already offer it, and what Tavlo does without access.
//
// On X11 every program may read the clipboard, so the onboarding never shows this step; it is
// built for desktops that do guard it, and for repairs.
#pragma once

#include "TavloDomain/PermissionStatus.h"
#include "TavloOnboardingUI/OnboardingStatusLine.h"

#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class OnboardingFlow;
struct OnboardingCopy;

struct PasteboardAccessStep {
    std::shared_ptr<OnboardingFlow> flow;

    // The heading's paragraphs: the body, then what the state asks of the user, if anything.
    static std::vector<std::string> paragraphs(PasteboardAccessState state, bool canRequest, const OnboardingCopy& copy);
    static OnboardingStatusLine::State statusState(PasteboardAccessState state, const OnboardingCopy& copy);

    ui::View body(ui::Context& context) const;
    bool operator==(const PasteboardAccessStep&) const = default;
};

} // namespace tavlo
