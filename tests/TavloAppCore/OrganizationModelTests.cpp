// The organization model over an in-memory organization store and a paged clip search: pinboard
// order, new pinboards, the delete-and-undo cycle, reloads that partly fail, clip queries and
// counts, moving pinboards, tags, and a model without a store.
#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePagedSearch.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/OrganizationModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tavlo {
namespace {

using testing::damaged;

// The number fixes the identifier, so board(1, ...) written twice names the same pinboard, and
// tests can rebuild an expected value instead of keeping it. board(1, ...) has the identifier
// numberedUUID(1001), which some tests write out directly.
Pinboard board(std::uint32_t number, std::string name, double sortOrder, std::optional<SmartRule> rule = std::nullopt)
{
    return Pinboard{PinboardID(testing::numberedUUID(1000 + number)),
                    std::move(name),
                    std::nullopt,
                    std::nullopt,
                    sortOrder,
                    std::move(rule),
                    PinboardSort::manual};
}

// Tags number from 2000 up, so tag(1, ...) and board(1, ...) never share a UUID.
Tag tag(std::uint32_t number, std::string name)
{
    return Tag{TagID(testing::numberedUUID(2000 + number)), std::move(name), std::nullopt};
}

// The milliseconds a time-ordered identifier was made at.
std::int64_t madeAt(const UUID& id)
{
    // A version 7 UUID starts with a 48-bit big-endian millisecond count, so the first six bytes
    // are shifted in from the highest down. Bytes ending in 0x01, 0x02 after four zeros give 1 *
    // 256 + 2 = 258.
    std::int64_t milliseconds = 0;
    for (std::size_t index = 0; index < 6; ++index)
        milliseconds = (milliseconds << 8) | id.bytes()[index];
    return milliseconds;
}

std::vector<std::string> namesOf(const std::vector<Pinboard>& pinboards)
{
    std::vector<std::string> names;
    for (const Pinboard& each : pinboards)
        names.push_back(each.name);
    return names;
}

std::vector<std::string> namesOf(const std::vector<Tag>& tags)
{
    std::vector<std::string> names;
    for (const Tag& each : tags)
        names.push_back(each.name);
    return names;
}

// The fake store and the fake search are created separately and know nothing of each other. A test
// that needs a pinboard with clips therefore sets them twice, with setClips on the search and
// addClips on the store, and has to keep both in the same order.
class OrganizationModelTest : public testing::AppCoreTest {
protected:
    // A model over the store after the pinboards were saved into it.
    std::shared_ptr<OrganizationModel> modelWith(const std::vector<Pinboard>& pinboards, const std::vector<Tag>& tags = {})
    {
        // These saves go straight to the store and show up in its calls(), so a test that counts
        // calls has to allow for one per pinboard and one per tag. The reads further down are not
        // counted.
        for (const Pinboard& each : pinboards)
            run(store->savePinboard(each));
        for (const Tag& each : tags)
            run(store->saveTag(each));
        // The model is handed the stored lists when it is made, so no reload is needed before a
        // test looks at them.
        auto model = OrganizationModel::make(store, time, run(store->pinboards()), run(store->tags()), main);
        model->search = search;
        return model;
    }

    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    std::shared_ptr<testing::FakePagedSearch> search = std::make_shared<testing::FakePagedSearch>();
};

TEST_F(OrganizationModelTest, PinboardsWithEqualSortOrdersKeepTheirPreviousOrder)
{
    // "b" and "c" tie at 2 while "a" has 1, so "a" moves to the front and the tied pair stays as
    // it came. An unstable sort could swap the two on a reload, and the list would jump for the
    // user.
    const auto model = modelWith({board(1, "b", 2), board(2, "a", 1), board(3, "c", 2)});
    EXPECT_EQ(namesOf(model->pinboards.get()), (std::vector<std::string>{"a", "b", "c"}));
    run(model->reload());
    EXPECT_EQ(namesOf(model->pinboards.get()), (std::vector<std::string>{"a", "b", "c"}));

    const auto preview = OrganizationModel::preview({board(1, "b", 2), board(2, "a", 1), board(3, "c", 2)}, {}, main);
    EXPECT_EQ(namesOf(preview->pinboards.get()), (std::vector<std::string>{"b", "a", "c"})) << "a preview keeps its order";
    // The first save replaces pinboard 3 in place, and the second adds one at 1.5, between 1 and
    // 2. The list is in sort order after these saves, though the preview started out unsorted.
    EXPECT_TRUE(run(preview->savePinboard(board(3, "c again", 2))).isDone());
    EXPECT_TRUE(run(preview->savePinboard(board(4, "new", 1.5))).isDone());
    EXPECT_EQ(namesOf(preview->pinboards.get()), (std::vector<std::string>{"a", "new", "b", "c again"}));
}

TEST_F(OrganizationModelTest, NewPinboardsGoAfterTheLastOneWithAFreshTimeOrderedIdentifier)
{
    // With no pinboard to follow, the first one gets sort order 1.
    const auto empty = OrganizationModel::make(store, time, {}, {}, main);
    const std::optional<PinboardID> first = run(empty->createPinboard("First", "blue", "star", std::nullopt, {}));
    ASSERT_TRUE(first);
    EXPECT_EQ(empty->pinboards.get().at(0).sortOrder, 1);
    EXPECT_EQ(empty->pinboards.get().at(0).colorToken, "blue");

    // The new sort order is the highest one plus 1, so 7.5 gives 8.5. Counting the pinboards
    // instead would give 4 and put the new one ahead of the smart one.
    const auto model = modelWith({board(1, "one", 1), board(2, "two", 2), board(3, "smart", 7.5, SmartRule::pinned())});
    const std::optional<PinboardID> created =
        run(model->createPinboard("Work", std::nullopt, std::nullopt, std::nullopt, {testing::clip(1), testing::clip(2)}));
    ASSERT_TRUE(created);
    const Pinboard last = model->pinboards.get().back();
    EXPECT_EQ(last.id, *created);
    EXPECT_EQ(last.sortOrder, 8.5);
    EXPECT_EQ(last.sort, PinboardSort::manual);
    // The version of a UUID is in the upper four bits of its byte 6.
    EXPECT_EQ(created->uuid().bytes()[6] >> 4, 7) << "version 7";
    EXPECT_EQ(store->members(*created), (std::vector<ClipID>{testing::clip(1), testing::clip(2)}));

    // A clip is passed along with a rule here: the call still succeeds, and the clip is left out
    // because the rule decides what the pinboard shows.
    const std::optional<PinboardID> smart =
        run(model->createPinboard("Images", std::nullopt, std::nullopt, SmartRule::kind(ContentKind::image), {testing::clip(3)}));
    ASSERT_TRUE(smart);
    EXPECT_TRUE(store->members(*smart).empty()) << "a smart pinboard takes no clips";

    // The pinboard is saved before its clips are added. When adding fails, the caller gets no
    // identifier, yet the pinboard is already stored and listed, so an empty result does not mean
    // that nothing changed.
    store->failOperation("addClips");
    EXPECT_FALSE(run(model->createPinboard("Kept", std::nullopt, std::nullopt, std::nullopt, {testing::clip(1)})));
    EXPECT_EQ(namesOf(model->pinboards.get()).back(), "Kept") << "the pinboard saved before the failure stays";
}

TEST_F(OrganizationModelTest, SortingDuplicatingAndConvertingPinboards)
{
    Pinboard source = board(1, "Source", 1);
    source.colorToken = "red";
    source.sort = PinboardSort::mostPasted;
    const Pinboard smart = board(2, "Smart", 2, SmartRule::kind(ContentKind::link));
    const auto model = modelWith({source, smart});
    // Clip 2 comes before clip 1 in both fakes, so a copy that fell back to numeric order would be
    // noticed.
    search->setClips(SearchScope::pinboard(source.id), {testing::summary(2), testing::summary(1)});
    run(store->addClips({testing::clip(2), testing::clip(1)}, source.id, std::nullopt));

    // An unknown pinboard counts as done, not as a failure. The three calls are the two saves in
    // modelWith and the addClips above.
    EXPECT_TRUE(run(model->setSort(PinboardSort::lastCopied, PinboardID(testing::numberedUUID(99)))).isDone());
    EXPECT_EQ(store->calls().size(), 3u) << "an unknown pinboard is not saved";

    const std::optional<PinboardID> copy = run(model->duplicatePinboard(source.id, "Copy"));
    ASSERT_TRUE(copy);
    // The first three calls belong to the setup and are skipped. The copy itself takes three
    // steps: it is saved, gets its clips, and is saved once more. It ends up with the source's
    // color and sort, where a newly created pinboard would be sorted manually.
    const std::vector<std::string> calls = store->calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.end()),
              (std::vector<std::string>{"savePinboard Copy", "addClips 2", "savePinboard Copy"}));
    const Pinboard copied = model->pinboards.get().back();
    EXPECT_EQ(copied.sort, PinboardSort::mostPasted);
    EXPECT_EQ(copied.colorToken, "red");
    EXPECT_EQ(store->members(*copy), (std::vector<ClipID>{testing::clip(2), testing::clip(1)}));

    // A smart pinboard is copied through its rule alone, so no clips are stored for the copy.
    const std::optional<PinboardID> smartCopy = run(model->duplicatePinboard(smart.id, "Smart copy"));
    ASSERT_TRUE(smartCopy);
    EXPECT_EQ(model->pinboards.get().back().rule, smart.rule);
    EXPECT_TRUE(store->members(*smartCopy).empty());

    // Converting makes a new pinboard whose rule points at the source, so the source has to live
    // on for the rule to match anything. The new one starts with manual sorting although the
    // source uses mostPasted.
    const std::optional<PinboardID> converted = run(model->convertToSmartPinboard(source.id, "Watching"));
    ASSERT_TRUE(converted);
    EXPECT_EQ(model->pinboards.get().back().rule, SmartRule::all({SmartRule::pinboard(source.id)}));
    EXPECT_EQ(model->pinboards.get().back().sort, PinboardSort::manual);
    EXPECT_EQ(store->members(source.id), store->members(*copy)) << "the source keeps its clips";

    // With no source to read, both calls return no identifier.
    EXPECT_FALSE(run(model->duplicatePinboard(PinboardID(testing::numberedUUID(99)), "Nothing")));
    EXPECT_FALSE(run(model->convertToSmartPinboard(PinboardID(testing::numberedUUID(99)), "Nothing")));
}

