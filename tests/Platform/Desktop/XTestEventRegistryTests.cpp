// Telling our own posted strokes from the user's: claims once, oldest first, and never after the
// note has expired.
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

TEST(XTestEventRegistryTest, AnUnclaimedNoteExpiresSoTheUsersLaterStrokeIsNotTakenForOurs)
{
    VirtualClock clock;
    XTestEventRegistry registry(clock);
    registry.notePosted(v, true);  // reached a window without passing a watcher
    clock.advance(XTestEventRegistry::noteLifetime);
    registry.notePosted(v, true);
    EXPECT_TRUE(registry.claim(v, true)) << "a note is good for its whole lifetime";
    EXPECT_TRUE(registry.claim(v, true));

    registry.notePosted(v, true);
    clock.advance(Duration::seconds(1));
    EXPECT_FALSE(registry.claim(v, true)) << "the user's press a second after our post";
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
