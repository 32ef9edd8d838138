// One line that says whether something is granted, has a problem or is still awaited: an icon in a
// 16-point frame, then the message. Reads as one element ("Status: …"). A change of state
// cross-fades.
//
// While waiting, the icon is a spinner turning on the frame clock; it stands still under reduce
// motion, and gives way to a dotted circle when the onboarding renders statically.
#pragma once

#include "Platform/UI/View.h"

#include <string>
#include <variant>

namespace tavlo {

struct OnboardingStatusLine {
    struct Granted {
        std::string message;
        bool operator==(const Granted&) const = default;
    };
    struct Problem {
        std::string message;
        bool operator==(const Problem&) const = default;
    };
    struct Waiting {
        bool operator==(const Waiting&) const = default;
    };
    using State = std::variant<Granted, Problem, Waiting>;

    State state;

    ui::View body(ui::Context& context) const;
    bool operator==(const OnboardingStatusLine&) const = default;
};

} // namespace tavlo