TEST_F(OrganizationModelTest, DeletionKeepsOneUndoRecord)
{
    const Pinboard manual = board(1, "Manual", 1);
    const Pinboard smart = board(2, "Smart", 2, SmartRule::pinned());
    const auto model = modelWith({manual, smart});
    // Clip 3 before clip 1 is the order that the undo record has to keep.
    search->setClips(SearchScope::pinboard(manual.id), {testing::summary(3), testing::summary(1)});
    run(store->addClips({testing::clip(3), testing::clip(1)}, manual.id, std::nullopt));

    // Undoing with no record is a success that does nothing, so a caller need not look for a
    // record first.
    EXPECT_TRUE(run(model->restoreDeletedPinboard()).isDone()) << "nothing to undo";

    EXPECT_TRUE(run(model->deletePinboard(manual.id)).isDone());
    EXPECT_EQ(model->recentlyDeleted.get(), (DeletedPinboard{manual, {testing::clip(3), testing::clip(1)}}));
    EXPECT_EQ(namesOf(model->pinboards.get()), std::vector<std::string>{"Smart"});

    // The deletion is still passed to the store even though the model does not list the pinboard.
    // The record must not be replaced here, or a stray identifier would cost the user the undo of
    // the real deletion.
    EXPECT_TRUE(run(model->deletePinboard(PinboardID(testing::numberedUUID(99)))).isDone());
    EXPECT_EQ(model->recentlyDeleted.get()->board, manual) << "an unlisted pinboard keeps the record";
    EXPECT_EQ(store->calls().back(), "deletePinboard " + testing::numberedUUID(99).uuidString());

    // The second deletion overwrites the record of the first, after which "Manual" can no longer
    // be brought back. A smart pinboard is recorded with no clips, since its rule is part of the
    // pinboard.
    EXPECT_TRUE(run(model->deletePinboard(smart.id)).isDone());
    EXPECT_EQ(model->recentlyDeleted.get(), (DeletedPinboard{smart, {}}));

    // A restore uses up the record, so a second one would find nothing to undo.
    EXPECT_TRUE(run(model->restoreDeletedPinboard()).isDone());
    EXPECT_EQ(model->recentlyDeleted.get(), std::nullopt);
    EXPECT_EQ(model->pinboards.get(), std::vector<Pinboard>{smart}) << "only the second deletion is undone";
}

