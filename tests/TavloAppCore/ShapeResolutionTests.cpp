// Equality of shape resolutions and the footer text of each reason.
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/ShapeResolution.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Reason = ShapeResolution::Reason;

// Shared by both sides of the comparisons, so the target differs only where a case builds another
// one.
const AppIdentity mail{"org.example.Mail", "Mail"};

// Every unequal pair differs in a single part (shape, reason, target or chain), so a failing case
// points to the part that equality ignored.
TEST(ShapeResolutionTest, ResolutionsAreEqualOnlyWithTheSameShapeReasonTargetAndChain)
{
    const TransformChainID chain(testing::numberedUUID(1));
    struct Case {
        const char* name;
        ShapeResolution left;
        ShapeResolution right;
        bool equal;
    };
    // The pair with different display names has the same identifier, org.example.Mail, and must
    // still be unequal: the footer shows the display name, so the two would read differently,
    // "Mail" against "Post".
    const std::vector<Case> cases{
        {"same", {PasteShape::markdown, Reason::remembered(mail), chain}, {PasteShape::markdown, Reason::remembered(mail), chain}, true},
        {"display names differ",
         {PasteShape::markdown, Reason::remembered(mail), std::nullopt},
         {PasteShape::markdown, Reason::remembered(AppIdentity{"org.example.Mail", "Post"}), std::nullopt},
         false},
        {"chosen is not global",
         {PasteShape::original, Reason::chosen(), std::nullopt},
         {PasteShape::original, Reason::global(), std::nullopt},
         false},
        {"a chain and none",
         {PasteShape::plainText, Reason::chosen(), chain},
         {PasteShape::plainText, Reason::chosen(), std::nullopt},
         false},
        {"remembered is not the app default",
         {PasteShape::html, Reason::remembered(mail), std::nullopt},
         {PasteShape::html, Reason::appDefault(mail), std::nullopt},
         false},
        {"shapes differ", {PasteShape::html, Reason::global(), std::nullopt}, {PasteShape::quote, Reason::global(), std::nullopt}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The result of == is compared with the expected flag, so one loop covers equal and
        // unequal pairs.
        EXPECT_EQ(each.left == each.right, each.equal);
    }
}

TEST(ShapeResolutionTest, TheFooterNamesTheTargetByItsDisplayNameAndShowsNothingForTheGlobalDefault)
{
    using Text = ShapeResolution::FooterText;
    // A footer text is a message key with an optional app name. The three reasons that carry a
    // target pass on its display name, "Mail", not its identifier.
    EXPECT_EQ(ShapeResolution::footerText(Reason::remembered(mail)), (Text{"panel.reason.remembered", "Mail"}));
    EXPECT_EQ(ShapeResolution::footerText(Reason::appDefault(mail)), (Text{"panel.reason.appDefault", "Mail"}));
    EXPECT_EQ(ShapeResolution::footerText(Reason::curated(mail)), (Text{"panel.reason.curated", "Mail"}));
    // A chosen shape has a key but no app to name, whereas the global default gives no footer text
    // at all.
    EXPECT_EQ(ShapeResolution::footerText(Reason::chosen()), (Text{"panel.reason.chosen", std::nullopt}));
    EXPECT_EQ(ShapeResolution::footerText(Reason::global()), std::nullopt);
}

} // namespace
} // namespace tavlo
