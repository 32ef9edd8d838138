// Pinboards and their coded form, pinboard orders and snippets.
#include "JSONTesting.h"

#include "TavloDomain/Pinboard.h"
#include "TavloDomain/Snippet.h"

#include <string>

namespace tavlo {
namespace {

using testing::decoded;
using testing::decodingError;
using testing::expectDecodingFailures;
using testing::expectGoldenRoundTrip;
using Kind = JSONDecodingError::Kind;

const PinboardID sampleID(testing::sampleUUID);

// Colour, symbol and rule are all absent here, so tests can use this both as the plain case and as
// a base to change. Each call builds a new object, and altering one does not affect another.
Pinboard manualPinboard()
{
    return Pinboard{sampleID, "Work", std::nullopt, std::nullopt, 2.5, std::nullopt, PinboardSort::manual};
}

TEST(Pinboard, HasItsGoldenJSON)
{
    // The three absent optionals leave no member behind, not even a null.
    expectGoldenRoundTrip(manualPinboard(),
                          R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"Work","sortOrder":2.5,"sort":"manual"})");

    // The sort order is a floating-point number, yet the golden text holds the integer -1. The
    // comparison still succeeds because nlohmann::json compares numbers by value across its number
    // types.
    Pinboard smart{sampleID, "Images", "accent.blue", "photo", -1, SmartRule::kind(ContentKind::image), PinboardSort::lastPasted};
    expectGoldenRoundTrip(smart,
                          R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"Images",)"
                          R"("colorToken":"accent.blue","symbolName":"photo","sortOrder":-1,)"
                          R"("rule":{"kind":{"_0":"image"}},"sort":"lastPasted"})");
}

TEST(Pinboard, ANullRuleReadsAsAManualPinboard)
{
    // For an optional member, null means the same as leaving it out, and the unknown "owner" is
    // ignored. The text would not be written back in this form, so it is only decoded.
    auto pinboard = decoded<Pinboard>(R"({"id":{"uuid":"017f22e2-79b0-7cc3-98c4-dc0c0c07398f"},"name":"Work",)"
                                      R"("sortOrder":2.5,"sort":"manual","rule":null,"colorToken":null,"owner":"x"})");
    EXPECT_EQ(pinboard, manualPinboard());
}

TEST(Pinboard, RejectsMissingOrUnknownMembers)
{
    // The required sort has no default when it is missing, and its text has to match in case. Null
    // is refused for the name, which is not optional. An empty rule object differs from a null
    // rule: it counts as a rule that names no case, hence typeMismatch.
    expectDecodingFailures<Pinboard>({
        {R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"W","sortOrder":0})", Kind::keyNotFound},
        {R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"W","sortOrder":0,"sort":"Manual"})", Kind::dataCorrupted},
        {R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":null,"sortOrder":0,"sort":"manual"})", Kind::valueNotFound},
        {R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"W","sortOrder":0,"sort":"manual","rule":{}})",
         Kind::typeMismatch},
    });
    // The path leads through the rule and its case down to the value, so the error points at
    // "video" itself and not at the pinboard as a whole.
    EXPECT_EQ(decodingError<Pinboard>(R"({"id":{"uuid":"017F22E2-79B0-7CC3-98C4-DC0C0C07398F"},"name":"W",)"
                                      R"("sortOrder":0,"sort":"manual","rule":{"kind":{"_0":"video"}}})")
                  ->codingPath(),
              "rule.kind._0");
}

TEST(Pinboard, ARuleMakesADifferentPinboard)
{
    // The two pinboards differ in nothing but the rule, so this fails if equality leaves that
    // field out.
    Pinboard smart = manualPinboard();
    smart.rule = SmartRule::pinned();
    EXPECT_NE(smart, manualPinboard());
}

TEST(PinboardSort, MenusListTheFiveOrdersInDeclarationOrder)
{
    // Being constexpr, this also requires that the list can be built at compile time. Comparing
    // whole vectors then checks the number of orders as well as their sequence.
    constexpr auto sorts = allCases<PinboardSort>();
    const std::vector<PinboardSort> expected{PinboardSort::manual, PinboardSort::dateAdded, PinboardSort::lastCopied,
                                             PinboardSort::lastPasted, PinboardSort::mostPasted};
    EXPECT_EQ(std::vector<PinboardSort>(sorts.begin(), sorts.end()), expected);
    expectGoldenRoundTrip(PinboardSort::dateAdded, R"("dateAdded")");
}

TEST(Snippet, IsRichWhenItCarriesRichTextEvenAnEmptyOne)
{
    Snippet snippet{
        SnippetID(UUID::random()), "Greeting", "Hello", std::nullopt, std::nullopt, 0, Timestamp(1), std::nullopt, {}, {}, std::nullopt};
    EXPECT_FALSE(snippet.isRich());
    // An empty vector is present but holds no bytes, so isRich has to ask whether rich text exists
    // and not whether it has any content.
    snippet.richText = std::vector<std::uint8_t>{};
    EXPECT_TRUE(snippet.isRich());
}

} // namespace
} // namespace tavlo