TEST_F(OrganizationModelTest, AnUndoWhoseClipsCannotBeAddedBackLeavesThePinboardWithoutThem)
{
    const Pinboard manual = board(1, "Manual", 1);
    const auto model = modelWith({manual});
    search->setClips(SearchScope::pinboard(manual.id), {testing::summary(1)});
    run(store->addClips({testing::clip(1)}, manual.id, std::nullopt));
    run(model->deletePinboard(manual.id));

    // Restoring saves the pinboard first and then adds its clips, so a failure in between leaves
    // the pinboard stored and empty. The result reports the failure, but the record is cleared all
    // the same, and calling restore again would not add the clips.
    store->failOperation("addClips");
    const ActionResult result = run(model->restoreDeletedPinboard());
    EXPECT_EQ(result, ActionResult::failed(damaged));
    EXPECT_EQ(model->recentlyDeleted.get(), std::nullopt);
    EXPECT_EQ(run(store->pinboards()), std::vector<Pinboard>{manual});
    EXPECT_TRUE(store->members(manual.id).empty());
}

TEST_F(OrganizationModelTest, AFailedReadDuringAReloadKeepsOnlyThatValue)
{
    const auto model = modelWith({board(1, "one", 1)}, {tag(1, "work")});
    // These saves bypass the model, so it can learn of "two" and "home" only through a reload.
    run(store->savePinboard(board(2, "two", 2)));
    run(store->saveTag(tag(2, "home")));
    store->setTagCounts({{tag(1, "work").id, 4}});
    // Only the read of the tags fails. "home" therefore stays unseen and the old tag list is kept,
    // while the pinboards, the tag counts and the resolver snapshot still move on to the new
    // values.
    store->failOperation("tags");

    run(model->reload());
    EXPECT_EQ(namesOf(model->pinboards.get()), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(namesOf(model->tags.get()), std::vector<std::string>{"work"});
    EXPECT_EQ(model->tagUsage.get(), (std::unordered_map<TagID, std::int64_t>{{tag(1, "work").id, 4}}));
    EXPECT_EQ(namesOf(model->resolverSnapshot().pinboards), (std::vector<std::string>{"one", "two"}));

    const ActionResult failed = [&] {
        // A save that the store refuses leaves the list alone, so "three" is not shown as if it
        // had been stored.
        store->failOperation("savePinboard");
        return run(model->savePinboard(board(3, "three", 3)));
    }();
    EXPECT_EQ(failed, ActionResult::failed(damaged));
    EXPECT_EQ(namesOf(model->pinboards.get()), (std::vector<std::string>{"one", "two"}));
}

TEST_F(OrganizationModelTest, FetchingClipsPagesUntilNoCursorOrAFailure)
{
    const auto model = modelWith({});
    const PinboardID pinboard(testing::numberedUUID(1001));
    // The middle page is empty but is followed by another. Stopping at the first empty page would
    // lose clip 2.
    search->setPages(SearchScope::pinboard(pinboard),
                     {std::vector{testing::summary(1)}, std::vector<ClipSummary>{}, std::vector{testing::summary(2)}});
    // The third entry stands for a page that fails. The clips of the two pages before it are still
    // returned, so the caller gets a shortened list and no error.
    search->setPages(SearchScope(SearchScope::Case::pinned),
                     {std::vector{testing::summary(3)}, std::vector{testing::summary(4)}, std::nullopt});

    EXPECT_EQ(testing::idsOf(run(model->fetchClips(SearchScope::pinboard(pinboard)))),
              (std::vector<ClipID>{testing::clip(1), testing::clip(2)}))
        << "an empty page with a cursor goes on";
    EXPECT_EQ(testing::idsOf(run(model->fetchClips(SearchScope(SearchScope::Case::pinned)))),
              (std::vector<ClipID>{testing::clip(3), testing::clip(4)}))
        << "the failed third page ends the list";
    // The whole query is compared, so a change to its scope, sort or any other value shows up
    // here.
    const SearchQuery first = search->queries().front();
    EXPECT_EQ(first, (SearchQuery{"", {}, SearchScope::pinboard(pinboard), 500, std::nullopt, SearchSort::recency, std::nullopt}));

    // Without a search the result is an empty list, not an error.
    model->search = nullptr;
    EXPECT_TRUE(run(model->fetchClips(SearchScope(SearchScope::Case::history))).empty());
}

TEST_F(OrganizationModelTest, CountsAreUnknownRatherThanZeroWithoutASearchOrOnAFailure)
{
    const auto model = modelWith({});
    const PinboardID counted(testing::numberedUUID(1001));
    const PinboardID failing(testing::numberedUUID(1002));
    search->setCount(counted, 7);
    search->setCount(failing, std::nullopt);
    // The rule count has two layers of optional: the outer one says whether the count succeeded,
    // the inner one is the searcher's answer. This sets a success with the answer 3.
    search->setRuleCount(std::optional<std::int64_t>(3));

    EXPECT_EQ(run(model->countClips(counted)), 7);
    EXPECT_EQ(run(model->countClips(failing)), std::nullopt);
    EXPECT_EQ(run(model->countRuleMatches(SmartRule::pinned())), 3);
    // An empty inner optional is a search that ran and gave no number, while the plain nullopt set
    // further down is a failed search. Both reach the caller as no count, never as 0, which would
    // read as an empty pinboard.
    search->setRuleCount(std::optional<std::int64_t>());
    EXPECT_EQ(run(model->countRuleMatches(SmartRule::pinned())), std::nullopt) << "the searcher's own none passes on";
    search->setRuleCount(std::nullopt);
    EXPECT_EQ(run(model->countRuleMatches(SmartRule::pinned())), std::nullopt);

    model->search = nullptr;
    EXPECT_EQ(run(model->countClips(counted)), std::nullopt);
    EXPECT_EQ(run(model->countRuleMatches(SmartRule::pinned())), std::nullopt);
}

TEST_F(OrganizationModelTest, MovingAPinboardGivesItASortOrderBetweenItsNewNeighbours)
{
    // Each case gives the index asked for, the sort order the moved pinboard should get, and its
    // place in the list afterwards.
    struct Case {
        std::int64_t index;
        double sortOrder;
        std::size_t position;
    };
    // The others have sort orders 1, 2 and 4, and the index counts among them without the moved
    // one. Index 0 gives 1 - 1 = 0, index 1 gives (1 + 2) / 2 = 1.5, index 2 gives (2 + 4) / 2 =
    // 3, and index 3 gives 4 + 1 = 5. An index of 9 acts like 3 and -2 acts like 0, so
    // out-of-range values are clamped to the ends.
    for (const Case& each : {Case{0, 0, 0}, Case{1, 1.5, 1}, Case{2, 3, 2}, Case{3, 5, 3}, Case{9, 5, 3}, Case{-2, 0, 0}}) {
        SCOPED_TRACE(each.index);
        // A fresh store for each case keeps the moves of earlier rounds out of this one.
        store = std::make_shared<testing::FakeOrganizationStore>();
        const Pinboard moved = board(4, "moved", 10);
        const auto model = modelWith({board(1, "one", 1), board(2, "two", 2), board(3, "four", 4), moved});
        EXPECT_TRUE(run(model->setSortOrder(moved.id, each.index)).isDone());
        const std::vector<Pinboard> listed = model->pinboards.get();
        EXPECT_EQ(listed.at(each.position).id, moved.id);
        EXPECT_EQ(listed.at(each.position).sortOrder, each.sortOrder);
    }

    store = std::make_shared<testing::FakeOrganizationStore>();
    // With no neighbours to fit between, the pinboard gets 1 in place of its 6, whatever index is
    // asked for.
    const auto alone = modelWith({board(1, "alone", 6)});
    EXPECT_TRUE(run(alone->setSortOrder(board(1, "alone", 6).id, 3)).isDone());
    EXPECT_EQ(alone->pinboards.get().at(0).sortOrder, 1);
    // An unknown pinboard is a failure here, whereas setSort treats it as done.
    EXPECT_EQ(run(alone->setSortOrder(PinboardID(testing::numberedUUID(99)), 0)),
              ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt}));
}

