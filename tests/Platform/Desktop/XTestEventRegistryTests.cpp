// Telling our own posted strokes from the user's: a note is claimed once, oldest first, and kept
// exactly while its stroke may still come back to a watcher, whatever time passes.
#include "Platform/Desktop/XTestEventRegistry.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

constexpr std::uint8_t vKeycode = 55;
constexpr std::uint8_t controlKeycode = 37;

TEST(XTestEventRegistryTest, EachNoteIsClaimedOnceByKeyAndDirection)
{
    XTestEventRegistry registry;
    registry.notePosted(vKeycode, true);
    registry.notePosted(vKeycode, false);
    EXPECT_FALSE(registry.claim(controlKeycode, true));
    EXPECT_TRUE(registry.claim(vKeycode, true));
    EXPECT_FALSE(registry.claim(vKeycode, true)) << "one note, one claim";
    EXPECT_TRUE(registry.claim(vKeycode, false));
    EXPECT_FALSE(registry.claim(vKeycode, false));
}

// With nobody watching, a stroke the server has handled reached its window; a watcher that comes
// later grabbed its keys after that, so only the strokes still in flight can be its.
TEST(XTestEventRegistryTest, ASettledNoteNobodyWatchesIsGoneAndAWatcherClaimsOnlyWhatWasInFlight)
{
    XTestEventRegistry registry;
    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    EXPECT_FALSE(registry.claim(vKeycode, true)) << "the user's press after our stroke reached its window";

    registry.notePosted(vKeycode, true);
    const XTestEventRegistry::Watch watch = registry.watch([] {});
    registry.settlePosted();
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "in flight when the watch began";
}

// Reading events late, as a loaded machine does, never ends a note: only every watcher's cover of
// its settlement does, and a stroke still in flight is covered by none.
TEST(XTestEventRegistryTest, ANoteLastsUntilEveryWatcherHasCoveredItsSettlement)
{
    XTestEventRegistry registry;
    const XTestEventRegistry::Watch first = registry.watch([] {});
    const XTestEventRegistry::Watch second = registry.watch([] {});

    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    const XTestEventRegistry::Settlement settled = registry.lastSettlement();
    registry.notePosted(vKeycode, true); // still in flight
    registry.covered(first, settled);
    registry.covered(second, settled);
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "the stroke in flight";
    EXPECT_FALSE(registry.claim(vKeycode, true)) << "the covered one went elsewhere";

    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    registry.covered(first, registry.lastSettlement());
    EXPECT_TRUE(registry.claim(vKeycode, true)) << "one watcher has not read its events yet";

    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    registry.covered(first, registry.lastSettlement());
    registry.covered(second, registry.lastSettlement());
    EXPECT_FALSE(registry.claim(vKeycode, true));
}

TEST(XTestEventRegistryTest, WatchersAreWokenAtEachSettlementAndNeverOnceTheirWatchHasEnded)
{
    XTestEventRegistry registry;
    int wakes = 0;
    {
        const XTestEventRegistry::Watch watch = registry.watch([&] { ++wakes; });
        registry.settlePosted();
        EXPECT_EQ(wakes, 0) << "nothing was in flight";
        registry.notePosted(vKeycode, true);
        registry.notePosted(vKeycode, false);
        registry.settlePosted();
        EXPECT_EQ(wakes, 1);
    }
    registry.notePosted(vKeycode, true);
    registry.settlePosted();
    EXPECT_EQ(wakes, 1);
}

TEST(XTestEventRegistryTest, KeepsOnlyTheNewestNotes)
{
    XTestEventRegistry registry;
    registry.notePosted(controlKeycode, true);
    for (std::size_t index = 0; index < XTestEventRegistry::capacity; ++index)
        registry.notePosted(vKeycode, true);
    EXPECT_FALSE(registry.claim(controlKeycode, true));
}

} // namespace
} // namespace tavlo
