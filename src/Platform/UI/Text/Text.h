// Text: one string, or runs of one string that each may have a colour of their own. Font, line
// limit, truncation, minimum scale factor, alignment, tracking and line spacing come from the
// environment (EnvironmentKeys.h), so a modifier on any view above sets them for every text
// inside. How text breaks and shortens is told in TextLayouter.h.
#pragma once

#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {

struct TextRun {
    std::string text;
    // None draws the run in the environment's foreground colour.
    std::optional<Color> color;

    bool operator==(const TextRun&) const = default;
};

View Text(std::string text);
View Text(std::vector<TextRun> runs);

} // namespace tavlo::ui
