/*
 * Maps each reason to its catalogue key, adding the display name for the three reasons that carry
 * a target application.
 */
#include "TavloAppCore/ShapeResolution.h"

namespace tavlo {

std::optional<ShapeResolution::FooterText> ShapeResolution::footerText(const Reason& reason)
{
    const std::optional<std::string> appName = reason.target() ? std::optional<std::string>(reason.target()->displayName) : std::nullopt;
    switch (reason.reasonCase()) {
    case Reason::Case::remembered:
        return FooterText{"panel.reason.remembered", appName};
    case Reason::Case::appDefault:
        return FooterText{"panel.reason.appDefault", appName};
    case Reason::Case::curated:
        return FooterText{"panel.reason.curated", appName};
    case Reason::Case::chosen:
        return FooterText{"panel.reason.chosen", std::nullopt};
    case Reason::Case::global:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, since each case returns; leaving out a
    // default lets compilers warn about a new one.
    return std::nullopt;
}

} // namespace tavlo