TEST_F(OrganizationModelTest, TypedTextBecomesOneTagReusingAnExistingName)
{
    // A reused tag is one that already existed, so creating it must not reach the store.
    struct Case {
        const char* typed;
        std::optional<std::string> name; // none: refused
        bool reused;
    };
    // Spaces around the text and # signs at either end are dropped: "##Été##" becomes "Été", and
    // "#" leaves nothing and is refused. A space inside is refused too, while a tab inside is
    // kept. The order of the rows matters, because "ÉTÉ" can only reuse the "Été" made two rows
    // before it, which also shows that case is ignored beyond ASCII.
    const std::vector<Case> cases{
        {"  #Work  ", "work", true},  {"#", std::nullopt, false}, {"   ", std::nullopt, false},          {"two words", std::nullopt, false},
        {"urgent#", "urgent", false}, {"##Été##", "Été", false},  {"tab\tinside", "tab\tinside", false}, {"ÉTÉ", "Été", true},
    };
    const auto model = modelWith({}, {tag(1, "work")});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.typed);
        // The number of store calls tells the two outcomes apart: it stays the same for a reused
        // tag and grows for a new one.
        const std::size_t callsBefore = store->calls().size();
        const std::optional<Tag> made = run(model->createTag(each.typed));
        ASSERT_EQ(made.has_value(), each.name.has_value());
        if (!made)
            continue;
        EXPECT_EQ(made->name, *each.name);
        EXPECT_EQ(store->calls().size() == callsBefore, each.reused);
    }
    const std::vector<Tag> listed = model->tags.get();
    const Tag created = *std::find_if(listed.begin(), listed.end(), [](const Tag& each) { return each.name == "Été"; });
    EXPECT_EQ(created.colorToken, std::nullopt);
    EXPECT_EQ(created.id.uuid().bytes()[6] >> 4, 7) << "version 7";
    // The time in the identifier comes from the clock the model was given, not from the system, so
    // it can be compared exactly.
    EXPECT_EQ(madeAt(created.id.uuid()), startTime.milliseconds);

    // A store failure gives the same empty result as refused text, so the caller cannot tell the
    // two apart from it.
    store->failOperation("saveTag");
    EXPECT_EQ(run(model->createTag("fresh")), std::nullopt);
}

