// The masked and one-time-code cards with the fixed-advance measurer: what a masked card tells on
// compact and regular cards, the masked ending, the countdown counted in doubles, grouped codes
// and the code shrinking to 0.6 before it is cut.
#include "TavloPreviews/CardTesting.h"

#include "TavloPreviews/MaskedCard.h"
#include "TavloPreviews/OneTimeCodeCard.h"

#include "TavloDesign/TavloFont.h"
#include "TavloDomain/SecretDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::cardEnvironment;
using testing::metricsOf;
using testing::sampleSummary;

// Each clip carries the same 16 digits as its content, whatever secret is described, so a card
// that drew the content would show it in the list of texts compared below.
ClipDescriptor secretClip(std::optional<Facet> facet, Sensitivity sensitivity = Sensitivity::sensitive)
{
    return ClipDescriptor(sampleSummary(ContentKind::text, "4242 4242 4242 4242", std::move(facet), sensitivity), std::nullopt,
                          std::optional<ClipAnalysis>());
}

// Goes through `SecretDescription::facet()`, so the card has to read the kind and detail back from
// the facet, as it would for a clip.
Facet secretFacet(SecretDescription::Kind kind, std::optional<std::string> detail)
{
    return SecretDescription{kind, std::move(detail)}.facet();
}

