// Telling our own posted strokes from the user's: claims once, oldest first, and never once the
// note has outlived the poster's round trip by more than the grace.
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/XTestEventRegistry.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::uint8_t vKeycode = 55;
constexpr std::uint8_t controlKeycode = 37;

TEST(XTestEventRegistryTest, EachNoteIsClaimedOnceByKeyAndDirection)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(vKeycode, true);
    registry.notePosted(vKeycode, false);
    EXPECT_FALSE(registry.claim(controlKeycode, true));
    EXPECT_TRUE(registry.claim(vKeycode, true));
    EXPECT_FALSE(registry.claim(vKeycode, true)) << "one note, one claim";
    EXPECT_TRUE(registry.claim(vKeycode, false));
    EXPECT_FALSE(registry.claim(vKeycode, false));
}

TEST(XTestEventRegistryTest, AnUnclaimedNoteExpiresAfterItsRoundTripSoTheUsersLaterStrokeIsNotTakenForOurs)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(vKeycode, true);
    clock.advance(Duration::seconds(2));
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "a stroke still in its poster's round trip is good however long it takes";

    registry.notePosted(vKeycode, true); // reached a window without passing a watcher
    registry.settlePosted();
    clock.advance(XTestEventRegistry::graceAfterRoundTrip);
    registry.notePosted(vKeycode, true);
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "good for the whole grace";
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "and the newer one in flight";

    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    clock.advance(XTestEventRegistry::graceAfterRoundTrip + Duration::milliseconds(1));
    EXPECT_FALSE(registry.claim(vKeycode, true)) << "the user's press after the grace";
}

TEST(XTestEventRegistryTest, KeepsOnlyTheNewestNotes)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(controlKeycode, true);
    for (std::size_t index = 0; index < XTestEventRegistry::capacity; ++index)
        registry.notePosted(vKeycode, true);
    EXPECT_FALSE(registry.claim(controlKeycode, true));
}

} // namespace
} // namespace tavlo
