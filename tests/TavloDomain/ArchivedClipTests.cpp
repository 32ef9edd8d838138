// Equality and hashing of archived clips, whose pinboard map has no order.
#include "TavloDomain/ArchivedClip.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

UUID uuid(std::uint8_t last)
{
    UUID::Bytes bytes{};
    bytes[15] = last;
    return UUID(bytes);
}

ArchivedClip archivedClip()
{
    return ArchivedClip{
        .id = ClipID(uuid(1)),
        .kind = ContentKind::text,
        .title = std::nullopt,
        .note = "note",
        .items = {PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {'a'}}}}},
        .fileURLs = {},
        .provenance = Provenance{.capturedAt = Timestamp(10)},
        .facets = {},
        .sensitivity = Sensitivity::none,
        .contentHash = Digest::sha256(std::string_view("a")),
        .textHash = Digest::sha256(std::string_view("a")),
        .createdAt = Timestamp(10),
        .lastUsedAt = Timestamp(20),
        .copyCount = 2,
        .pasteCount = 1,
        .isPinned = false,
        .pinOrder = std::nullopt,
        .expiresAt = std::nullopt,
        .recognizedText = std::nullopt,
        .tags = {TagID(uuid(2)), TagID(uuid(3))},
        .pinboards = {},
        .history = {ClipEvent{ClipEvent::Kind::copied, Timestamp(10)}},
    };
}

TEST(ArchivedClip, PinboardsCompareAndHashAsAMap)
{
    ArchivedClip first = archivedClip();
    ArchivedClip second = archivedClip();
    // Enough entries that the two filling orders are unlikely to iterate alike.
    for (std::uint8_t index = 0; index < 40; ++index)
        first.pinboards.emplace(PinboardID(uuid(100 + index)), index * 0.5);
    for (std::uint8_t index = 40; index-- > 0;)
        second.pinboards.emplace(PinboardID(uuid(100 + index)), index * 0.5);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<ArchivedClip>{}(first), std::hash<ArchivedClip>{}(second));

    second.pinboards[PinboardID(uuid(100))] = 0.25;
    EXPECT_NE(first, second);
}

TEST(ArchivedClip, ListOrderAndAbsentValuesCount)
{
    ArchivedClip reordered = archivedClip();
    std::swap(reordered.tags[0], reordered.tags[1]);
    EXPECT_NE(reordered, archivedClip());

    ArchivedClip pinnedFirst = archivedClip();
    pinnedFirst.pinOrder = 0.0;
    EXPECT_NE(pinnedFirst, archivedClip());
    EXPECT_NE(std::hash<ArchivedClip>{}(pinnedFirst), std::hash<ArchivedClip>{}(archivedClip()));
}

} // namespace
} // namespace tavlo