TEST_F(OrganizationModelTest, WithoutAStoreTheListsAreEditedInMemory)
{
    // Two tags share an identifier on purpose, to show how edits deal with duplicates in a list
    // that no store has checked.
    const auto model = OrganizationModel::preview({board(1, "one", 1)}, {tag(1, "a"), tag(2, "b"), tag(1, "a twin")}, main);
    model->tagUsage.set({{tag(1, "a").id, 2}});
    const auto pinboard = board(1, "one", 1).id;

    // Clip changes have nowhere to go without a store, so they report success and leave the
    // pinboards as they were.
    for (const ActionResult& result :
         {run(model->addClips({testing::clip(1)}, pinboard, std::nullopt)), run(model->removeClips({testing::clip(1)}, pinboard)),
          run(model->moveClip(testing::clip(1), pinboard, 0))})
        EXPECT_TRUE(result.isDone());
    EXPECT_EQ(model->pinboards.get(), std::vector<Pinboard>{board(1, "one", 1)});

    // A known identifier is replaced where it stands, and a new one goes to the end.
    run(model->saveTag(tag(2, "b renamed")));
    run(model->saveTag(tag(3, "c")));
    EXPECT_EQ(namesOf(model->tags.get()), (std::vector<std::string>{"a", "b renamed", "a twin", "c"}));
    // Deletion removes every entry with that identifier, so "a" and "a twin" go together.
    run(model->deleteTag(tag(1, "a").id));
    EXPECT_EQ(namesOf(model->tags.get()), (std::vector<std::string>{"b renamed", "c"}));
    // The first tag is merged into the second: "b renamed" disappears and "c" stays.
    run(model->mergeTag(tag(2, "b").id, tag(3, "c").id));
    EXPECT_EQ(namesOf(model->tags.get()), std::vector<std::string>{"c"});
    EXPECT_EQ(model->tagUsage.get().size(), 1u) << "counts are the store's to change";

    // With no source of clips the undo record holds the pinboard alone, which is enough to bring
    // it back.
    run(model->deletePinboard(pinboard));
    EXPECT_EQ(model->recentlyDeleted.get(), (DeletedPinboard{board(1, "one", 1), {}}));
    EXPECT_TRUE(model->pinboards.get().empty());
    run(model->restoreDeletedPinboard());
    EXPECT_EQ(model->pinboards.get(), std::vector<Pinboard>{board(1, "one", 1)});
}

