// The rows and accessors of the organization texts of the smart-rule editor.
#include "TavloPanelUI/Strings/OrganizationRuleStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include <array>
#include <cstddef>

namespace tavlo {

// Holds the rows of the smart-rule editor and turns them into text for a locale, with the names of
// content kinds and details found through arrays indexed by enum value. It feeds the same
// organization table as the pinboard texts, under its own name organizationRules.
TAVLO_STRING_FAMILY(TAVLO_ORGANIZATION_RULE_STRINGS, PanelStringTable::organization, organizationRules, OrganizationStrings)

namespace {

// Ordered by the numeric value of ContentKind, not for display, so index 15 is Emoji, after Other.
// A pointer left out would be null, and kindName dereferences it.
constexpr std::array<const PanelString*, 16> kindRows{&row::kindText,  &row::kindRichText, &row::kindLink,     &row::kindEmail,
                                                      &row::kindPhone, &row::kindAddress,  &row::kindDate,     &row::kindColor,
                                                      &row::kindCode,  &row::kindJson,     &row::kindFilePath, &row::kindImage,
                                                      &row::kindFile,  &row::kindPdf,      &row::kindOther,    &row::kindEmoji};
// Catches a new kind without a row, but not a wrong order.
static_assert(kindRows.size() == allCases<ContentKind>().size());

// Follows the numeric values of FacetKind: index 0 is "a link", index 10 "a table (CSV)".
constexpr std::array<const PanelString*, 24> facetRows{
    &row::facetLink,     &row::facetEmail,       &row::facetPhone,    &row::facetAddress, &row::facetDate,       &row::facetColor,
    &row::facetCode,     &row::facetJson,        &row::facetYaml,     &row::facetXml,     &row::facetCsv,        &row::facetFilePath,
    &row::facetUuid,     &row::facetHash,        &row::facetJwt,      &row::facetIp,      &row::facetSemver,     &row::facetIban,
    &row::facetTracking, &row::facetCoordinates, &row::facetMarkdown, &row::facetShell,   &row::facetStackTrace, &row::facetSecret};
static_assert(facetRows.size() == allCases<FacetKind>().size());

} // namespace

std::string OrganizationStrings::rulesRow(std::int64_t number, const Locale& locale)
{
    // The number is shown as given, so rows count from one.
    return PanelStringLookup::formatted(row::rulesRow, {number}, locale);
}

std::string OrganizationStrings::rulesMatchCount(std::int64_t clipCount, const Locale& locale)
{
    return PanelStringLookup::counted(row::rulesMatchCount, clipCount, {}, locale);
}

std::string OrganizationStrings::kindName(ContentKind kind, const Locale& locale)
{
    return PanelStringLookup::text(*kindRows[static_cast<std::size_t>(kind)], locale);
}

std::string OrganizationStrings::facetName(FacetKind facet, const Locale& locale)
{
    // The facet must be a value below 24, the length of facetRows.
    return PanelStringLookup::text(*facetRows[static_cast<std::size_t>(facet)], locale);
}

} // namespace tavlo
