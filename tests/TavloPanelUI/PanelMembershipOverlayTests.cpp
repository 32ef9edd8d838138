// The Add to Pinboard and Tags overlays over a working panel model: the rows for a filter and a
// selection, running rows with the overlay kept open or closed, and tags written per clip.
#include "PanelViewsTesting.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/ClipMutation.h"
#include "TavloDomain/SmartRule.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Organization/PinboardMark.h"

#include <algorithm>

namespace tavlo::testing {
namespace {

// The same number gives the same identifier each time, so an expectation can name a tag without
// keeping the object. The tests use 20 to 23 for tags and 10 to 12 for pinboards.
TagID tagID(std::uint32_t number)
{
    return TagID(numberedUUID(number));
}

// Keeps the order of the detail, whereas storedTags() sorts.
std::vector<TagID> tagIDs(const ClipDetail& detail)
{
    std::vector<TagID> ids;
    for (const Tag& tag : detail.tags)
        ids.push_back(tag.id);
    return ids;
}

// Starts with three clips, of which 1 and 2 are pinned, 1 carries alpha, 2 carries beta and 3 has
// no tags. The expected rows and marks below rest on this. Tags are written to and read from the
// store directly, past the controller, so they show what is stored whatever details the panel has
// loaded.
class PanelMembershipOverlayTest : public PanelViewsTest {
protected:
    PanelMembershipOverlayTest()
    {
        std::vector<ClipSummary> recent = numberedClips(3);
        recent[0].isPinned = true;
        recent[1].isPinned = true;
        openOver(recent);
        Pinboard work = namedBoard(10, "Work");
        work.colorToken = "red";
        // Travel has a rule that decides its clips, so it can't be picked as a row, yet its name
        // counts as taken. Work alone stores a colour.
        app->organization->pinboards.set({work, namedBoard(11, "Travel", SmartRule::pinned()), namedBoard(12, "Ünïcode")});
        app->organization->tags.set(
            {Tag{tagID(20), "alpha", std::nullopt}, Tag{tagID(21), "beta", std::nullopt}, Tag{tagID(22), "#hash", std::nullopt}});
        tagClip(clip(1), {tagID(20)});
        tagClip(clip(2), {tagID(21)});
    }

    // Replaces the clip's whole list of tags. It bypasses the panel, so it adds no undo step and
    // leaves an already loaded detail out of date.
    void tagClip(const ClipID& clip, std::vector<TagID> tags)
    {
        spawnDetached(main, writeTags(clips, clip, std::move(tags)));
        main.runUntilIdle();
    }

    // The tags the store holds for the clip, ordered by identifier.
    std::vector<TagID> storedTags(const ClipID& clip)
    {
        // Shared with the detached task, which might outlive this call; a reference to a local
        // vector could then dangle.
        auto tags = std::make_shared<std::vector<TagID>>();
        spawnDetached(main, readTags(clips, clip, tags));
        main.runUntilIdle();
        // Expectations can list the tags by rising number, whatever order the store returns them
        // in.
        std::ranges::sort(*tags, {}, [](const TagID& id) { return id.uuid(); });
        return *tags;
    }

    // A static coroutine that takes its arguments by value, so its frame owns the store pointer,
    // the identifier and the tags. A detached task that kept references could find them gone when
    // it resumes.
    static Task<void> writeTags(std::shared_ptr<FakeClipStore> store, ClipID clip, std::vector<TagID> tags)
    {
        ClipMutation mutation{ClipMutation::SetTags{std::move(tags)}};
        co_await store->apply(std::move(mutation), clip);
    }

    // A clip without a detail leaves the list empty, which looks the same as a clip without tags.
    static Task<void> readTags(std::shared_ptr<FakeClipStore> store, ClipID clip, std::shared_ptr<std::vector<TagID>> out)
    {
        if (const std::optional<ClipDetail> detail = co_await store->detail(clip))
            for (const Tag& tag : detail->tags)
                out->push_back(tag.id);
    }

