// UUIDs: text form, parsing, and the layout of time-ordered identifiers.
#include "TavloSupport/UUID.h"
#include "TavloSupport/UUIDv7.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tavlo {
namespace {

// Checks identifiers as text, as raw bytes and as sortable keys. Text is written in upper case and
// read in either, and parsing or raw bytes of the wrong form give no value. The time-ordered kind
// puts the milliseconds in its first six bytes, so comparing two identifiers compares their times
// first.
TEST(UUID, TextIsUpperCaseAndParsingAcceptsEitherCase)
{
    UUID::Bytes bytes = {0x01, 0x7F, 0x22, 0xE2, 0x79, 0xB0, 0x7C, 0xC3, 0x98, 0xC4, 0xDC, 0x0C, 0x0C, 0x07, 0x39, 0x8F};
    UUID uuid(bytes);
    EXPECT_EQ(uuid.uuidString(), "017F22E2-79B0-7CC3-98C4-DC0C0C07398F");
    EXPECT_EQ(UUID::parse("017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), uuid);
    EXPECT_EQ(UUID::parse("017F22E2-79b0-7CC3-98c4-DC0C0C07398F"), uuid);
    // Length alone cannot reject the last three: each has the proper 36 characters, but with a
    // hyphen missing, a digit that is not hexadecimal, or braces around it.
    for (const char* bad :
         {"", "017F22E2-79B0-7CC3-98C4-DC0C0C07398", "017F22E2-79B0-7CC3-98C4-DC0C0C07398F0", "017F22E279B0-7CC3-98C4-DC0C0C07398F0",
          "017F22E2-79B0-7CC3-98C4-DC0C0C07398G", "{017F22E2-79B0-7CC3-98C4-DC0C0C0739}"}) {
        EXPECT_FALSE(UUID::parse(bad)) << bad;
    }
}

TEST(UUID, RawBytesMustBeSixteen)
{
    std::vector<std::uint8_t> sixteen(16, 7);
    EXPECT_EQ(UUID::fromBytes(sixteen)->bytes()[15], 7);
    EXPECT_FALSE(UUID::fromBytes(std::vector<std::uint8_t>(15, 7)));
    EXPECT_FALSE(UUID::fromBytes(std::vector<std::uint8_t>(17, 7)));
}

TEST(UUID, RandomIdentifiersAreVersionFourAndDistinct)
{
    std::unordered_set<UUID> seen;
    for (int index = 0; index < 1000; ++index) {
        UUID uuid = UUID::random();
        // The version is the upper half of byte 6, and the variant is the top two bits of byte 8,
        // binary 10.
        EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
        EXPECT_EQ(uuid.bytes()[8] >> 6, 2);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UUIDv7, LeadingBytesAreTheLow48BitsOfTheMillisecondsBigEndian)
{
    struct Case {
        std::int64_t milliseconds;
        std::array<std::uint8_t, 6> expected;
    };
    // Times past 48 bits wrap, so 2^48 + 1 gives 1. Negative times become zero instead: the low 48
    // bits of -5 would otherwise be nearly all ones and sort last.
    const Case cases[] = {
        {0x017F22E279B0, {0x01, 0x7F, 0x22, 0xE2, 0x79, 0xB0}},
        {0, {0, 0, 0, 0, 0, 0}},
        {-5, {0, 0, 0, 0, 0, 0}},
        {(std::int64_t{1} << 48) + 1, {0, 0, 0, 0, 0, 1}},
        {(std::int64_t{1} << 48) - 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.milliseconds);
        UUID uuid = UUIDv7::make(Timestamp(testCase.milliseconds));
        EXPECT_TRUE(std::equal(testCase.expected.begin(), testCase.expected.end(), uuid.bytes().begin()));
    }
}

TEST(UUIDv7, CarriesVersionSevenVariantTenAndRandomBits)
{
    std::unordered_set<UUID> seen;
    for (int index = 0; index < 1000; ++index) {
        UUID uuid = UUIDv7::make(Timestamp(1'700'000'000'000));
        std::string text = uuid.uuidString();
        // Eight digits, a hyphen, four digits and a hyphen put the version digit at index 14.
        // Index 19 opens the fourth group, where leading bits 10 leave only 8, 9, A or B.
        EXPECT_EQ(text[14], '7') << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(UUIDv7, IdentifiersOfLaterMillisecondsSortLater)
{
    // From 255 to 256 the count carries into the next byte, 00 FF to 01 00, which sorts correctly
    // only with the high byte first. The random bits must not outweigh a step of one millisecond.
    for (std::int64_t milliseconds : {0ll, 1ll, 255ll, 256ll, 1'700'000'000'000ll}) {
        SCOPED_TRACE(milliseconds);
        EXPECT_LT(UUIDv7::make(Timestamp(milliseconds)), UUIDv7::make(Timestamp(milliseconds + 1)));
    }
}

} // namespace
} // namespace tavlo
