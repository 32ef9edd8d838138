/*
 * Exercises the list of clips that scripting has been given: how records enter it, how clip
 * changes alter it and how a clip is looked up. remember() puts records at the front without their
 * text, follow() applies changes to what is already listed, and clip() searches the recent
 * summaries passed to it as well as the list. Clips are made from small numbers, so the same
 * number names the same clip in records, summaries and changes.
 */
#include "TavloAppCore/ScriptingRemembered.h"

#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

std::string idText(std::uint32_t number)
{
    return clip(number).uuid().uuidString();
}

// Starts out with text, so that the tests can see it gone once the record is remembered.
ScriptingRequests::Clip record(std::uint32_t number, std::string kind = "text")
{
    return {idText(number), "full text", std::nullopt, std::move(kind), false, 0};
}

std::vector<std::string> recordIDsOf(const std::vector<ScriptingCatalog::Clip>& clips)
{
    std::vector<std::string> ids;
    for (const auto& each : clips)
        ids.push_back(each.record.id);
    return ids;
}

TEST(ScriptingRememberedTests, NewRecordsGoFirstWithoutTextAndTheListStopsAt400)
{
    ScriptingRemembered remembered;
    std::vector<ScriptingRequests::Clip> earlier;
    for (std::uint32_t number = 1; number <= 399; ++number)
        earlier.push_back(record(number));
    remembered.remember(earlier);

    // Clip 50 is already listed and must move, not appear twice. That makes 3 new entries and 398
    // earlier ones, 401 in all, one over the capacity of 400, so the last is dropped. The three
    // keep the order they were passed in.
    remembered.remember({record(1000, "image"), record(50), record(1001)});

    const auto& entries = remembered.entries();
    const auto ids = recordIDsOf(entries);
    ASSERT_EQ(ids.size(), ScriptingRemembered::capacity);
    EXPECT_EQ(std::vector(ids.begin(), ids.begin() + 4), (std::vector{idText(1000), idText(50), idText(1001), idText(1)}));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), idText(50)), 1);
    EXPECT_EQ(ids.back(), idText(398)); // 399, the oldest left, was dropped
    EXPECT_FALSE(entries[0].hasMoreText); // an image has no text to fetch
    EXPECT_TRUE(entries[1].hasMoreText);
    EXPECT_EQ(entries[1].record.text, std::nullopt);
}

TEST(ScriptingRememberedTests, TheListFollowsClipChanges)
{
    ScriptingRemembered remembered;
    remembered.remember({record(1), record(2), record(3), record(4)});

    ClipSummary renamed = summary(2);
    renamed.title = "Renamed";
    // An update replaces the listed name but does not bring text into the entry.
    remembered.follow({ClipChange::Updated{renamed}});
    ClipSummary secret = summary(3);
    secret.sensitivity = Sensitivity::sensitive;
    // A clip that becomes sensitive leaves the list.
    remembered.follow({ClipChange::Updated{secret}});
    // Changes never add entries: an update of the unlisted clip 9 and the insertion of clip 10
    // both leave the list alone. The deletion names the unlisted clip 8 beside clip 4, and only
    // clip 4 has an entry to remove.
    remembered.follow({ClipChange::Updated{summary(9)}});
    remembered.follow({ClipChange::Inserted{summary(10)}});
    remembered.follow({ClipChange::Deleted{{clip(4), clip(8)}}});

    EXPECT_EQ(recordIDsOf(remembered.entries()), (std::vector{idText(1), idText(2)}));
    EXPECT_EQ(remembered.entries()[1].record.name, "Renamed");
    EXPECT_EQ(remembered.entries()[1].record.text, std::nullopt);

    remembered.follow({ClipChange::Reset{}});
    EXPECT_TRUE(remembered.entries().empty());
}

TEST(ScriptingRememberedTests, ClipsAreFoundByIdentifierInAnyCaseRecentFirst)
{
    ScriptingRemembered remembered;
    remembered.remember({record(1), record(2)});
    ClipSummary secret = summary(7);
    secret.sensitivity = Sensitivity::concealed;
    const std::vector<ClipSummary> recent{summary(1, "recent"), secret};

    auto lower = [](std::string text) {
        // The character goes through unsigned char because std::tolower is undefined for negative
        // values other than EOF.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // Clip 1 is both remembered and recent; the text "recent" shows that the summary wins. Clip 2
    // is only remembered and is found there.
    const auto fromRecent = remembered.clip(lower(idText(1)), recent);
    ASSERT_TRUE(fromRecent);
    EXPECT_EQ(fromRecent->record.text, "recent");
    EXPECT_EQ(remembered.clip(lower(idText(2)), recent)->record.id, idText(2));
    EXPECT_EQ(remembered.clip(idText(7), recent), std::nullopt); // sensitive clips are never elements
}

} // namespace
} // namespace tavlo::testing
