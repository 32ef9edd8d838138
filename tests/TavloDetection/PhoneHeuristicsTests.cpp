// Whole texts that are one telephone number, and the shapes of dates, versions and addresses that
// are not.
#include "TavloDetection/PhoneHeuristics.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PhoneHeuristics, ReadsTheShapeOfOneNumber)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"+90 532 123 45 67", "+905321234567"},
        {"(650) 253-0000", "6502530000"},
        {"253-0000", std::nullopt},
        {"05321234567", "05321234567"},
        {"5321234567", std::nullopt},
        {"+905321234567", "+905321234567"},
        {"2024-03-15", std::nullopt},
        {"15.03.2024", std::nullopt},
        {"192.168.100.200", std::nullopt},
        {"212.444.0444", "2124440444"},
        {"TEL: 0532 123 45 67", "05321234567"},
        {"Telefon:0532 123 45 67", "05321234567"},
        {"tel:abc1234567", std::nullopt},
        {"0532  123 45 67", std::nullopt},
        {"(0532) (123) 4567", std::nullopt},
        {"0532 123 45 67 ext", std::nullopt},
        {" 0532 123 45 67", std::nullopt},
        {"123456", std::nullopt},
        {"+" + std::string(32, '1'), std::nullopt},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PhoneHeuristics::phoneNumber(text), number);
    }
}

} // namespace
} // namespace tavlo
