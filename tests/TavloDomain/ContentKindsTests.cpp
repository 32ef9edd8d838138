// Content kinds and their grouping, sensitivity grades, facets and the secret a facet records.
#include "JSONTesting.h"

#include "TavloDomain/CaptureContentType.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/Facet.h"
#include "TavloDomain/SecretDescription.h"
#include "TavloDomain/Sensitivity.h"

namespace tavlo {
namespace {

using testing::decoded;
using testing::expectGoldenRoundTrip;
using SecretKind = SecretDescription::Kind;

TEST(CaptureContentType, EveryKindFallsIntoOneGroup)
{
    // Walking allCases puts a newly added kind under this test without an edit here. A kind that
    // neither condition below names is expected to be text, so link, richText and emoji all expect
    // text, and a new kind that maps to files or images fails until it is named here.
    for (ContentKind kind : allCases<ContentKind>()) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        CaptureContentType expected = CaptureContentType::text;
        if (kind == ContentKind::filePath || kind == ContentKind::file)
            expected = CaptureContentType::files;
        if (kind == ContentKind::image || kind == ContentKind::pdf)
            expected = CaptureContentType::images;
        EXPECT_EQ(captureContentType(kind), expected);
    }
    EXPECT_EQ(fromRawValue<CaptureContentType>("images"), CaptureContentType::images);
    // The singular "image" is the raw text of a content kind and "images" that of a group, so a
    // text from one enumeration must not read as the other.
    EXPECT_FALSE(fromRawValue<CaptureContentType>("image"));
}

TEST(RawValues, OnlyTheExactTextNamesACase)
{
    EXPECT_EQ(fromRawValue<ContentKind>("richText"), ContentKind::richText);
    // The three refused texts differ from a real one only by a capital letter, an underscore or a
    // leading space, so lookup neither folds case nor trims.
    EXPECT_FALSE(fromRawValue<ContentKind>("Text"));
    EXPECT_FALSE(fromRawValue<ContentKind>("rich_text"));
    EXPECT_FALSE(fromRawValue<ContentKind>(" text"));
    EXPECT_EQ(fromRawValue<FacetKind>("trackingNumber"), FacetKind::trackingNumber);
    // Every case reads back from its own text, so no table is out of step with its enumeration.
    for (ContentKind kind : allCases<ContentKind>())
        EXPECT_EQ(fromRawValue<ContentKind>(rawValue(kind)), kind);
    for (FacetKind kind : allCases<FacetKind>())
        EXPECT_EQ(fromRawValue<FacetKind>(rawValue(kind)), kind);
    // The loops above visit only what allCases lists, so a list cut short at its end would still
    // pass them. Pinning the last element catches that, and a case appended to either enumeration
    // has to be named here.
    EXPECT_EQ(allCases<ContentKind>().back(), ContentKind::emoji);
    EXPECT_EQ(allCases<FacetKind>().back(), FacetKind::secret);
}

TEST(Sensitivity, GradesAreOrderedByTheirIntegers)
{
    EXPECT_LT(Sensitivity::none, Sensitivity::sensitive);
    EXPECT_LT(Sensitivity::sensitive, Sensitivity::concealed);
    EXPECT_LT(Sensitivity::concealed, Sensitivity::oneTimeCode);
    // std::max compares with operator<, so taking the maximum of two grades keeps the stricter
    // one.
    EXPECT_EQ(std::max(Sensitivity::concealed, Sensitivity::sensitive), Sensitivity::concealed);
    EXPECT_EQ(fromRawValue<Sensitivity>(3), Sensitivity::oneTimeCode);
    // An integer that belongs to no grade gives an empty result and is not clamped to the nearest
    // grade.
    EXPECT_FALSE(fromRawValue<Sensitivity>(4));
    EXPECT_FALSE(fromRawValue<Sensitivity>(-1));
}

TEST(SecretDescription, FacetValueIsTheKindAndANonEmptyDetail)
{
    struct Case {
        SecretDescription secret;
        std::string facetValue;
    };
    // A missing detail and an empty one both give "apiKey" with no trailing colon, so the written
    // text does not tell them apart. Colons inside a detail are not escaped: password with "a:b"
    // becomes "password:a:b".
    const Case cases[] = {
        {{SecretKind::apiKey, std::nullopt}, "apiKey"},
        {{SecretKind::apiKey, ""}, "apiKey"},
        {{SecretKind::password, "a:b"}, "password:a:b"},
        {{SecretKind::highEntropySecret, "AWS"}, "highEntropySecret:AWS"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.facetValue);
        EXPECT_EQ(testCase.secret.facetValue(), testCase.facetValue);
        EXPECT_EQ(testCase.secret.facet(), (Facet{FacetKind::secret, testCase.facetValue}));
    }
}

TEST(SecretDescription, ReadsBackFromASecretFacetOnly)
{
    struct Case {
        Facet facet;
        std::optional<SecretDescription> secret;
    };
    // The first colon ends the kind, so "password:a:b" splits into password and "a:b". Without a
    // colon the detail is absent, while "apiKey:" gives a detail that is present but empty. An
    // empty or wrongly capitalised kind gives no secret, and neither does a facet of another kind,
    // even when its text would parse.
    const Case cases[] = {
        {{FacetKind::secret, "password:a:b"}, SecretDescription{SecretKind::password, "a:b"}},
        {{FacetKind::secret, "apiKey"}, SecretDescription{SecretKind::apiKey, std::nullopt}},
        {{FacetKind::secret, "apiKey:"}, SecretDescription{SecretKind::apiKey, ""}},
        {{FacetKind::secret, ""}, std::nullopt},
        {{FacetKind::secret, ":apiKey"}, std::nullopt},
        {{FacetKind::secret, "ApiKey:x"}, std::nullopt},
        {{FacetKind::hash, "apiKey:x"}, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.facet.value);
        EXPECT_EQ(SecretDescription::fromFacetValue(testCase.facet), testCase.secret);
    }
}

TEST(ContentKindsJSON, RecordsHaveTheirGoldenForms)
{
    expectGoldenRoundTrip(ContentKind::filePath, R"("filePath")");
    expectGoldenRoundTrip(CaptureContentType::files, R"("files")");
    expectGoldenRoundTrip(SecretKind::nationalID, R"("nationalID")");
    expectGoldenRoundTrip(Facet{FacetKind::codeLanguage, "swift"}, R"({"kind":"codeLanguage","value":"swift"})");
    // An absent detail leaves its member out of the object; it is not written as null.
    expectGoldenRoundTrip(SecretDescription{SecretKind::apiKey, std::nullopt}, R"({"kind":"apiKey"})");
    expectGoldenRoundTrip(SecretDescription{SecretKind::jwt, "HS256"}, R"({"kind":"jwt","detail":"HS256"})");
    // A null detail reads as an absent one. This is checked by decoding alone, because a golden
    // round trip would also expect the null to be written back.
    EXPECT_EQ(decoded<SecretDescription>(R"({"kind":"apiKey","detail":null})"), (SecretDescription{SecretKind::apiKey, std::nullopt}));
    EXPECT_THROW(decoded<Facet>(R"({"kind":"link"})"), JSONDecodingError);
}

} // namespace
} // namespace tavlo
