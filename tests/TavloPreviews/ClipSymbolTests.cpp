// The presentation kind of a clip: sensitivity first, then the content kind, then the primary
// facet of text and unclassified clips.
#include "TavloPreviews/ClipSymbol.h"

#include "PreviewsTesting.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Kind = TavloSymbol::Kind;

// One row of the table that drives ClipSymbol::kind: the three inputs the mapping weighs and the
// symbol kind it should give. The single test turns each row into a summary through
// classifiedSummary, asks for its kind and compares. The rows are independent, so their order
// carries no meaning and a new mapping needs just a new row.
struct SymbolCase {
    ContentKind contentKind;
    std::optional<FacetKind> facet;
    Sensitivity sensitivity;
    Kind expected;
};

TEST(ClipSymbolTests, MapsSensitivityThenContentKindThenPrimaryFacet)
{
    // The first three rows pair a protected clip with a kind or facet that would give another
    // symbol, which shows sensitivity winning. The same facet can count for one kind and not for
    // another: shellCommand gives its own symbol on code but plainText on text, and a json clip
    // with a csv facet stays json.
    const std::vector<SymbolCase> cases{
        {ContentKind::link, std::nullopt, Sensitivity::concealed, Kind::sensitive},
        {ContentKind::code, FacetKind::codeLanguage, Sensitivity::sensitive, Kind::sensitive},
        {ContentKind::image, std::nullopt, Sensitivity::oneTimeCode, Kind::oneTimeCode},
        {ContentKind::text, FacetKind::markdown, Sensitivity::none, Kind::markdown},
        {ContentKind::text, FacetKind::csv, Sensitivity::none, Kind::csv},
        {ContentKind::text, FacetKind::filePath, Sensitivity::none, Kind::plainText},
        {ContentKind::text, FacetKind::iban, Sensitivity::none, Kind::plainText},
        {ContentKind::text, std::nullopt, Sensitivity::none, Kind::plainText},
        {ContentKind::text, FacetKind::uuid, Sensitivity::none, Kind::identifier},
        {ContentKind::text, FacetKind::semver, Sensitivity::none, Kind::identifier},
        {ContentKind::text, FacetKind::jwt, Sensitivity::none, Kind::jwt},
        {ContentKind::text, FacetKind::shellCommand, Sensitivity::none, Kind::plainText},
        {ContentKind::text, FacetKind::json, Sensitivity::none, Kind::plainText},
        {ContentKind::other, FacetKind::markdown, Sensitivity::none, Kind::markdown},
        {ContentKind::other, FacetKind::hash, Sensitivity::none, Kind::identifier},
        {ContentKind::other, std::nullopt, Sensitivity::none, Kind::plainText},
        {ContentKind::code, FacetKind::codeLanguage, Sensitivity::none, Kind::code},
        {ContentKind::code, FacetKind::shellCommand, Sensitivity::none, Kind::shellCommand},
        {ContentKind::code, FacetKind::yaml, Sensitivity::none, Kind::yaml},
        {ContentKind::code, FacetKind::xml, Sensitivity::none, Kind::xml},
        {ContentKind::code, std::nullopt, Sensitivity::none, Kind::code},
        {ContentKind::json, FacetKind::csv, Sensitivity::none, Kind::json},
        {ContentKind::richText, std::nullopt, Sensitivity::none, Kind::richText},
        {ContentKind::pdf, std::nullopt, Sensitivity::none, Kind::pdf},
        {ContentKind::emoji, std::nullopt, Sensitivity::none, Kind::emoji},
        {ContentKind::color, std::nullopt, Sensitivity::none, Kind::color},
    };
    for (const SymbolCase& test : cases) {
        // Stays empty for rows without a facet, which tests the fallback of the kind, such as code
        // to Kind::code.
        std::optional<Facet> facet;
        if (test.facet)
            facet = Facet{*test.facet, "x"};
        // The facet value and the text are the same for all rows, so a differing result can come
        // only from the kind, the facet's kind or the sensitivity.
        const ClipSummary clip = testing::classifiedSummary(test.contentKind, facet, "", test.sensitivity);
        // The texts are indexed by the enum's number, so the label is right as long as they stand
        // in the order of the enumerators.
        SCOPED_TRACE(std::string(RawValues<ContentKind>::texts[static_cast<std::size_t>(test.contentKind)]));
        EXPECT_EQ(ClipSymbol::kind(clip), test.expected);
    }
}

} // namespace
} // namespace tavlo
