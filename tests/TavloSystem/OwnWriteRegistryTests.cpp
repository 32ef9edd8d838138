#include "TavloSystem/OwnWriteRegistry.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

ClipID clip(std::uint8_t byte)
{
    UUID::Bytes bytes{};
    bytes.fill(byte);
    return ClipID(UUID(bytes));
}

TEST(OwnWriteRegistryTest, RecognisesEachRecordedChangeOnce)
{
    OwnWriteRegistry registry;
    registry.record(7, clip(1));
    registry.record(8);

    EXPECT_EQ(registry.matches(7), OwnWrite{clip(1)});
    EXPECT_EQ(registry.matches(8), OwnWrite{}) << "a write without a clip is still recognised";
    EXPECT_EQ(registry.matches(7), std::nullopt);
    EXPECT_EQ(registry.matches(8), std::nullopt);
    EXPECT_EQ(registry.matches(9), std::nullopt);
}

TEST(OwnWriteRegistryTest, RecordingACountAgainKeepsOnlyTheLatestClip)
{
    OwnWriteRegistry registry;
    registry.record(5, clip(1));
    registry.record(5, clip(2));

    EXPECT_EQ(registry.matches(5), OwnWrite{clip(2)});
    EXPECT_EQ(registry.matches(5), std::nullopt);
}

TEST(OwnWriteRegistryTest, KeepsTheLatestSixtyFourWrites)
{
    OwnWriteRegistry registry;
    for (std::int64_t count = 1; count <= 65; ++count)
        registry.record(count);

    EXPECT_EQ(registry.matches(1), std::nullopt);
    for (std::int64_t count = 2; count <= 65; ++count)
        EXPECT_TRUE(registry.matches(count).has_value()) << count;
}

} // namespace
} // namespace tavlo
