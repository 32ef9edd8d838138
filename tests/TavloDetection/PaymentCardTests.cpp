// Payment card numbers: a published test number of each issuer, the printed groupings, and the
// neighbours that keep decimals, order numbers and glued digits out.
#include "ReferenceMaterial.h"
#include "TavloDetection/PaymentCard.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::coveredTexts;

constexpr std::string_view visa = "4111111111111111";

TEST(PaymentCard, FindsAPublishedTestNumberOfEachIssuer)
{
    // One number per row of the issuer table, from the card networks' and payment processors'
    // published test numbers.
    const std::string_view numbers[] = {
        "2223003122003222", // Mastercard 2221 to 2720
        "378282246310005", // American Express 34, 37
        "3566002020360505", // JCB 3528 to 3589
        "30569309025904", // Diners Club 300 to 305
        "36227206271667", // Diners Club 36, 38, 39
        "4222222222222", // Visa, 13 digits
        "5555555555554444", // Mastercard 51 to 55
        "5641820000000005", // Maestro 50, 56 to 58
        "6011111111111117", // Discover 6011, 65
        "6445644564456445", // Discover 644 to 649
        "6759649826438453", // Maestro 63, 67
        "6205500000000000004", // UnionPay 62, 19 digits
    };
    for (const std::string_view number : numbers) {
        SCOPED_TRACE(number);
        const std::string text = "card " + std::string(number) + ".";
        EXPECT_EQ(coveredTexts(text, PaymentCard::find(text)), std::vector<std::string>{std::string(number)});
    }
}

TEST(PaymentCard, AcceptsOnlyPrintedGroupingsAndCleanEnds)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {std::string(visa), {std::string(visa)}},
        {"4111 1111 1111 1111", {"4111 1111 1111 1111"}},
        {"4111-1111-1111-1111", {"4111-1111-1111-1111"}},
        {"4111 1111-1111 1111", {}}, // mixed separators
        {"4111  1111 1111 1111", {}}, // two spaces
        {"41111 111 1111 1111", {}}, // not a printed grouping
        {"Paid with 4111111111111111.", {std::string(visa)}},
        {"4111111111111111.5", {}}, // a decimal
        {"4111111111111111,5", {}},
        {"4111111111111111a", {}},
        {"4111111111111111/", {}},
        {"3782 822463 10005", {"3782 822463 10005"}}, // 4-6-5
        {"3782 8224 6310 005", {"3782 8224 6310 005"}},
        {"37828 22463 10005", {}},
        {"3400 0000 0000 0009", {}}, // 34 allows 15 digits only, whatever the Luhn digit
        {"4111111111111112", {}}, // Luhn
        {"41111111111111111111", {}}, // 20 digits
        {"411111111111111111111111", {}},
        {"a4111111111111111", {}},
        {"14111111111111111", {}},
        {",4111111111111111", {}},
        {".4111111111111111", {}},
        {"/4111111111111111", {}},
        {"_4111111111111111", {}},
        {"-4111111111111111", {std::string(visa)}},
        {"+4111111111111111", {std::string(visa)}},
        {"4111111111111111, 5555 5555 5555 4444", {std::string(visa), "5555 5555 5555 4444"}},
        {"9111111111111111", {}}, // no issuer starts with 9
        {"2020-05-17 12:30:45 #1234567890123", {}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(coveredTexts(text, PaymentCard::find(text)), expected);
    }
}

TEST(PaymentCard, IssuerPrefixesDecideTheLengths)
{
    const std::pair<std::string, bool> cases[] = {
        {"2221000000000000", true},   {"2720000000000000", true},  {"2220999999999999", false},   {"2721000000000000", false},
        {"222100000000000", false},   {"340000000000000", true},   {"3400000000000000", false},   {"35280000000000000", true},
        {"3590000000000000", false},  {"30500000000000", true},    {"30600000000000", false},     {"3800000000000", false},
        {"4000000000000", true},      {"40000000000000", false},   {"4000000000000000000", true}, {"5100000000000000", true},
        {"51000000000000000", false}, {"5900000000000000", false}, {"5000000000000", true},       {"6500000000000000", true},
        {"650000000000000", false},   {"6600000000000000", false}, {"6300000000000", true},       {"6200000000000", false},
        {"1000000000000000", false},
    };
    for (const auto& [digits, accepted] : cases) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(PaymentCard::issuerAccepts(digits), accepted);
    }
}

} // namespace
} // namespace tavlo