TEST(MaskedCard, TellsTheKindOfSecretAndHowToRevealIt)
{
    // The detail is treated by kind: a card number's ending appears in the title and on a masked
    // line, while an API key's detail stays in the title and gets no masked line. Without a detail
    // the card number falls back to a general title.
    const struct {
        std::string name;
        ClipDescriptor descriptor;
        ClipCardDensity density;
        std::vector<std::string> texts;
    } cases[] = {
        {"a card number",
         secretClip(secretFacet(SecretDescription::Kind::creditCard, "4242")),
         ClipCardDensity::comfortable,
         {"Card ending 4242", "\u2022\u2022\u2022\u2022 4242", "Hold Alt to reveal"}},
        {"compact: the title alone",
         secretClip(secretFacet(SecretDescription::Kind::creditCard, "4242")),
         ClipCardDensity::compact,
         {"Card ending 4242"}},
        {"a card number without its ending",
         secretClip(secretFacet(SecretDescription::Kind::creditCard, std::nullopt)),
         ClipCardDensity::comfortable,
         {"Card number", "Hold Alt to reveal"}},
        {"another kind keeps its detail in the title",
         secretClip(secretFacet(SecretDescription::Kind::apiKey, "Stripe")),
         ClipCardDensity::comfortable,
         {"API key \u00b7 Stripe", "Hold Alt to reveal"}},
        {"no secret known", secretClip(std::nullopt), ClipCardDensity::comfortable, {"Sensitive clip", "Hold Alt to reveal"}},
        {"concealed by an application",
         secretClip(std::nullopt, Sensitivity::concealed),
         ClipCardDensity::comfortable,
         {"Concealed by Firefox", "Hold Alt to reveal"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const ui::LayoutDump dump =
            ui::layOut(MaskedCard{test.descriptor, metricsOf(test.density)}, {400, 400}, cardEnvironment(test.density));
        // Compares the complete list in order, so an extra text fails as well as a missing one.
        EXPECT_EQ(testing::textsOf(dump), test.texts);
        // The lock does not follow the text scale: 22 points, 14 on compact cards.
        const double lock = test.density == ClipCardDensity::compact ? 14 : 22;
        // With this measurer a symbol is 1.2 times its size high: 22 gives 26.4 and 14 gives 16.8.
        // The lock is taken to be the card's first symbol.
        EXPECT_NEAR(testing::nodesOf(dump, "Symbol").front()->frame.height(), lock * 1.2, 1e-9);
    }
    EXPECT_EQ(MaskedCard::maskedEnding(SecretDescription{SecretDescription::Kind::iban, "0189"}), "\u2022\u2022\u2022\u2022 0189");
    // An empty detail counts as none; otherwise the line would show four dots with nothing after
    // them.
    EXPECT_EQ(MaskedCard::maskedEnding(SecretDescription{SecretDescription::Kind::iban, ""}), std::nullopt);
    // Only an ending may be shown: the detail of a password is not one, so it gives no masked line
    // even when four digits are there.
    EXPECT_EQ(MaskedCard::maskedEnding(SecretDescription{SecretDescription::Kind::password, "1234"}), std::nullopt);
    EXPECT_EQ(MaskedCard::maskedEnding(std::nullopt), std::nullopt);
}

TEST(OneTimeCodeCard, CountsDownInDoubles)
{
    const Locale english("en_US");
    // Rounds instead of cutting, since a product such as 29.8 * 1000 may come out just under the
    // whole number and lose a millisecond.
    const auto at = [](double seconds) { return Timestamp(static_cast<std::int64_t>(std::llround(seconds * 1000))); };
    const auto summaryOf = [](Timestamp created, std::optional<Timestamp> expires) {
        ClipSummary summary = sampleSummary(ContentKind::text, "482913", std::nullopt, Sensitivity::oneTimeCode);
        summary.createdAt = created;
        summary.expiresAt = expires;
        return summary;
    };
    // The share is the time left, at least 0, divided by the lifetime, which counts as at least
    // one second. The text rounds up to whole seconds, so a code still valid does not read 0:00.
    // Created at 10, expiring at 10.5 and seen at 8, a code has 2.5 seconds left: the share is 2.5
    // / 1 = 2.5, not held to 1, and the text 0:03.
    const struct {
        std::string name;
        ClipSummary summary;
        Timestamp now;
        double share;
        std::string text;
    } cases[] = {
        {"at expiry the ring is empty", summaryOf(at(0), at(30)), at(30), 0, "0:00"},
        {"after it too", summaryOf(at(0), at(30)), at(95), 0, "0:00"},
        {"0.2 seconds left read as one", summaryOf(at(0), at(30)), at(29.8), 0.2 / 30, "0:01"},
        {"minutes without a leading zero", summaryOf(at(0), at(600)), at(0), 1, "10:00"},
        {"a lifetime under a second divides by one: full", summaryOf(at(10), at(10.5)), at(8), 2.5, "0:03"},
        {"an expiry before the creation too", summaryOf(at(10), at(9)), at(8.6), 0.4, "0:01"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto countdown = OneTimeCodeCard::countdown(test.summary, test.now, english);
        ASSERT_TRUE(countdown);
        EXPECT_NEAR(countdown->share, test.share, 1e-9);
        EXPECT_EQ(countdown->text, test.text);
    }
    // A code without an expiry has no countdown, which differs from one that has run out and reads
    // 0:00.
    EXPECT_FALSE(OneTimeCodeCard::countdown(summaryOf(at(0), std::nullopt), at(0), english));
    // An imported record's times may lie anywhere in 64 bits: no overflow, a finite share.
    const auto extreme = OneTimeCodeCard::countdown(
        summaryOf(Timestamp(std::numeric_limits<std::int64_t>::min()), Timestamp(std::numeric_limits<std::int64_t>::max())), at(0),
        english);
    ASSERT_TRUE(extreme);
    // The time left is about 2^63 milliseconds and the lifetime about 2^64, hence one half. The
    // lifetime does not fit a signed 64-bit integer, so both differences must be taken after the
    // conversion to double.
    EXPECT_NEAR(extreme->share, 0.5, 1e-9);
    EXPECT_FALSE(extreme->text.empty());
}

TEST(OneTimeCodeCard, ShowsTheGroupedCodeShrinkingBeforeItIsCut)
{
    // The expiry is optional because a card without one shows the code alone, which keeps the
    // lists of texts below to a single entry.
    const auto codeCard = [](std::string code, std::optional<Timestamp> expires = std::nullopt) {
        ClipSummary summary = sampleSummary(ContentKind::text, std::move(code), std::nullopt, Sensitivity::oneTimeCode);
        summary.expiresAt = expires;
        return OneTimeCodeCard{ClipDescriptor(summary, std::nullopt, std::optional<ClipAnalysis>()),
                               metricsOf(ClipCardDensity::comfortable)};
    };
    // White space in the code is dropped first, then codes of more than four characters are split
    // into threes from the left: `4829`, a tab and `1370` become 48291370 and show as 482 913 70.
    // Four characters stay together, so no single digit is left over.
    const struct {
        std::string code;
        std::string shown;
    } groupings[] = {{"4829", "4829"}, {"48291", "482 91"}, {"482 913", "482 913"}, {"4829\t1370", "482 913 70"}};
    for (const auto& test : groupings) {
        SCOPED_TRACE(test.code);
        EXPECT_EQ(testing::textsOf(ui::layOut(codeCard(test.code), {400, 400}, cardEnvironment())), (std::vector<std::string>{test.shown}));
    }
    // With an expiry, the ring and the time left against the fixed now.
    const ui::LayoutDump expiring =
        ui::layOut(codeCard("482913", Timestamp(testing::sampleNow.milliseconds + 65'000)), {400, 400}, cardEnvironment());
    // 65000 milliseconds are 65 seconds, one minute and five, and the seconds are padded to two
    // digits.
    EXPECT_EQ(testing::textsOf(expiring), (std::vector<std::string>{"482 913", "1:05"}));

    // 15 characters fit at about 0.72 of the size; 18 would need less than 0.6, so they are cut.
    const double full = TavloFont::otp.font(TavloTextScale::medium).size;
    // The gaps count towards the width: 12 digits in threes have 3 gaps, 15 characters, and 14
    // digits have 4 gaps, 18 characters. The advance is fixed, so 15 characters at 0.72 take the
    // room of about 10.8 at full size, and 10.8 / 18 is already at the limit of 0.6.
    for (const auto& [code, truncated] : {std::pair{std::string("123456789012"), false}, std::pair{std::string("12345678901234"), true}}) {
        SCOPED_TRACE(code);
        // The display list is kept in a variable because `item` refers to an entry of it.
        const ui::DisplayList list = ui::drawn(codeCard(code), {400, 400}, cardEnvironment());
        const ui::TextItem& item = *list.all<ui::TextItem>().front();
        // Both codes must shrink, but not below 0.6 of the full size; the small tolerance allows
        // for rounding in the scaled size.
        EXPECT_GE(item.font.size, 0.6 * full - 1e-3);
        EXPECT_LT(item.font.size, full);
        // The ellipsis may appear only on the longer code: one that fits by shrinking has to stay
        // whole, as a code cut short cannot be typed in.
        EXPECT_EQ(item.text.ends_with("\u2026"), truncated) << item.text;
    }
}

} // namespace
} // namespace tavlo
