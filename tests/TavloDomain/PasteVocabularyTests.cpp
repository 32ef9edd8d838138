// Paste shapes, outcomes, merge options and split rules.
#include "JSONTesting.h"

#include "TavloDomain/MergeOptions.h"
#include "TavloDomain/PasteOutcome.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/SplitRule.h"

#include <string>

namespace tavlo {
namespace {

using testing::decodingError;
using testing::expectGoldenRoundTrip;
using Kind = JSONDecodingError::Kind;

// Pins down the paste vocabulary as plain values: conversion from raw text, JSON coding, and
// equality of types that pair a case with a payload. The two ways in fail differently:
// `fromRawValue` answers a mismatch with nullopt, while JSON decoding raises an error whose kind
// is checked. The tests share no state and run in any order.
TEST(PasteShape, ConvertsFromItsExactCaseNameOnly)
{
    EXPECT_EQ(fromRawValue<PasteShape>("plainText"), PasteShape::plainText);
    // Near misses in case, spacing and length: the conversion neither folds case nor trims, and
    // empty text has no default shape.
    for (std::string_view text : {"PlainText", "plaintext", "plainText ", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromRawValue<PasteShape>(text), std::nullopt);
    }
}

TEST(PasteShape, ListsItsEightShapesInDeclarationOrder)
{
    constexpr auto shapes = allCases<PasteShape>();
    // Checked while compiling, so a change in the number of shapes stops the build here.
    static_assert(shapes.size() == 8);
    EXPECT_EQ(shapes.front(), PasteShape::original);
    EXPECT_EQ(shapes.back(), PasteShape::file);
}

TEST(PasteShape, CodesAsItsRawText)
{
    expectGoldenRoundTrip(PasteShape::titledLink, R"("titledLink")");
    // A string that names no case is corrupt data; a number fails earlier, by its JSON type.
    EXPECT_EQ(decodingError<PasteShape>(R"("Markdown")")->kind(), Kind::dataCorrupted);
    EXPECT_EQ(decodingError<PasteShape>("3")->kind(), Kind::typeMismatch);
}

TEST(PasteShape, FileNameTypeIsTheProgramsOwn)
{
    EXPECT_EQ(fileNamePasteboardType, "com.pemtar.Tavlo.file-name");
    EXPECT_EQ(fileNamePasteboardType.size(), 26u);
}

TEST(PasteVocabulary, CasesWithValuesCompareByCaseAndValue)
{
    EXPECT_EQ(PasteOutcome::pasted(), PasteOutcome::pasted());
    EXPECT_NE(PasteOutcome::copiedOnly(CopyOnlyReason::userPreference), PasteOutcome::copiedOnly(CopyOnlyReason::explicitCopy));
    EXPECT_NE(PasteOutcome::copiedOnly(CopyOnlyReason::userPreference), PasteOutcome::pasted());

    using Separator = MergeOptions::Separator;
    // An empty custom separator is a value of its own and falls back to neither built-in case.
    EXPECT_NE(Separator::custom(""), Separator(Separator::Case::newline));
    EXPECT_NE(Separator::custom(""), Separator(Separator::Case::space));
    EXPECT_NE(Separator::custom(", "), Separator::custom("; "));
    EXPECT_EQ(Separator::custom(", "), Separator::custom(", "));

    // Splitting at "\n" is not normalised into the `lines` case, although both concern line
    // breaks.
    EXPECT_NE(SplitRule::separator("\n"), SplitRule(SplitRule::Case::lines));
    EXPECT_EQ(SplitRule::separator("\n"), SplitRule::separator("\n"));
}

TEST(PasteVocabulary, LogTextsAreTheCaseNames)
{
    EXPECT_EQ(caseName(CopyOnlyReason::accessibilityNotGranted), "accessibilityNotGranted");
    EXPECT_EQ(caseName(CopyOnlyReason::explicitCopy), "explicitCopy");
}

} // namespace
} // namespace tavlo