    // The filter is set after the overlay is shown, so the given text stands whatever opening does
    // to it. Details aren't loaded here: a test that needs the tag marks calls loadDetails() next,
    // and one about missing details leaves it out.
    void openWith(PanelOverlay::Case overlay, std::unordered_set<ClipID> selection, std::string filter = "")
    {
        panel().setSelection(std::move(selection));
        controller->showOverlay(PanelOverlay::of(overlay));
        controller->overlayFilter.set(std::move(filter));
        main.runUntilIdle();
    }

    void loadDetails()
    {
        spawnDetached(main, controller->loadSelectionDetails());
        main.runUntilIdle();
    }

    // Computes the rows anew and adds " ✓" to those marked, so that one comparison covers order,
    // wording and marks.
    std::vector<std::string> titles()
    {
        std::vector<std::string> shown;
        for (const MembershipRow& row : controller->membershipRows(english))
            shown.push_back(row.title + (row.isMember ? " ✓" : ""));
        return shown;
    }
};

TEST_F(PanelMembershipOverlayTest, RowsFollowTheFilterAndTheSelection)
{
    struct Case {
        const char* name;
        PanelOverlay::Case overlay;
        std::unordered_set<ClipID> selection;
        std::string filter;
        std::vector<std::string> rows;
    };
    using enum PanelOverlay::Case;
    // Two rules meet here. Names are matched with the filter as typed, ignoring case and
    // diacritics. A create row is offered when the trimmed filter isn't empty and equals no
    // existing name. So " work" matches no row because of its space, but offers nothing either,
    // since "work" is taken. "UNI" is only part of Ünïcode, so it gives both the match and an
    // offer.
    const Case cases[] = {
        {"Pinned first; two of three pinned is no mark", addToPinboard, {clip(1), clip(2), clip(3)}, "", {"Pinned", "Work", "Ünïcode"}},
        {"all selected pinned", addToPinboard, {clip(1), clip(2)}, "", {"Pinned ✓", "Work", "Ünïcode"}},
        {"a name with diacritics matches plain letters", addToPinboard, {clip(3)}, "UNI", {"Ünïcode", "Create pinboard “UNI”"}},
        {"the filter is matched untrimmed, yet no second Work is offered", addToPinboard, {clip(3)}, " work", {}},
        {"the name created is trimmed", addToPinboard, {clip(3)}, " Receipts ", {"Create pinboard “Receipts”"}},
        {"a smart pinboard is no row and its name is taken", addToPinboard, {clip(3)}, "travel", {}},
        {"a new name", addToPinboard, {clip(3)}, "Receipts", {"Create pinboard “Receipts”"}},
        {"an existing name in other letters offers nothing", addToPinboard, {clip(3)}, "WORK", {"Work"}},
        {"tags of two clips both marked", tags, {clip(1), clip(2)}, "", {"#alpha ✓", "#beta ✓", "##hash"}},
        {"a # only matches names that hold it", tags, {clip(3)}, "#al", {"Create tag “#al”"}},
        {"a name of spaces creates nothing", tags, {clip(3)}, "   ", {}},
        {"Pinned out of the results is no mark", addToPinboard, {clip(9)}, "pin", {"Pinned", "Create pinboard “pin”"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        openWith(testCase.overlay, testCase.selection, testCase.filter);
        // Marks for tags come from the loaded details, those for Pinned from the listed results.
        // That is why clip 9, which isn't listed, leaves Pinned unmarked.
        loadDetails();
        EXPECT_EQ(titles(), testCase.rows);
    }
    openWith(addToPinboard, {clip(3)});
    // With no filter the first row is Pinned, so Work is at index 1.
    const std::vector<MembershipRow> rows = controller->membershipRows(english);
    EXPECT_EQ(rows[1].id, "board-" + numberedUUID(10).uuidString());
    EXPECT_EQ(rows[1].color, TavloPinboardColor::red);
    const auto unnamedColour = std::ranges::find(rows, "board-" + numberedUUID(12).uuidString(), &MembershipRow::id);
    ASSERT_NE(unnamedColour, rows.end());
    EXPECT_EQ(unnamedColour->color, PinboardMark::of(namedBoard(12, "Ünïcode"), 8).color)
        << "a pinboard that stores no colour shows the colour of its scope tab";
    openWith(tags, {clip(3)});
    EXPECT_EQ(controller->membershipRows(english).front().color, std::nullopt);
}

TEST_F(PanelMembershipOverlayTest, ANameRenamedBetweenKeystrokesIsMatchedUnderItsNewName)
{
    // The names' search form is kept from one keystroke to the next; a rename must not be missed.
    using enum PanelOverlay::Case;
    openWith(tags, {clip(3)}, "gamma");
    EXPECT_EQ(titles(), std::vector<std::string>{"Create tag “gamma”"});
    // Tag 21 keeps its identifier and changes its name from beta to Gämma. The filter isn't
    // touched, so a search form kept by identifier alone would still say "beta" and offer to
    // create a tag that now exists.
    app->organization->tags.set(
        {Tag{tagID(20), "alpha", std::nullopt}, Tag{tagID(21), "Gämma", std::nullopt}, Tag{tagID(22), "#hash", std::nullopt}});
    EXPECT_EQ(titles(), std::vector<std::string>{"#Gämma"});

    openWith(addToPinboard, {clip(3)}, "jobs");
    EXPECT_EQ(titles(), std::vector<std::string>{"Create pinboard “jobs”"});
    // The same for pinboards: Work becomes Jobs under identifier 10.
    app->organization->pinboards.set({namedBoard(10, "Jobs"), namedBoard(11, "Travel", SmartRule::pinned()), namedBoard(12, "Ünïcode")});
    EXPECT_EQ(titles(), std::vector<std::string>{"Jobs"});
}

TEST_F(PanelMembershipOverlayTest, AClipWhoseDetailIsNotLoadedAddsNoMarks)
{
    openWith(PanelOverlay::Case::tags, {clip(1), clip(2)});
    // The store has alpha on clip 1 and beta on clip 2, but a mark needs a loaded detail. Loading
    // clip 2 then marks beta and leaves alpha bare.
    EXPECT_EQ(titles(), (std::vector<std::string>{"#alpha", "#beta", "##hash"}));
    spawnDetached(main, controller->loadDetail(clip(2)));
    main.runUntilIdle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"#alpha", "#beta ✓", "##hash"}));
}

TEST_F(PanelMembershipOverlayTest, ATagRowKeepsEachClipsOwnTagsEvenBeforeItsDetailLoaded)
{
    // Clip 1's detail is loaded, clip 2's not yet, as right after the overlay opened.
    openWith(PanelOverlay::Case::tags, {clip(1), clip(2)});
    spawnDetached(main, controller->loadDetail(clip(1)));
    main.runUntilIdle();
    const std::int64_t undoBefore = panel().undoCount.get();

    controller->overlayFilter.set("gamma");
    ASSERT_EQ(controller->membershipRows(english).size(), 1u);
    // Before this the one row offers to create gamma. Now the tag exists, so row 0 is the tag
    // itself and activating it adds tag 23 to the clips.
    app->organization->tags.set(
        {Tag{tagID(20), "alpha", std::nullopt}, Tag{tagID(21), "beta", std::nullopt}, Tag{tagID(23), "gamma", std::nullopt}});
    controller->activateOverlayRow(0, false);
    main.runUntilIdle();
    // Both clips gain tag 23 and keep their own: 20 on the first, 21 on the second. One common
    // list built from the loaded detail would have given clip 2 the tag 20 and lost its 21.
    EXPECT_EQ(storedTags(clip(1)), (std::vector<TagID>{tagID(20), tagID(23)}));
    EXPECT_EQ(storedTags(clip(2)), (std::vector<TagID>{tagID(21), tagID(23)}));
    EXPECT_EQ(panel().undoCount.get(), undoBefore + 2) << "one step per list written";
    EXPECT_EQ(panel().overlay.get(), std::nullopt) << "Return closes the list";

    // A row of a tag both carry now writes one list for both: one step.
    tagClip(clip(1), {tagID(21), tagID(23)});
    // The loaded details still describe the tags from before the direct write, so they are dropped
    // and loaded again before the marks are checked.
    controller->details.clear();
    openWith(PanelOverlay::Case::tags, {clip(1), clip(2)}, "gamma");
    loadDetails();
    ASSERT_TRUE(controller->membershipRows(english).front().isMember);
    // Both clips have gamma, so the row is marked and activating it removes the tag. What is left
    // is the same for both, tag 21, hence a single undo step. Passing true keeps the overlay open.
    controller->activateOverlayRow(0, true);
    main.runUntilIdle();
    EXPECT_EQ(storedTags(clip(1)), std::vector<TagID>{tagID(21)});
    EXPECT_EQ(storedTags(clip(2)), std::vector<TagID>{tagID(21)});
    EXPECT_EQ(panel().undoCount.get(), undoBefore + 3);
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::tags));
    EXPECT_FALSE(controller->membershipRows(english).front().isMember) << "the mark follows at once";
}

