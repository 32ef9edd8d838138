// Text of an attributed text: each run in its own colour, weight, face and decorations over the
// attributes the text takes from its environment (Text.h). Strong runs are semibold (bold over a
// semibold font), emphasis is slanted, code takes the monospaced face, a run's own font replaces
// the environment's, links take the accent colour; underlines (single or thick), strikethroughs
// and backgrounds are drawn with the glyphs. Runs are measured as they are drawn, so a line is as
// wide as it was laid out.
#pragma once

#include "Platform/UI/View.h"

namespace tavlo::ui {

struct AttributedText;

View Text(AttributedText text);

} // namespace tavlo::ui
