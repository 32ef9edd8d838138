/*
 * Cuts the preview text at the model's highlights and appends every piece in order, so the result
 * spells the same text as the source.
 */
#include "TavloPanelUI/Lifts/FillInPreviewText.h"

#include "TavloPanelUI/Lifts/FillInModel.h"

namespace tavlo {

ui::AttributedText fillInPreviewText(const FillInModel& model, const FillInPreviewColors& colors)
{
    const std::string text = model.preview.get().value_or(model.snippet.body);
    const std::size_t focused = model.focused.get();
    ui::AttributedText attributed;
    std::size_t at = 0;
    // Finds arrive in ascending order without overlap, so `at`, the end of the last find, never
    // passes `begin`: finds 3–5 and 9–12 give the pieces 0–3, 3–5, 5–9, 9–12 and the rest.
    for (const FillInModel::Highlight& found : model.highlights(text)) {
        attributed.append(std::string_view(text).substr(at, found.begin - at));
        ui::AttributedText::Attributes marked;
        marked.underline = ui::AttributedText::Underline::single;
        marked.underlineColor = colors.underline;
        marked.background = found.input == focused ? colors.focusedTint : colors.tint;
        attributed.append(std::string_view(text).substr(found.begin, found.end - found.begin), marked);
        at = found.end;
    }
    attributed.append(std::string_view(text).substr(at));
    return attributed;
}

} // namespace tavlo