TEST_F(PanelMembershipOverlayTest, DigitsKeepTheListOpenReturnClosesItAndAltReturnKeepsIt)
{
    openWith(PanelOverlay::Case::addToPinboard, {clip(1), clip(2), clip(3)});
    loadDetails();
    // Puts the highlight on Work, the second row. Digits run a row by its place and Return runs
    // the highlighted one, so the highlight has to survive the digits for the later steps to reach
    // Work.
    controller->overlayHighlight.set(1);
    controller->overlayFilter.set("");
    // Digits count from 1, so Ctrl+2 is the row at index 1.
    EXPECT_TRUE(press(pressed(Key::digitKey(2), ctrlKey)));
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    EXPECT_EQ(controller->overlayHighlight.get(), 1) << "the highlight stays";
    EXPECT_EQ(titles(), (std::vector<std::string>{"Pinned", "Work ✓", "Ünïcode"}));

    // Work now holds all three clips, so running it again takes them out, and the list stays open
    // for the digits that follow.
    EXPECT_TRUE(press(pressed(Key(KeyCase::returnKey), altKey)));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Pinned", "Work", "Ünïcode"}));
    // Clip 3 isn't pinned, so the row counts as unmarked and running it pins; it doesn't unpin the
    // two that are.
    EXPECT_TRUE(press(pressed(Key::digitKey(1), ctrlKey)));
    for (const ClipSummary& live : clips->live())
        EXPECT_TRUE(live.isPinned) << "Pinned with two of three pinned pins all";

    // The digit is taken although there is no such row, so the key doesn't go on to something
    // else, and the list is still open for Return.
    EXPECT_TRUE(press(pressed(Key::digitKey(5), ctrlKey))) << "no fifth row: consumed";
    EXPECT_TRUE(press(pressed(Key(KeyCase::returnKey), noModifier)));
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
}

