// The panel's loaded details: one clip's store or change tells that clip's observers and the
// whole's, never another clip's, and moves no other detail; once let go, only the most recent are
// kept, while observed and held ones stay.
#include "TavloPanelUI/LoadedDetails.h"

#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {
namespace {

// Stores small numbered details in a LoadedDetails and counts how often observers of one clip and
// of the whole are told. It then checks which details survive as subscriptions end and new details
// arrive. A detail counts as let go once nothing observes its entry, so the order of storing,
// observing and resetting decides what is kept.
ClipDetail detailOf(std::uint32_t number)
{
    return ClipDetail{.summary = summary(number, "clip " + std::to_string(number)), .pasteCount = 0};
}

TEST(LoadedDetailsTest, AClipsStoreOrChangeTellsItsOwnObserversAndTheWholeAndMovesNoOtherDetail)
{
    LoadedDetails details;
    std::map<std::string, int> told;
    const Subscription first = details.entry(clip(1)).observe([&] { ++told["1"]; });
    const Subscription second = details.entry(clip(2)).observe([&] { ++told["2"]; });
    const Subscription whole = details.observe([&] { ++told["whole"]; });

    details.store(clip(2), detailOf(2));
    const std::shared_ptr<const ClipDetail> held = details.find(clip(2));
    details.store(clip(1), detailOf(1));
    EXPECT_EQ(told, (std::map<std::string, int>{{"1", 1}, {"2", 1}, {"whole", 2}}));
    // Compares pointers, so even an equal copy put in its place would fail.
    EXPECT_EQ(details.find(clip(2)), held) << "storing clip 1 left clip 2's detail in place";

    // A change returns true only if a detail is loaded and the callback reports a change. The two
    // calls that return false tell nobody: below, clip 2 and the whole have each gone up by just
    // one.
    EXPECT_FALSE(details.change(clip(3), [](ClipDetail&) { return true; })) << "nothing loaded";
    EXPECT_FALSE(details.change(clip(2), [](ClipDetail&) { return false; })) << "nothing changed";
    EXPECT_TRUE(details.change(clip(2), [](ClipDetail& detail) {
        detail.note = "noted";
        return true;
    }));
    EXPECT_EQ(told, (std::map<std::string, int>{{"1", 1}, {"2", 2}, {"whole", 3}}));
    // The change puts a new detail in place of the old one, so a reader keeps what it had and has
    // to call find again to see the note.
    EXPECT_EQ(held->note, std::nullopt) << "a detail a reader holds does not change under it";
    EXPECT_EQ(details.find(clip(2))->note, "noted");
}

TEST(LoadedDetailsTest, OfTheDetailsLetGoOnlyTheMostRecentAreKeptWhileObservedAndHeldOnesStay)
{
    // The predicate marks clip 1 as held, and 2 is the limit on unobserved details. Clip 1 takes
    // one of those places, while the observed clip 5 takes none.
    LoadedDetails details([](const ClipID& id) { return id == clip(1); }, 2);
    std::optional<Subscription> shown = details.entry(clip(5)).observe([] {});
    for (std::uint32_t number = 1; number <= 6; ++number)
        details.store(clip(number), detailOf(number));
    const auto kept = [&] {
        std::vector<std::uint32_t> numbers;
        for (std::uint32_t number = 1; number <= 6; ++number)
            if (details.contains(clip(number)))
                numbers.push_back(number);
        return numbers;
    };
    EXPECT_EQ(kept(), (std::vector<std::uint32_t>{1, 5, 6})) << "held 1, observed 5, and the last let go";

    // Ending the subscription makes clip 5 the latest to be let go, and it pushes out clip 6.
    shown.reset();
    EXPECT_EQ(kept(), (std::vector<std::uint32_t>{1, 5})) << "5, let go now, is the most recent";

    details.store(clip(2), detailOf(2));
    EXPECT_EQ(kept(), (std::vector<std::uint32_t>{1, 2})) << "a dropped detail is stored again";
}

TEST(LoadedDetailsTest, ClearingDropsEveryDetailAndAnEntryStillObservedHearsOfItAndOfLaterStores)
{
    LoadedDetails details;
    int told = 0;
    const Subscription shown = details.entry(clip(1)).observe([&] { ++told; });
    details.store(clip(1), detailOf(1));
    details.store(clip(2), detailOf(2));
    details.clear();
    EXPECT_TRUE(details.empty());
    // Told once for storing clip 1 and once for the clearing. Storing clip 2 does not count.
    EXPECT_EQ(told, 2);
    details.store(clip(1), detailOf(1));
    EXPECT_EQ(told, 3);
}

} // namespace
} // namespace tavlo::testing
