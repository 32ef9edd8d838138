// Drawing a laid-out text: one text item per line on its baseline, runs with colours of their own
// as painted ranges, and the environment's text renderer (TextRenderer.h) before the lines.
#pragma once

#include "Platform/UI/Text.h"
#include "Platform/UI/TextLayout.h"

#include <string_view>
#include <vector>

namespace tavlo::ui {

class DisplayListBuilder;
class Element;

void drawTextLayout(const TextLayout& layout, std::string_view text, const std::vector<TextRun>& runs, const Element& element,
                    DisplayListBuilder& builder);

} // namespace tavlo::ui
