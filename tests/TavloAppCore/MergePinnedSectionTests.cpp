// The pinned block of the history list: where it stands, what it replaces, and its range.
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/MergePinnedSection.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Range = MergedHistory::Range;

// The text depends on the number alone, so a clip built for the warm list equals one built for the
// pinned list. Tests that need to tell the two apart change a field themselves.
std::vector<ClipSummary> clips(std::initializer_list<std::uint32_t> numbers)
{
    std::vector<ClipSummary> summaries;
    for (const std::uint32_t number : numbers)
        summaries.push_back(testing::summary(number, "warm " + std::to_string(number)));
    return summaries;
}

// Warm clips whose id is also pinned are taken out of their old place, and the pinned list goes in
// as one block in its own order. Ranges are half-open: at the bottom, 1, 2 and 4 remain, so the
// block 3, 16 is the range 3 to 5.
TEST(MergePinnedSectionTest, ThePinnedBlockStandsAtTheTopOrBottomWithoutDuplicates)
{
    // A, B, C, D warm; C and P pinned.
    const std::vector<ClipSummary> warm = clips({1, 2, 3, 4});
    // Clip 3 is in both lists and must move; 16 is only pinned and must be added.
    const std::vector<ClipSummary> pinned = clips({3, 16});
    // Reversed against the warm list, so the result shows whose order is kept.
    const std::vector<ClipSummary> allPinned = clips({4, 3, 2, 1});
    struct Case {
        const char* name;
        std::vector<ClipSummary> warm;
        std::vector<ClipSummary> pinned;
        PinnedHistorySection placement;
        std::vector<ClipID> items;
        // Has no value when there is no block, which is different from an empty range.
        std::optional<Range> range;
    };
    const std::vector<Case> cases{
        {"off", warm, pinned, PinnedHistorySection::off, testing::idsOf(warm), std::nullopt},
        {"top without pinned clips", warm, {}, PinnedHistorySection::top, testing::idsOf(warm), std::nullopt},
        {"bottom without pinned clips", warm, {}, PinnedHistorySection::bottom, testing::idsOf(warm), std::nullopt},
        {"top", warm, pinned, PinnedHistorySection::top, testing::idsOf(clips({3, 16, 1, 2, 4})), Range{0, 2}},
        {"bottom", warm, pinned, PinnedHistorySection::bottom, testing::idsOf(clips({1, 2, 4, 3, 16})), Range{3, 5}},
        {"top of an empty list", {}, clips({16, 17}), PinnedHistorySection::top, testing::idsOf(clips({16, 17})), Range{0, 2}},
        {"bottom of an empty list", {}, clips({16, 17}), PinnedHistorySection::bottom, testing::idsOf(clips({16, 17})), Range{0, 2}},
        {"every warm clip pinned, bottom", warm, allPinned, PinnedHistorySection::bottom, testing::idsOf(allPinned), Range{0, 4}},
        {"a clip pinned twice", warm, clips({16, 16}), PinnedHistorySection::top, testing::idsOf(clips({16, 16, 1, 2, 3, 4})), Range{0, 2}},
        {"a warm clip twice", clips({1, 2, 1}), clips({16}), PinnedHistorySection::bottom, testing::idsOf(clips({1, 2, 1, 16})),
         Range{3, 4}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const MergedHistory merged = mergePinnedSection(each.warm, each.pinned, each.placement);
        // Duplicates are removed only between the lists: 16 pinned twice stays twice, and so does
        // a warm clip 1 that is not pinned.
        EXPECT_EQ(testing::idsOf(merged.items), each.items);
        EXPECT_EQ(merged.pinnedRange, each.range);
    }
}

TEST(MergePinnedSectionTest, AClipInBothListsShowsThePinnedSummary)
{
    std::vector<ClipSummary> pinned = clips({2});
    pinned[0].title = "renamed when pinned";
    pinned[0].isPinned = true;
    std::vector<ClipSummary> warm = clips({1, 2});
    // Now each copy has something the other lacks, so comparing whole summaries shows that the
    // pinned one is taken as it is, not mixed with the warm one.
    warm[1].lastUsedAt = Timestamp(99);

    const MergedHistory merged = mergePinnedSection(warm, pinned, PinnedHistorySection::top);
    ASSERT_EQ(merged.items.size(), 2u);
    EXPECT_EQ(merged.items[0], pinned[0]);
    EXPECT_EQ(merged.items[1], warm[0]);

    // The block is made from the pinned list alone; a warm clip that is merely flagged keeps its
    // place.
    warm[0].isPinned = true;
    EXPECT_EQ(mergePinnedSection(warm, {}, PinnedHistorySection::top).items, warm) << "the flag alone makes no block";
}

} // namespace
} // namespace tavlo
