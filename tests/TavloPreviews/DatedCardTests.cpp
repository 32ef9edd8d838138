// The date and token cards at a fixed now in Istanbul (2024-05-06 09:00): the three forms of the
// date card and its fallbacks, named days by calendar day, the leaf at another size and its
// weekday's shrink; the token's claim lines, its UTC expiry day and the capsule, expired strictly
// before now.
#include "PreviewTree.h"

#include "TavloPreviews/CalendarLeaf.h"
#include "TavloPreviews/DateCard.h"
#include "TavloPreviews/ExpiryCapsule.h"
#include "TavloPreviews/JWTCard.h"
#include "TestSupport/ScopedEnvironment.h"

#include "Platform/Text/Locale.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::sampleNow;
using testing::sampleSummary;

const ui::EnvironmentValues english = ui::EnvironmentValues().with(ui::env::locale, Locale("en_US"));

ClipDescriptor dateClip(const std::string& value)
{
    return ClipDescriptor(sampleSummary(ContentKind::date, "on " + value, Facet{FacetKind::date, value}), std::nullopt,
                          std::optional<ClipAnalysis>());
}

class DatedCardTest : public ::testing::Test {
protected:
    DatedCardTest() { environment.set("TZ", "Europe/Istanbul"); }

    std::vector<std::string> drawnTexts(ui::View view)
    {
        return testing::textsOf(testing::PreviewTree(std::move(view), {1000, 1000}, english).displayList());
    }

    testing::ScopedEnvironment environment;
};

TEST_F(DatedCardTest, ThreeFormsAndTheFallbacks)
{
    EXPECT_EQ(drawnTexts(DateCard{dateClip("2024-05-06"), testing::regularCard}), (std::vector<std::string>{"May", "6", "Monday", "today"}))
        << "the leaf";
    EXPECT_EQ(drawnTexts(DateCard{dateClip("2024-05-06"), testing::compactCard}), (std::vector<std::string>{"Mon, May 6", "today"}))
        << "the compact line";
    for (const CardMetrics& metrics : {testing::regularCard, testing::compactCard}) {
        const std::vector<std::string> timed = drawnTexts(DateCard{dateClip("2024-05-06T14:30"), metrics});
        ASSERT_EQ(timed.size(), 3U);
        EXPECT_EQ(timed[0].substr(0, 4), "2:30") << "the time wins over the leaf and the compact line";
        EXPECT_EQ(timed[1], "Mon, May 6");
    }
    for (const std::string other : {"06/05/2024", "2024-5-6"})
        EXPECT_EQ(drawnTexts(DateCard{dateClip(other), testing::regularCard}), (std::vector<std::string>{"on " + other})) << other;
    const ClipDescriptor noFacet(sampleSummary(ContentKind::date, "2024-05-06"), std::nullopt, std::optional<ClipAnalysis>());
    EXPECT_EQ(drawnTexts(DateCard{noFacet, testing::regularCard}), (std::vector<std::string>{"2024-05-06"}));
}

