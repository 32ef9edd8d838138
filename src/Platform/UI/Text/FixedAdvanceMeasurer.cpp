// Widths by character count.
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"

#include "Platform/Text/Characters.h"

namespace tavlo::ui {

double FixedAdvanceMeasurer::advance(std::string_view text, const Font& font, double tracking) const
{
    // Tracking counts after the last character too: three characters at size 10 with tracking 1
    // are 3 × (6 + 1) = 21 wide.
    return static_cast<double>(characterCount(text)) * (0.6 * font.size + tracking);
}

double FixedAdvanceMeasurer::lineHeight(const Font& font) const
{
    return 1.2 * font.size;
}

} // namespace tavlo::ui
