// The rows and accessors of the organization texts of pinboards.
#include "TavloPanelUI/Strings/OrganizationPinboardStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include <array>
#include <cstddef>

namespace tavlo {

// Holds the pinboard texts as rows and turns a row into finished text for a locale. The header's
// list is expanded here against the organization table under the name organizationPinboards, and
// the row:: names used further down are the names in that list, so the expansion has to stay above
// them. Texts with arguments have a handwritten function that hands the row and its values to
// PanelStringLookup. Sort names first go through an array indexed by the enum value.
TAVLO_STRING_FAMILY(TAVLO_ORGANIZATION_PINBOARD_STRINGS, PanelStringTable::organization, organizationPinboards, OrganizationStrings)

namespace {

// Entry n must be the row of the PinboardSort whose numeric value is n, because sortName indexes
// with the cast value. Index 0 gives Manual and index 4 gives Most Pasted, so reordering the enum
// means reordering this array too.
constexpr std::array<const PanelString*, 5> sortRows{&row::sortManual, &row::sortDateAdded, &row::sortLastCopied, &row::sortLastPasted,
                                                     &row::sortMostPasted};
// Compares lengths only: a sixth sort order stops the build here until the array grows, while two
// swapped rows still compile.
static_assert(sortRows.size() == allCases<PinboardSort>().size());

} // namespace

std::string OrganizationStrings::deleteTitle(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::deleteTitle, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::deleteMessageCount(std::int64_t clipCount, const Locale& locale)
{
    // The count is the only placeholder in this text, so the list of further values stays empty.
    return PanelStringLookup::counted(row::deleteMessageCount, clipCount, {}, locale);
}

std::string OrganizationStrings::undoDeleted(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::undoDeleted, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::eraseMessage(std::int64_t clipCount, const Locale& locale)
{
    // This row is an OWN entry with one English wording, not a COUNTED entry with two, hence
    // countedAfterLookup instead of counted.
    return PanelStringLookup::countedAfterLookup(row::eraseMessage, clipCount, locale);
}

std::string OrganizationStrings::eraseTypeWord(std::string_view word, const Locale& locale)
{
    return PanelStringLookup::formatted(row::eraseTypeWord, {LocalizationValue::text(word)}, locale);
}

std::string OrganizationStrings::unpinAllTitle(std::int64_t clipCount, const Locale& locale)
{
    return PanelStringLookup::countedAfterLookup(row::unpinAllTitle, clipCount, locale);
}

std::string OrganizationStrings::overlayCreateTag(std::string_view tagName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::overlayCreateTag, {LocalizationValue::text(tagName)}, locale);
}

std::string OrganizationStrings::overlayCreatePinboard(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::overlayCreatePinboard, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::scopePinboardLabel(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::scopePinboardLabel, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::scopeSmartLabel(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::scopeSmartLabel, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::scopePosition(std::int64_t position, std::int64_t count, const Locale& locale)
{
    // The values fill the placeholders in this order.
    return PanelStringLookup::formatted(row::scopePosition, {position, count}, locale);
}

std::string OrganizationStrings::scopeShortcutHint(std::string_view shortcut, const Locale& locale)
{
    return PanelStringLookup::formatted(row::scopeShortcutHint, {LocalizationValue::text(shortcut)}, locale);
}

std::string OrganizationStrings::scopeClipCount(std::int64_t clipCount, const Locale& locale)
{
    return PanelStringLookup::counted(row::scopeClipCount, clipCount, {}, locale);
}

std::string OrganizationStrings::menuSmartName(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::menuSmartName, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::menuDuplicateName(std::string_view pinboardName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::menuDuplicateName, {LocalizationValue::text(pinboardName)}, locale);
}

std::string OrganizationStrings::menuForgetMinutes(std::int64_t minutes, const Locale& locale)
{
    return PanelStringLookup::formatted(row::menuForgetMinutes, {LocalizationValue::count(minutes)}, locale);
}

std::string OrganizationStrings::editorColorChoice(std::string_view colorName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::editorColorChoice, {LocalizationValue::text(colorName)}, locale);
}

std::string OrganizationStrings::sortName(PinboardSort sort, const Locale& locale)
{
    // The cast value must be an index of sortRows, 0 to 4, since operator[] does no range check.
    return PanelStringLookup::text(*sortRows[static_cast<std::size_t>(sort)], locale);
}

} // namespace tavlo
