/*
 * Checks how a draft joins a list of strings and when the button for it is offered; the two rules
 * treat line breaks differently.
 */
#include "TavloSettingsUI/StringListEditing.h"

#include <gtest/gtest.h>

namespace tavlo::settingsui {
namespace {

using List = std::vector<std::string>;

TEST(StringListEditing, AddsTheTrimmedDraftUnlessItIsBlankOrListed)
{
    const List items{"alpha", "caf\u00E9"};
    EXPECT_EQ(listAdding(items, "  beta \t"), (List{"alpha", "caf\u00E9", "beta"}));
    EXPECT_EQ(listAdding(items, "Alpha"), (List{"alpha", "caf\u00E9", "Alpha"})) << "letter case makes another entry";
    EXPECT_EQ(listAdding(items, " alpha "), std::nullopt);
    // The list holds é as one code point and the draft as e plus a combining accent, so a byte
    // comparison would miss the duplicate.
    EXPECT_EQ(listAdding(items, "cafe\u0301"), std::nullopt) << "canonically equivalent";
    EXPECT_EQ(listAdding(items, "   "), std::nullopt);
    // Trimming takes line breaks too.
    EXPECT_EQ(listAdding(items, "\n\r\n"), std::nullopt);
    EXPECT_EQ(listAdding({}, "first"), (List{"first"}));
}

TEST(StringListEditing, OffersTheButtonForMoreThanSpacesAndTabs)
{
    EXPECT_FALSE(canOfferAddition(""));
    EXPECT_FALSE(canOfferAddition(" \t "));
    EXPECT_TRUE(canOfferAddition("\n")) << "a pasted line break enables the button, yet adds nothing";
    EXPECT_TRUE(canOfferAddition(" x "));
}

} // namespace
} // namespace tavlo::settingsui
