// The rows and accessors of the tool texts and the names of global shortcuts.
#include "TavloPanelUI/Strings/PanelToolStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Expands the header's row list a second time, now into the row constants that the code below
// reads as row::name. The TEXT rows need nothing more in this file, while each OWN, COUNTED and
// CASE row is read by one of the functions written out below.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_TOOL_STRINGS, PanelStringTable::tools, tools)

std::string PanelUIStrings::toolsActionOpenWith(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::toolsActionOpenWith, {LocalizationValue::text(app)}, locale);
}

// The curly quotes belong to the format, so the title is passed without any, and a translation can
// use the quotes of its own language.
std::string PanelUIStrings::toolsSheetPasteItem(std::string_view title, const Locale& locale)
{
    return PanelStringLookup::formatted(row::toolsSheetPasteItem, {LocalizationValue::text(title)}, locale);
}

std::string PanelUIStrings::toolsSheetOpenItem(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::toolsSheetOpenItem, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::toolsSheetRunItem(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::toolsSheetRunItem, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::toolsInfoPastedValue(std::int64_t count, std::string_view last, const Locale& locale)
{
    // The count goes in first and the formatted time follows it, the order of %lld and %@ in both
    // English forms. Only exactly 1 takes the singular, so 0 gives "0 times, last …" and 1234
    // gives "1,234 times, last …" in English.
    return PanelStringLookup::counted(row::toolsInfoPastedValue, count, {LocalizationValue::text(last)}, locale);
}

std::optional<std::string> PanelUIStrings::hotkeyName(const HotkeyAction& action, const Locale& locale)
{
    using Case = HotkeyAction::Case;
    // There is no default branch, so a compiler that checks switches over enumerations can point
    // out an action added without a branch.
    switch (action.actionCase()) {
    case Case::pasteRecent:
        // The target must hold a std::int64_t here, as std::get throws for another type. The
        // number is a position and not an amount, so it goes through formatted and chooses no
        // plural: 1 gives "Paste Recent Clip 1".
        return PanelStringLookup::formatted(row::toolsHotkeyPasteRecent, {std::get<std::int64_t>(action.target())}, locale);
    case Case::pasteClip:
    case Case::pasteSnippet:
    case Case::openPinboard:
    case Case::runChain:
    case Case::runTransform:
        // Three rows cover these five actions: toolsSheetPasteItem a clip or snippet,
        // toolsSheetOpenItem a pinboard, toolsSheetRunItem a chain or transform. They need a title
        // or name, which is not looked up here.
        return std::nullopt;
    case Case::togglePanel:
        return PanelStringLookup::text(row::toolsHotkeyTogglePanel, locale);
    case Case::openPanelPinned:
        return PanelStringLookup::text(row::toolsHotkeyOpenPinned, locale);
    case Case::pastePlainLast:
        return PanelStringLookup::text(row::toolsHotkeyPastePlainLast, locale);
    case Case::toggleQueueCollect:
        return PanelStringLookup::text(row::toolsHotkeyCollect, locale);
    case Case::pasteNextInQueue:
        return PanelStringLookup::text(row::toolsHotkeyPasteNext, locale);
    case Case::pauseCapture:
        return PanelStringLookup::text(row::toolsHotkeyPause, locale);
    case Case::captureSelection:
        return PanelStringLookup::text(row::toolsHotkeyCaptureSelection, locale);
    case Case::openSnippets:
        return PanelStringLookup::text(row::toolsHotkeySnippets, locale);
    case Case::skipInQueue:
        return PanelStringLookup::text(row::toolsHotkeySkip, locale);
    case Case::backInQueue:
        return PanelStringLookup::text(row::toolsHotkeyBack, locale);
    case Case::pasteOneTimeCode:
        return PanelStringLookup::text(row::toolsHotkeyCode, locale);
    case Case::ignoreNextCopy:
        return PanelStringLookup::text(row::toolsHotkeyIgnoreNext, locale);
    case Case::switchLayout:
        return PanelStringLookup::text(row::toolsHotkeySwitchLayout, locale);
    case Case::openShelf:
        return PanelStringLookup::text(row::toolsHotkeyOpenShelf, locale);
    case Case::openPalette:
        return PanelStringLookup::text(row::toolsHotkeyOpenPalette, locale);
    case Case::openHistory:
        return PanelStringLookup::text(row::toolsHotkeyOpenHistory, locale);
    case Case::splitCopy:
        return PanelStringLookup::text(row::toolsHotkeySplitCopy, locale);
    case Case::panicWipe:
        return PanelStringLookup::text(row::toolsHotkeyPanicWipe, locale);
    }
    // Reached only by a value that none of the branches lists; it then has no name, like the five
    // item actions.
    return std::nullopt;
}

} // namespace tavlo
