// The rows and accessors of the organization texts of snippets.
#include "TavloPanelUI/Strings/OrganizationSnippetStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include <array>
#include <cstddef>

namespace tavlo {

// Turns the macro list in the header into this family's rows, which the functions below reach as
// row::name. Accessors whose text takes an argument, a count or an enumeration case are written
// out here and hand their row to PanelStringLookup with the caller's locale. They keep no state
// between calls.
TAVLO_STRING_FAMILY(TAVLO_ORGANIZATION_SNIPPET_STRINGS, PanelStringTable::organization, organizationSnippets, OrganizationStrings)

namespace {

// In the order of SnippetPreview::Problem::Case; `other` has no key of its own.
constexpr std::array<const PanelString*, 8> problemRows{
    &row::snippetProblemUnknown, &row::snippetProblemDateOffset, &row::snippetProblemArgument, &row::snippetProblemUnknownSnippet,
    &row::snippetProblemCycle,   &row::snippetProblemDepth,      &row::snippetProblemNested,   &row::snippetProblemUnclosed};
// Checks the number of rows against the numeric value of `other`, so `other` has to stay behind
// the eight cases that have rows. It can't see two rows swapped; that compiles and shows the wrong
// message.
static_assert(problemRows.size() == static_cast<std::size_t>(SnippetPreview::Problem::Case::other));

// Indexed by the numeric value of SystemShortcut, so the order here must be the order of the
// enumeration: value 0 reads "switching windows", value 2 "locking the screen".
constexpr std::array<const PanelString*, 25> shortcutRows{
    &row::systemWindowSwitcher,      &row::systemCloseWindow,     &row::systemLockScreen,
    &row::systemScreenshot,          &row::systemLogOut,          &row::systemTerminal,
    &row::systemTextConsole,         &row::systemOverview,        &row::systemInputSource,
    &row::systemRunCommand,          &row::systemWindowMenu,      &row::systemApplicationMenu,
    &row::systemApplicationSwitcher, &row::systemCycleWindows,    &row::systemMoveResizeWindow,
    &row::systemTileWindow,          &row::systemMinimizeWindow,  &row::systemShowDesktop,
    &row::systemSwitchWorkspace,     &row::systemMoveToWorkspace, &row::systemOpenDockItem,
    &row::systemShowApplications,    &row::systemNotifications,   &row::systemDisplays,
    &row::systemHomeFolder,
};
static_assert(shortcutRows.size() == allCases<SystemShortcut>().size());

} // namespace

std::string OrganizationStrings::snippetKeywordUsed(std::string_view keyword, std::string_view snippetName, const Locale& locale)
{
    // The order of the arguments is the order of the %@ marks in the English text: keyword first,
    // then the snippet that has it. "sig" and "Signature" give "sig is used by Signature".
    return PanelStringLookup::formatted(row::snippetKeywordUsed, {LocalizationValue::text(keyword), LocalizationValue::text(snippetName)},
                                        locale);
}

std::string OrganizationStrings::snippetFields(std::int64_t fieldCount, const Locale& locale)
{
    // The count is passed apart from the empty argument list because it also selects the singular
    // or plural form.
    return PanelStringLookup::counted(row::snippetFields, fieldCount, {}, locale);
}

std::string OrganizationStrings::placeholderClipNumber(std::int64_t position, const Locale& locale)
{
    return PanelStringLookup::formatted(row::placeholderClipNumber, {position}, locale);
}

std::string OrganizationStrings::placeholderAccessibility(std::string_view label, const Locale& locale)
{
    return PanelStringLookup::formatted(row::placeholderAccessibility, {LocalizationValue::text(label)}, locale);
}

std::string OrganizationStrings::fillInTitle(std::string_view snippetName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::fillInTitle, {LocalizationValue::text(snippetName)}, locale);
}

std::string OrganizationStrings::fillInInto(std::string_view appName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::fillInInto, {LocalizationValue::text(appName)}, locale);
}

std::string OrganizationStrings::shortcutUsedBy(std::string_view owner, const Locale& locale)
{
    return PanelStringLookup::formatted(row::shortcutUsedBy, {LocalizationValue::text(owner)}, locale);
}

std::string OrganizationStrings::shortcutUsedByMacOS(std::string_view shortcutName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::shortcutUsedByMacOS, {LocalizationValue::text(shortcutName)}, locale);
}

std::string OrganizationStrings::shortcutReservedByMacOS(std::string_view shortcutName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::shortcutReservedByMacOS, {LocalizationValue::text(shortcutName)}, locale);
}

std::string OrganizationStrings::problemText(const SnippetPreview::Problem& problem, const Locale& locale)
{
    using Case = SnippetPreview::Problem::Case;
    // Two cases leave before the table is indexed. `other` has no row, and its value 8 would be
    // one past the last index, 7. The unclosed message has no %@, so it is looked up without
    // arguments; its row stays in the table to keep the count that the assertion compares.
    switch (problem.problemCase) {
    case Case::other:
        return fillInProblem(locale);
    case Case::unclosedPlaceholder:
        return PanelStringLookup::text(row::snippetProblemUnclosed, locale);
    default:
        // The case's value picks the row and problem.text fills its %@. Value 1 with the text
        // "+3x" gives “+3x” is not a date offset, e.g. +3d or -1w.
        return PanelStringLookup::formatted(*problemRows[static_cast<std::size_t>(problem.problemCase)],
                                            {LocalizationValue::text(problem.text)}, locale);
    }
}

std::string OrganizationStrings::systemShortcutName(SystemShortcut shortcut, const Locale& locale)
{
    return PanelStringLookup::text(*shortcutRows[static_cast<std::size_t>(shortcut)], locale);
}

} // namespace tavlo
