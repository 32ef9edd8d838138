/*
 * Decides whether a pattern is small and regular enough to draw, and reports a refusal at most
 * once per flag.
 */
#include "TavloDesign/TavloPatternLimit.h"

#include "TavloSupport/Log.h"

#include <cmath>

namespace tavlo {

bool isDrawablePattern(std::string_view pattern, double step, double elements, std::once_flag& once)
{
    // A NaN step fails the first comparison and an infinite one the second. Exactly 100,000
    // elements still pass.
    if (step > 0 && std::isfinite(step) && std::isfinite(elements) && elements <= maximumPatternElements)
        return true;
    // The caller owns the flag, so patterns sharing one flag also share its single message.
    std::call_once(once, [&] {
        Log::logger(Log::Category::ui)
            .error("The {} pattern of step {} would need {} elements (at most {}), so only its background is drawn. Give it a positive, "
                   "finite step fitting its region.",
                   publicValue(std::string(pattern)), publicValue(step), publicValue(elements), publicValue(maximumPatternElements));
    });
    return false;
}

} // namespace tavlo
