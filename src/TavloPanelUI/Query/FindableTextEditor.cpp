/*
 * Builds the Edit Lift's text editor with a localized find bar, and passes find commands to the
 * toolkit's text finder. The two commands take no editor: they hand an action to the toolkit and
 * return its answer.
 */
#include "TavloPanelUI/Query/FindableTextEditor.h"

#include "Platform/UI/Controls/TextEditor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Strings/PanelLiftStrings.h"

#include <chrono>

namespace tavlo::FindableTextEditor {
namespace {

// The position text depends on numbers known only during a search, so it is a function; it holds
// its own copy of the locale because it runs after this call has returned.
ui::TextFindBarTexts findBarTexts(const Locale& locale)
{
    return {.findField = PanelUIStrings::findField(locale),
            .replaceField = PanelUIStrings::findReplaceField(locale),
            .previous = PanelUIStrings::findPrevious(locale),
            .next = PanelUIStrings::findNext(locale),
            .done = PanelUIStrings::findDone(locale),
            .replace = PanelUIStrings::findReplace(locale),
            .replaceAll = PanelUIStrings::findReplaceAll(locale),
            .noMatches = PanelUIStrings::findNoMatches(locale),
            .position = [locale](int position, int total) { return PanelUIStrings::findPosition(position, total, locale); }};
}

} // namespace

ui::View make(ui::Binding<std::string> text, const TavloTextStyle& style, std::string accessibilityLabel, const Locale& locale)
{
    // One request per editor: the first update takes the focus, later redraws leave it.
    return ui::TextEditor({.text = std::move(text),
                           .focusRequest = 1,
                           .accessibilityLabel = std::move(accessibilityLabel),
                           .findBarTexts = findBarTexts(locale)})
        .modifier(tavloFont(style))
        .testTag("edit.editor");
}

bool showFindBar(FindBarCommand command)
{
    // The cast is exact because each FindBarCommand value is defined from the matching finder
    // action.
    return ui::performTextFinderAction(static_cast<ui::TextFinderAction>(command));
}

bool closeFindBar()
{
    // Hiding has no FindBarCommand, so the action is named directly.
    return ui::performTextFinderAction(ui::TextFinderAction::hideFindInterface);
}

} // namespace tavlo::FindableTextEditor
