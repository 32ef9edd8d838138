#include "TavloPanelUI/FindableTextEditor.h"

#include "Platform/UI/TextEditor.h"
#include "TavloDesign/TavloFontModifier.h"

#include <chrono>

namespace tavlo::FindableTextEditor {

ui::View make(ui::Binding<std::string> text, const TavloTextStyle& style, std::string accessibilityLabel)
{
    // One request per editor: the first update takes the focus, later redraws leave it.
    return ui::TextEditor({.text = std::move(text), .focusRequest = 1, .accessibilityLabel = std::move(accessibilityLabel)})
        .modifier(tavloFont(style))
        .testTag("edit.editor");
}

bool showFindBar(FindBarCommand command)
{
    return ui::performTextFinderAction(static_cast<ui::TextFinderAction>(command));
}

} // namespace tavlo::FindableTextEditor
