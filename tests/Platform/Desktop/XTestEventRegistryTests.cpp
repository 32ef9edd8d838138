// Telling our own posted strokes from the user's: claims once, oldest first, and never once the
// note has outlived the poster's round trip by more than the grace.
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/XTestEventRegistry.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::uint8_t v = 55;
constexpr std::uint8_t control = 37;

TEST(XTestEventRegistryTest, EachNoteIsClaimedOnceByKeyAndDirection)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(v, true);
    registry.notePosted(v, false);
    EXPECT_FALSE(registry.claim(control, true));
    EXPECT_TRUE(registry.claim(v, true));
    EXPECT_FALSE(registry.claim(v, true)) << "one note, one claim";
    EXPECT_TRUE(registry.claim(v, false));
    EXPECT_FALSE(registry.claim(v, false));
}

TEST(XTestEventRegistryTest, AnUnclaimedNoteExpiresAfterItsRoundTripSoTheUsersLaterStrokeIsNotTakenForOurs)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(v, true);
    clock.advance(Duration::seconds(2));
    EXPECT_TRUE(registry.claim(v, true)) << "a stroke still in its poster's round trip is good however long it takes";

    registry.notePosted(v, true);  // reached a window without passing a watcher
    registry.settlePosted();
    clock.advance(XTestEventRegistry::graceAfterRoundTrip);
    registry.notePosted(v, true);
    EXPECT_TRUE(registry.claim(v, true)) << "good for the whole grace";
    EXPECT_TRUE(registry.claim(v, true)) << "and the newer one in flight";

    registry.notePosted(v, true);
    registry.settlePosted();
    clock.advance(XTestEventRegistry::graceAfterRoundTrip + Duration::milliseconds(1));
    EXPECT_FALSE(registry.claim(v, true)) << "the user's press after the grace";
}

TEST(XTestEventRegistryTest, KeepsOnlyTheNewestNotes)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(control, true);
    for (std::size_t index = 0; index < XTestEventRegistry::capacity; ++index)
        registry.notePosted(v, true);
    EXPECT_FALSE(registry.claim(control, true));
}

} // namespace
} // namespace tavlo