TEST_F(PanelMembershipOverlayTest, CreateRowsMakeThePinboardOrTagForTheSelection)
{
    // The space at the end must not reach the name: the count below looks for exactly "Receipts".
    openWith(PanelOverlay::Case::addToPinboard, {clip(3)}, "Receipts ");
    controller->activateOverlayRow(0, false);
    main.runUntilIdle();
    const std::vector<Pinboard> boards = app->organization->pinboards.get();
    EXPECT_EQ(std::ranges::count(boards, "Receipts", &Pinboard::name), 1);

    // The clip gets the new tag; its loaded detail is left as it was.
    tagClip(clip(3), {tagID(20)});
    openWith(PanelOverlay::Case::tags, {clip(3)}, "urgent");
    loadDetails();
    controller->activateOverlayRow(0, false);
    main.runUntilIdle();
    const std::vector<Tag> tags = app->organization->tags.get();
    // The new tag's identifier is made when the row runs, so the test has to find the tag by its
    // name.
    const auto created = std::ranges::find(tags, "urgent", &Tag::name);
    ASSERT_NE(created, tags.end());
    const std::vector<TagID> both = storedTags(clip(3));
    EXPECT_EQ(both.size(), 2u);
    EXPECT_NE(std::ranges::find(both, created->id), both.end());
    EXPECT_NE(std::ranges::find(both, tagID(20)), both.end()) << "the clip's own tag stays";
    // Stops before the pointer is dereferenced should the detail no longer be kept.
    ASSERT_NE(controller->details.find(clip(3)), nullptr);
    EXPECT_EQ(tagIDs(*controller->details.find(clip(3))), std::vector<TagID>{tagID(20)});
}

} // namespace
} // namespace tavlo::testing
