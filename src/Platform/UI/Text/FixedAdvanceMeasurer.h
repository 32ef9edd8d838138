// A text measurer for tests: every character (grapheme cluster) is 0.6 × the font size plus the
// tracking wide, and a line is 1.2 × the font size high, whatever the face, weight or script.
#pragma once

#include "Platform/UI/Text/TextMeasurer.h"

namespace tavlo::ui {

class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    double advance(std::string_view text, const Font& font, double tracking) const override;
    double lineHeight(const Font& font) const override;
};

} // namespace tavlo::ui
