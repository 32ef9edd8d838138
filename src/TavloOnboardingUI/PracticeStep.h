// The last step: four tasks to try in the panel with the sample clips, a field to paste into, the
// checks that fill in as each task is noticed (pasting here or from the panel, changing a clip's
// shape, transforming one, using the queue), and two last choices: open at login, and check for
// updates automatically (disabled where the package manager updates Tavlo, as in Settings). It
// ends with where Tavlo lives (the tray) and the key that lists every key of the panel.
//
// The checks sit in one row where it fits, else in a grid of two by two.
#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace tavlo {

class OnboardingFlow;
struct OnboardingCopy;

struct PracticeStep {
    std::shared_ptr<OnboardingFlow> flow;

    // The first task's detail, naming the panel's shortcut; the copy-only form where pastes only
    // copy.
    static std::string findDetail(const OnboardingFlow& flow, const OnboardingCopy& copy);
    // The panel's own keys, as its key map reads them: the shape cycles on the user's binding of
    // "Change shape" (Tab unless rebound), transforms open on the fixed Ctrl+T.
    static std::string shapeDetail(const OnboardingFlow& flow, const OnboardingCopy& copy);
    static std::string transformDetail(const OnboardingCopy& copy);
    // How a queue starts: the user's global shortcut for collecting, else the tray menu's item.
    static std::string collectDetail(const OnboardingFlow& flow, const OnboardingCopy& copy);

    ui::View body(ui::Context& context) const;
    bool operator==(const PracticeStep&) const = default;
};

} // namespace tavlo
