// Presentation kinds, their symbols and colours, syntax colours and pinboard colours.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloPinboardColor.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloDesign/TavloSyntaxColor.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloDesign/TavloTypeColor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using TavloSymbol::Kind;

// Parsing has to be exact in both directions: a raw value gives back its kind, while the same text
// with a capital first letter or a trailing space gives nothing.
TEST(TavloSymbolKind, RawValuesRoundTripExactly)
{
    constexpr auto kinds = allCases<Kind>();
    // The count and the two ends pin down the list of kinds, so adding, removing or moving one at
    // either end has to be followed up here.
    ASSERT_EQ(kinds.size(), 36U);
    EXPECT_EQ(kinds.front(), Kind::plainText);
    EXPECT_EQ(kinds.back(), Kind::oneTimeCode);
    for (Kind kind : kinds) {
        const std::string raw(rawValue(kind));
        SCOPED_TRACE(raw);
        EXPECT_EQ(fromRawValue<Kind>(raw), kind);
        std::string otherCase = raw;
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        // The check also relies on raw values starting with a small letter, as otherwise the text
        // would not change and would still parse.
        otherCase[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(otherCase[0])));
        EXPECT_FALSE(fromRawValue<Kind>(otherCase));
        EXPECT_FALSE(fromRawValue<Kind>(raw + " "));
    }
    EXPECT_FALSE(fromRawValue<Kind>(""));
}

// Leaving out the direction means left to right. In a right-to-left layout plain text swaps to the
// other alignment symbol, and the other kinds have to keep theirs.
TEST(TavloSymbolKind, OnlyPlainTextMirrorsItsSymbol)
{
    for (Kind kind : allCases<Kind>()) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        EXPECT_EQ(TavloSymbol::symbolName(kind, ui::LayoutDirection::leftToRight), TavloSymbol::symbolName(kind));
        if (kind != Kind::plainText) {
            EXPECT_EQ(TavloSymbol::symbolName(kind, ui::LayoutDirection::rightToLeft), TavloSymbol::symbolName(kind));
        }
    }
    EXPECT_EQ(TavloSymbol::symbolName(Kind::plainText), "text.alignleft");
    EXPECT_EQ(TavloSymbol::symbolName(Kind::plainText, ui::LayoutDirection::rightToLeft), "text.alignright");
    // Kinds may share a glyph and roles may share a symbol, and stay apart.
    EXPECT_EQ(TavloSymbol::symbolName(Kind::json), TavloSymbol::symbolName(Kind::xml));
    // Two roles are allowed to name the same symbol, so a symbol's name cannot be used to find out
    // which role it was drawn for.
    EXPECT_EQ(TavloSymbol::preview, TavloSymbol::reveal);
}

// Each kind is looked up in the full list by value, so a kind given a colour outside the list
// fails under its own name. Several kinds share a colour, as there are 36 kinds for 13 colours.
TEST(TavloTypeColor, EveryKindHasOneOfTheThirteenColours)
{
    const std::vector<TavloTypeColor>& all = TavloTypeColor::all();
    ASSERT_EQ(all.size(), 13U);
    for (Kind kind : allCases<Kind>())
        EXPECT_NE(std::find(all.begin(), all.end(), TavloSymbol::family(kind)), all.end()) << rawValue(kind);
    EXPECT_EQ(TavloSymbol::family(Kind::plainText), TavloTypeColor::slate());
    EXPECT_EQ(TavloSymbol::family(Kind::color), TavloTypeColor::spectrum());
    EXPECT_EQ(TavloSymbol::family(Kind::oneTimeCode), TavloTypeColor::graphite());
    EXPECT_EQ(TavloSymbol::family(Kind::missingFile), TavloTypeColor::walnut());
    // Spectrum has no ink of its own and borrows the primary text token.
    EXPECT_EQ(TavloTypeColor::spectrum().ink, TavloColor::textPrimary());
}

// Fills are stored as finished colours, and this test ties them to their recipe: the ink at the
// appearance's opacity, laid over that appearance's base. Changing an ink, an opacity or a base
// means updating the stored fills too.
TEST(TavloTypeColor, EachFillIsItsInkOverTheFillBase)
{
    for (const TavloTypeColor& color : TavloTypeColor::inked()) {
        EXPECT_EQ(color.ink.name, color.id + ".ink");
        EXPECT_EQ(color.fill.name, color.id + ".fill");
        for (TavloAppearance appearance : allAppearances) {
            SCOPED_TRACE(color.id + " " + std::to_string(static_cast<int>(appearance)));
            const TavloRGBA recipe = color.ink.reference(appearance)
                                         .opacity(TavloTypeColor::fillOpacity[appearance])
                                         .composited(TavloTypeColor::fillBase[appearance]);
            const TavloRGBA fill = color.fill.reference(appearance);
            // One step of 255 is allowed in each channel for rounding. The opacity gets no such
            // room: a fill has to be fully opaque, since the base is already mixed in.
            EXPECT_LE(std::abs(recipe.red - fill.red), 1.0 / 255);
            EXPECT_LE(std::abs(recipe.green - fill.green), 1.0 / 255);
            EXPECT_LE(std::abs(recipe.blue - fill.blue), 1.0 / 255);
            EXPECT_EQ(fill.alpha, 1);
        }
    }
    EXPECT_EQ(TavloTypeColor::slate().ink.reference(TavloAppearance::light), TavloRGBA::hex(0x55656D));
}

