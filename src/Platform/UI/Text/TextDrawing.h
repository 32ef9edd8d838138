// Drawing a laid-out text: one text item per line on its baseline, or per piece of a line where an
// attributed text sets its runs in fonts of their own (placed by the measured advances that laid
// the line out), runs with colours of their own as painted ranges, backgrounds under and
// underlines and strikethroughs over the glyphs, and the environment's text renderer
// (TextRenderer.h) before the lines.
#pragma once

#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Text/TextSelection.h"
#include "Platform/UI/Text/TextRunFonts.h"

#include <optional>
#include <vector>

namespace tavlo::ui {

class DisplayListBuilder;
class Element;
struct AttributedText;

// `selection` (bytes of the source) is drawn under the glyphs in the accent colour.
void drawTextLayout(const TextLayout& layout, const AttributedText& text, const std::vector<FontSpan>& spans, const Element& element,
                    DisplayListBuilder& builder, const std::optional<TextRange>& selection = std::nullopt);

} // namespace tavlo::ui
