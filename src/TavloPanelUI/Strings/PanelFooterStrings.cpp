// The rows and accessors of the footer, reason, status, issue, selection and clip area texts.
#include "TavloPanelUI/Strings/PanelFooterStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Produces the footer, status, selection and clip area texts that carry arguments. The header's
// list is expanded first, since the accessors below refer to its entries through row::. Names and
// preformatted values go through LocalizationValue::text to formatted(), and numbers whose wording
// has a singular and a plural go to counted(). The arguments have to agree with the marks in the
// row, so whoever changes a row's marks has to change its accessor too.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_FOOTER_STRINGS, PanelStringTable::standard, footer)

std::string PanelUIStrings::footerInApp(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerInApp, {LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::footerSecureInput(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerSecureInput, {LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::footerShape(std::string_view shape, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerShape, {LocalizationValue::text(shape)}, locale);
}

std::string PanelUIStrings::footerClips(std::int64_t count, const Locale& locale)
{
    // In English 1 selects "%lld clip" and 240 selects "%lld clips". The count also fills the
    // mark, which is why the list of further arguments is empty.
    return PanelStringLookup::counted(row::footerClips, count, {}, locale);
}

std::string PanelUIStrings::footerDestinationTip(std::string_view app, std::string_view shape, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerDestinationTip, {LocalizationValue::text(app), LocalizationValue::text(shape)}, locale);
}

std::string PanelUIStrings::reasonRemembered(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::reasonRemembered, {LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::reasonAppDefault(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::reasonAppDefault, {LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::reasonCurated(std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(row::reasonCurated, {LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::statusTextCopied(std::string_view app, std::string_view pasteKey, const Locale& locale)
{
    // The app stays first and the key second although the English sentence shows the key first.
    // The row's marks are numbered: %2$@ takes "Ctrl+V" and %1$@ takes "Notes".
    return PanelStringLookup::formatted(row::statusTextCopied, {LocalizationValue::text(app), LocalizationValue::text(pasteKey)}, locale);
}

std::string PanelUIStrings::statusTextQueued(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::statusTextQueued, count, {}, locale);
}

std::string PanelUIStrings::statusTextAddedTo(std::string_view pinboard, const Locale& locale)
{
    return PanelStringLookup::formatted(row::statusTextAddedTo, {LocalizationValue::text(pinboard)}, locale);
}

std::string PanelUIStrings::statusTextRemembered(std::string_view kind, std::string_view app, std::string_view shape, const Locale& locale)
{
    // These marks carry no numbers, so they are filled from left to right as kind, app and shape.
    // A swap would still compile and could read "paste Notes into image".
    return PanelStringLookup::formatted(
        row::statusTextRemembered, {LocalizationValue::text(kind), LocalizationValue::text(app), LocalizationValue::text(shape)}, locale);
}

std::string PanelUIStrings::statusTextSaved(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::statusTextSaved, count, {}, locale);
}

std::string PanelUIStrings::statusTextExported(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::statusTextExported, count, {}, locale);
}

std::string PanelUIStrings::selectionCount(std::int64_t count, const Locale& locale)
{
    // This calls formatted() and not counted() although the argument is a quantity: the row has a
    // single wording, so 1 and 5 both come out before the same "selected".
    return PanelStringLookup::formatted(row::selectionCount, {count}, locale);
}

std::string PanelUIStrings::areaNewClips(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::areaNewClips, count, {}, locale);
}

std::string PanelUIStrings::areaEditedTime(std::string_view time, const Locale& locale)
{
    return PanelStringLookup::formatted(row::areaEditedTime, {LocalizationValue::text(time)}, locale);
}

std::string PanelUIStrings::areaGhost(std::string_view size, std::string_view kind, std::string_view app, const Locale& locale)
{
    // The size arrives as finished text such as "12 MB", so it is wrapped as text and not passed
    // as a number. When the source is not known, areaGhostUnknownApp has the words for app.
    return PanelStringLookup::formatted(
        row::areaGhost, {LocalizationValue::text(size), LocalizationValue::text(kind), LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::areaGhostLimit(std::string_view limit, const Locale& locale)
{
    return PanelStringLookup::formatted(row::areaGhostLimit, {LocalizationValue::text(limit)}, locale);
}

std::string PanelUIStrings::areaCodeLeft(std::string_view remaining, const Locale& locale)
{
    return PanelStringLookup::formatted(row::areaCodeLeft, {LocalizationValue::text(remaining)}, locale);
}

std::string PanelUIStrings::areaCodeSlot(std::string_view spelledCode, std::string_view appName, std::string_view remaining,
                                         const Locale& locale)
{
    // With "4 2 7", "Mail" and "30 seconds" the label reads "One-time code 4 2 7, from Mail,
    // expires in 30 seconds". Nothing here separates the digits of the code; the caller does that
    // beforehand.
    return PanelStringLookup::formatted(
        row::areaCodeSlot, {LocalizationValue::text(spelledCode), LocalizationValue::text(appName), LocalizationValue::text(remaining)},
        locale);
}

} // namespace tavlo