TEST_F(DatedCardTest, NamedDaysCountCalendarDays)
{
    const struct {
        std::string date;
        std::string relative;
    } cases[] = {
        {"2024-05-06T00:01", "today"}, {"2024-05-05T23:59", "yesterday"}, {"2024-05-07T00:00", "tomorrow"},
        {"2024-05-08", "in 2 days"},   {"2024-03-06", "2 months ago"},    {"2023-05-06", "1 year ago"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(drawnTexts(DateCard{dateClip(test.date), testing::compactCard}).back(), test.relative) << test.date;
}

TEST_F(DatedCardTest, TheLeafKeepsItsBandAndShrinksTheWeekday)
{
    const Timestamp monday = DateCard::dateFacts(dateClip("2024-05-06"), Locale("en_US"))->date;
    const ui::DisplayList large =
        testing::PreviewTree(ui::View(CalendarLeaf{monday, {120, 160}}).fixedSize(), {1000, 1000}, english).displayList();
    const std::vector<const ui::FillItem*> fills = large.all<ui::FillItem>();
    ASSERT_EQ(fills.size(), 2U);
    EXPECT_EQ(fills[0]->path.bounds(), (ui::Rect{{0, 0}, {120, 22}})) << "the band";
    EXPECT_EQ(fills[1]->path.bounds(), (ui::Rect{{0, 22}, {120, 138}})) << "the day takes the rest";
    ui::Path outline;
    outline.addRoundedRect({{0, 0}, {120, 160}}, 10);
    EXPECT_EQ(large.all<ui::ClipItem>().front()->path, outline);

    const Timestamp wednesday{monday.milliseconds + 2 * 24 * testing::hour};
    const auto weekdaySize = [&](double width) {
        const ui::DisplayList list =
            testing::PreviewTree(ui::View(CalendarLeaf{wednesday, {width, 104}}).fixedSize(), {1000, 1000}, english).displayList();
        return list.all<ui::TextItem>().back()->font.size;
    };
    EXPECT_EQ(weekdaySize(96), 11) << "\"Wednesday\" fits";
    EXPECT_NEAR(weekdaySize(30), 11 * 0.8, 1e-9) << "shrinks no further than 0.8, then is cut";
}

JWTClaims claimsOf(std::optional<std::string> algorithm, std::optional<std::string> subject, std::optional<Timestamp> expiry)
{
    const previews::JSONNode empty = previews::JSONNode::object({});
    return JWTClaims{empty, empty, std::move(algorithm), std::move(subject), "never shown", expiry};
}

ClipDescriptor tokenClip(std::optional<JWTClaims> claims)
{
    ClipAnalysis analysis;
    analysis.jwt = std::move(claims);
    return ClipDescriptor(sampleSummary(ContentKind::text, "eyJ.eyJ.sig", Facet{FacetKind::jwt, ""}), std::nullopt,
                          std::optional(analysis));
}

TEST_F(DatedCardTest, TokenClaimLines)
{
    EXPECT_EQ(drawnTexts(JWTCard{tokenClip(claimsOf(std::nullopt, "0123456789abcdef", std::nullopt)), testing::regularCard}),
              (std::vector<std::string>{"sub: \"0123456789abcdef\""}));
    EXPECT_EQ(drawnTexts(JWTCard{tokenClip(claimsOf(std::nullopt, "0123456789abcdefg", std::nullopt)), testing::regularCard}),
              (std::vector<std::string>{"sub: \"0123456789abcdef\u2026\""}));
    // 2024-05-06T23:30Z, already the 7th in Istanbul.
    EXPECT_EQ(JWTCard::expiryDateText(Timestamp{1'715'038'200'000}), "2024-05-06");
    EXPECT_EQ(JWTCard::expiryDateText(Timestamp{-1}), "1969-12-31");

    EXPECT_EQ(drawnTexts(JWTCard{tokenClip(claimsOf("HS256", std::nullopt, std::nullopt)), testing::regularCard}),
              (std::vector<std::string>{"alg: \"HS256\""}))
        << "no capsule, no issuer";
    EXPECT_EQ(drawnTexts(JWTCard{tokenClip(claimsOf(std::nullopt, "", std::nullopt)), testing::compactCard}),
              (std::vector<std::string>{"sub: \"\""}));
    EXPECT_EQ(drawnTexts(JWTCard{tokenClip(std::nullopt), testing::regularCard}), (std::vector<std::string>{"eyJ.eyJ.sig"}))
        << "no claims: the code card";
}

TEST_F(DatedCardTest, TheCapsuleSaysExpiredStrictlyBeforeNow)
{
    const auto capsule = [&](std::int64_t fromNow) {
        testing::PreviewTree tree(
            JWTCard{tokenClip(claimsOf(std::nullopt, std::nullopt, Timestamp{sampleNow.milliseconds + fromNow})), testing::regularCard},
            {1000, 1000}, english);
        const ui::DisplayList list = tree.displayList();
        std::vector<std::string> texts = testing::textsOf(list);
        if (!list.all<ui::SymbolItem>().empty())
            texts.push_back(list.all<ui::SymbolItem>().front()->name);
        return texts;
    };
    EXPECT_EQ(capsule(0), (std::vector<std::string>{"exp: \"2024-05-06\"", "Expires in 0 seconds"}));
    EXPECT_EQ(capsule(2 * testing::hour), (std::vector<std::string>{"exp: \"2024-05-06\"", "Expires in 2 hours"}));
    EXPECT_EQ(capsule(-1000), (std::vector<std::string>{"exp: \"2024-05-06\"", "Expired", "exclamationmark.triangle.fill"}));

    const ui::LayoutDump dump = testing::PreviewTree(ui::View(ExpiryCapsule{true, ""}).testTag("capsule"), {1000, 1000}, english).dump();
    EXPECT_EQ(dump.find("capsule").frame.height(), 18);
}

} // namespace
} // namespace tavlo