// Every version that gets published carries a single name on all 40 pinboards. A snapshot that
// holds both names, or a different number of pinboards, was therefore read while it was being
// replaced.
TEST_F(OrganizationModelTest, TheResolverSnapshotIsReadWholeFromAnotherThreadWhileReloadsReplaceIt)
{
    std::vector<Pinboard> pinboards;
    for (std::uint32_t number = 1; number <= 40; ++number)
        pinboards.push_back(board(number, "first", number));
    const auto model = modelWith(pinboards);
    for (Pinboard& each : pinboards)
        each.name = "second";

    // Both values are shared by the two threads, so they are atomic; plain variables would be a
    // data race.
    std::atomic<bool> done = false;
    std::atomic<int> mixed = 0;
    std::thread reader([&] {
        while (!done) {
            // The snapshot is taken once and kept, so the size and the names are judged on the
            // same reading.
            const std::vector<Pinboard> seen = model->resolverSnapshot().pinboards;
            // front() is not reached for an empty list, because all_of then never calls the
            // lambda. The size check catches that case.
            const bool whole = std::all_of(seen.begin(), seen.end(), [&](const Pinboard& each) { return each.name == seen.front().name; });
            if (seen.size() != 40 || !whole)
                ++mixed;
        }
    });
    // Even rounds store the name "second" and odd rounds "first". The 40 saves go to the store
    // alone, and the model sees them together at the reload, so a half-written round is never what
    // it reads.
    for (int round = 0; round < 50; ++round) {
        for (const Pinboard& each : pinboards)
            run(store->savePinboard(round % 2 == 0 ? each : Pinboard{each.id, "first", {}, {}, each.sortOrder, {}, PinboardSort::manual}));
        run(model->reload());
    }
    // The flag has to be set before the join, or the reader would loop forever and the join would
    // never return.
    done = true;
    reader.join();
    EXPECT_EQ(mixed, 0);
}

} // namespace
} // namespace tavlo