TEST(TavloTypeColor, MonogramIsPickedByTheKeysBytes)
{
    EXPECT_EQ(TavloTypeColor::monogram(""), TavloTypeColor::cherry());
    // Fixed results pin the mapping from key to colour, so a different way of reducing the bytes
    // would be noticed even if it were consistent with itself.
    EXPECT_EQ(TavloTypeColor::monogram("abc"), TavloTypeColor::plum());
    // The second key is put together at run time, so equal results show that the colour depends on
    // the characters and not on where the string is stored.
    EXPECT_EQ(TavloTypeColor::monogram("github.com"), TavloTypeColor::monogram(std::string("github.") + "com"));
}

// Roles such as keyword have a token of their own, while plain text, punctuation, line numbers and
// errors reuse existing ones and so follow any change to them.
TEST(TavloSyntaxColor, RolesOwnTokensOrShareTheTextTokens)
{
    EXPECT_EQ(token(TavloSyntaxColor::keyword).name, "syntax.keyword");
    EXPECT_EQ(token(TavloSyntaxColor::keyword).reference(TavloAppearance::light), TavloRGBA::hex(0x9B2393));
    EXPECT_EQ(token(TavloSyntaxColor::keyword).reference(TavloAppearance::increasedContrastDark), TavloRGBA::hex(0xFFB0D2));
    // These two roles have no separate colour for increased contrast in the light scheme and fall
    // back to the plain light one.
    for (TavloSyntaxColor role : {TavloSyntaxColor::number, TavloSyntaxColor::type})
        EXPECT_EQ(token(role).reference(TavloAppearance::increasedContrastLight), token(role).reference(TavloAppearance::light));
    EXPECT_EQ(token(TavloSyntaxColor::plain), TavloColor::textPrimary());
    EXPECT_EQ(token(TavloSyntaxColor::punctuation), TavloColor::textSecondary());
    EXPECT_EQ(token(TavloSyntaxColor::lineNumber), TavloColor::textTertiary());
    EXPECT_EQ(token(TavloSyntaxColor::error), TavloColor::statusProblemInk());
    for (TavloSyntaxColor role : allCases<TavloSyntaxColor>()) {
        // Comparing the two conditions checks both directions at once: the keyword role is
        // semibold, and no other role is. The next line does the same for the underline of errors.
        EXPECT_EQ(weight(role) == ui::Font::Weight::semibold, role == TavloSyntaxColor::keyword);
        EXPECT_EQ(isUnderline(role), role == TavloSyntaxColor::error);
    }
}

TEST(TavloPinboardColor, RawValuesAreExact)
{
    EXPECT_FALSE(fromRawValue<TavloPinboardColor>("Red"));
    EXPECT_FALSE(fromRawValue<TavloPinboardColor>("grey"));
    EXPECT_EQ(fromRawValue<TavloPinboardColor>("graphite"), TavloPinboardColor::graphite);
    const TavloColorToken teal = token(TavloPinboardColor::teal);
    EXPECT_EQ(teal.name, "pinboard.teal");
    // Increased contrast has a value of its own here, different from the dark one below, so the
    // appearances cannot be swapped unnoticed.
    EXPECT_EQ(teal.reference(TavloAppearance::increasedContrastLight), TavloRGBA::hex(0x59ADC4));
    EXPECT_EQ(teal.reference(TavloAppearance::dark), TavloRGBA::hex(0x6AC4DC));
    // Besides its fixed reference values the token also names a system colour, and the two have to
    // mean the same teal.
    EXPECT_EQ(teal.source.systemColor(TavloTheme(TavloAppearance::light))->color, TavloSystemColor::teal);
}

// The first colour missing from the used list wins, in declaration order, so a gap is filled
// first: with only orange used the answer is red, not yellow. Once all eight are used, the number
// of entries decides: 8 wraps round to red, and 9 gives orange. Repeats count as entries, as the
// second blue shows.
TEST(TavloPinboardColor, ProposesTheFirstUnusedColourThenCycles)
{
    using enum TavloPinboardColor;
    struct Case {
        std::vector<TavloPinboardColor> used;
        TavloPinboardColor expected;
    };
    const Case cases[] = {
        {{}, red},
        {{red, orange}, yellow},
        {{orange}, red},
        {{red, orange, yellow, green, teal, blue, purple, graphite}, red},
        {{red, orange, yellow, green, teal, blue, purple, graphite, blue}, orange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used.size());
        EXPECT_EQ(nextPinboardColor(c.used), c.expected);
    }
}

// Each colour has to be nearest to itself. Graphite is left out of the loop because it is not
// found by hue; it is the answer for colours with too little of one.
TEST(TavloPinboardColor, NearestByHue)
{
    for (TavloPinboardColor color : allCases<TavloPinboardColor>()) {
        if (color != TavloPinboardColor::graphite) {
            EXPECT_EQ(nearestPinboardColor(token(color).reference(TavloAppearance::light)), color) << rawValue(color);
        }
    }
    struct Case {
        TavloRGBA color;
        TavloPinboardColor expected;
    };
    // Black and mid grey have no hue and give graphite. The pale pink has the hue of red but is
    // too weak to count, so it gives graphite as well. The last case has a hue of 345 degrees,
    // just short of the full circle, and still has to come out as red.
    for (const Case& c : {Case{{1, 0, 0, 1}, TavloPinboardColor::red}, Case{{0, 0, 1, 1}, TavloPinboardColor::blue},
                          Case{{1, 0, 1, 1}, TavloPinboardColor::purple}, Case{{0, 0, 0, 1}, TavloPinboardColor::graphite},
                          Case{{0.5, 0.5, 0.5, 1}, TavloPinboardColor::graphite}, Case{{1, 0.9, 0.9, 1}, TavloPinboardColor::graphite},
                          Case{{0.9, 0.1, 0.3, 1}, TavloPinboardColor::red}}) {
        SCOPED_TRACE(c.color.description());
        EXPECT_EQ(nearestPinboardColor(c.color), c.expected);
    }
}

} // namespace
} // namespace tavlo
