// The direction of a clip's text from its first letter, and the modifier that lays a view out in
// it or leaves the inherited direction alone.
#include "Platform/UI/LayoutTesting.h"

#include "TavloPreviews/ParagraphDirection.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavlo {
namespace {

using ui::LayoutDirection;

TEST(ParagraphDirection, TheFirstLetterDecides)
{
    // Digits, punctuation and emoji do not decide, so a text without a letter has no direction.
    // The search covers the first 256 scalars: after 255 dots the Hebrew letter is the 256th and
    // still counts, after 256 dots it is the 257th and does not. The limit counts scalars, not
    // bytes.
    const struct {
        std::string name;
        std::string text;
        std::optional<LayoutDirection> direction;
    } cases[] = {
        {"Latin", "hello", LayoutDirection::leftToRight},
        {"Hebrew", "\u05e9\u05dc\u05d5\u05dd", LayoutDirection::rightToLeft},
        {"digits first, then Arabic", "123 \u0645\u0631\u062d\u0628\u0627", LayoutDirection::rightToLeft},
        {"Syriac", "\u0710\u0712", LayoutDirection::rightToLeft},
        {"Thaana", "\u078a", LayoutDirection::rightToLeft},
        {"NKo", "\u07ca", LayoutDirection::rightToLeft},
        {"Arabic presentation form B", "\ufe8d", LayoutDirection::rightToLeft},
        {"Greek", "\u03b1\u03b2", LayoutDirection::leftToRight},
        {"Cyrillic after punctuation", "\u00ab\u043f\u0440\u0438\u0432\u0435\u0442", LayoutDirection::leftToRight},
        {"a date", "2024-01-01", std::nullopt},
        {"only emoji", "\U0001F600\U0001F44D", std::nullopt},
        {"empty", "", std::nullopt},
        {"a letter after 256 other scalars", std::string(256, '.') + "\u05d0", std::nullopt},
        {"a letter at the 256th scalar", std::string(255, '.') + "\u05d0", LayoutDirection::rightToLeft},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ParagraphDirection::layoutDirection(test.text), test.direction);
    }
}

// Two 10-point squares in a row of 30 points; the first is tagged "first".
ui::View row(std::optional<LayoutDirection> direction)
{
    // Without spacing the two squares fill the 20-point frame exactly, so the first one starts at
    // 0 when laid out left to right and at 10 when laid out right to left.
    return ui::HStack({.spacing = 0},
                      {ui::Rectangle().frame(ui::FixedFrame{10, 10}).testTag("first"), ui::Rectangle().frame(ui::FixedFrame{10, 10})})
        .frame(ui::FixedFrame{20, 10})
        .modifier(ParagraphDirection{direction});
}

TEST(ParagraphDirection, SetsTheDirectionOrKeepsTheInheritedOne)
{
    // The first two cases have no direction of their own and follow the inherited one; in the last
    // two the modifier's direction goes against the inherited one and must win.
    const struct {
        LayoutDirection inherited;
        std::optional<LayoutDirection> direction;
        double firstX;
    } cases[] = {
        {LayoutDirection::rightToLeft, std::nullopt, 10},
        {LayoutDirection::leftToRight, std::nullopt, 0},
        {LayoutDirection::leftToRight, LayoutDirection::rightToLeft, 10},
        {LayoutDirection::rightToLeft, LayoutDirection::leftToRight, 0},
    };
    for (const auto& test : cases) {
        // An absent direction is traced as -1, which keeps it apart from the enum's values.
        SCOPED_TRACE(::testing::Message() << static_cast<int>(test.inherited) << " "
                                          << (test.direction ? static_cast<int>(*test.direction) : -1));
        // The inherited direction is written outside the modifier, so the modifier sits between it
        // and the stack and can replace it. The proposal equals the row's own size, so no centring
        // offset gets into minX.
        const ui::LayoutDump dump = ui::layOut(row(test.direction).environment(ui::env::layoutDirection, test.inherited), {20, 10});
        EXPECT_EQ(dump.find("first").frame.minX(), test.firstX);
    }
}

} // namespace
} // namespace tavlo
