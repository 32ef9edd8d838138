// The Fill In preview's text: the rendered snippet, or its raw body before a render and after a
// failed one, with every answer found in it marked by a tinted background and an underline in the
// accent colour; the focused input's answer in the stronger tint.
#pragma once

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Drawing/Color.h"

namespace tavlo {

class FillInModel;

struct FillInPreviewColors {
    ui::Color tint;
    ui::Color focusedTint;
    ui::Color underline;
};

ui::AttributedText fillInPreviewText(const FillInModel& model, const FillInPreviewColors& colors);

} // namespace tavlo
