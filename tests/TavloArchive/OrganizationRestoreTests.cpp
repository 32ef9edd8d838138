// Restoring tags and pinboards: tags matched by identifier and then by name, pinboards by
// identifier only, each under the run's policy, and smart rules pointed at the restored tags.
#include "ArchiveLibrary.h"
#include "ArchiveTesting.h"
#include "ForwardingStores.h"

#include "TavloDomain/StorageError.h"
#include "TavloSupport/UUIDv7.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using TagRecord = OrganizationRecord::TagRecord;
using Board = OrganizationRecord::Board;

// Both matching tests loop over this list, so a policy left out of it is run by neither.
constexpr ConflictPolicy allPolicies[] = {ConflictPolicy::skipExisting, ConflictPolicy::replace, ConflictPolicy::duplicate};

// Five archived tags meet a library holding two. The first matches by identifier. "Work" has an
// unknown identifier but matches the library's "work" by name, so it maps to number 9. "Urgent" is
// new and keeps its own identifier, and "URGENT" then matches the tag saved just before it. The
// blank name is left out of the map and does not end the run.
TEST(OrganizationRestore, TagsMatchByIdentifierThenByNameIgnoringCase)
{
    const UUID existing = numberedUUID(1);
    const UUID archivedWork = numberedUUID(2);
    const UUID urgent = numberedUUID(3);
    const UUID shouting = numberedUUID(4);
    const UUID blank = numberedUUID(5);
    // Each policy starts from a fresh library, since tags saved in one pass would count as
    // existing in the next.
    for (ConflictPolicy policy : allPolicies) {
        SCOPED_TRACE(static_cast<int>(policy));
        ArchiveLibrary library;
        syncWait(library.organization->saveTag(Tag{TagID(existing), "Old name", "green"}));
        syncWait(library.organization->saveTag(Tag{TagID(numberedUUID(9)), "work", std::nullopt}));
        // Order matters here: "Urgent" has to come before "URGENT", because the later one is
        // mapped to the tag that the earlier one created in the same run.
        const std::vector<TagRecord> archived{
            {existing, "New name", "red"},      {archivedWork, "Work", "blue"}, {urgent, "Urgent", std::nullopt},
            {shouting, "URGENT", std::nullopt}, {blank, "  ", std::nullopt}, // the store refuses an empty name
        };

        const ArchiveImporter::TagMap map = syncWait(library.importer().restoreTags(archived, policy));

        // The expected map is the same for the three policies: even `duplicate` makes no second
        // tag, so clips and rules always have a single tag to point at.
        EXPECT_EQ(
            map,
            (ArchiveImporter::TagMap{
                {existing, TagID(existing)}, {archivedWork, TagID(numberedUUID(9))}, {urgent, TagID(urgent)}, {shouting, TagID(urgent)}}));
        // Only `replace` rewrites a tag, and only one matched by identifier.
        const bool replaced = policy == ConflictPolicy::replace;
        const std::vector<Tag> tags = syncWait(library.organization->tags());
        // The library's two tags plus "Urgent"; "URGENT" and the blank name add nothing.
        EXPECT_EQ(tags.size(), 3u);
        EXPECT_NE(std::find(tags.begin(), tags.end(),
                            replaced ? Tag{TagID(existing), "New name", "red"} : Tag{TagID(existing), "Old name", "green"}),
                  tags.end());
        // A match by name leaves the library's tag alone even under `replace`: it keeps its
        // lower-case name and does not take on the archived "blue".
        EXPECT_NE(std::find(tags.begin(), tags.end(), Tag{TagID(numberedUUID(9)), "work", std::nullopt}), tags.end());
    }
}

// Under `skipExisting` a live tag or pinboard would keep its own values, so the name "Back" and
// the sort order 4 show that a deleted identifier does not count as existing. Comparing the whole
// lists also shows that each comes back under its old identifier, with no second entry beside it.
TEST(OrganizationRestore, ADeletedTagOrPinboardComesBackWithTheArchivedValues)
{
    ArchiveLibrary library;
    syncWait(library.organization->saveTag(Tag{TagID(numberedUUID(1)), "Gone", std::nullopt}));
    syncWait(library.organization->deleteTag(TagID(numberedUUID(1))));
    syncWait(library.organization->savePinboard(
        Pinboard{PinboardID(numberedUUID(2)), "Gone", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::manual}));
    syncWait(library.organization->deletePinboard(PinboardID(numberedUUID(2))));
    const ArchiveImporter importer = library.importer();

    syncWait(importer.restoreTags({{numberedUUID(1), "Back", std::nullopt}}, ConflictPolicy::skipExisting));
    syncWait(importer.restorePinboards({{numberedUUID(2), "Back", std::nullopt, std::nullopt, 4, std::nullopt}}, {},
                                       ConflictPolicy::skipExisting));

    EXPECT_EQ(syncWait(library.organization->tags()), (std::vector<Tag>{{TagID(numberedUUID(1)), "Back", std::nullopt}}));
    EXPECT_EQ(
        syncWait(library.organization->pinboards()),
        (std::vector<Pinboard>{{PinboardID(numberedUUID(2)), "Back", std::nullopt, std::nullopt, 4, std::nullopt, PinboardSort::manual}}));
}

// The second archived board shares the name "Live" with the library's board but not its
// identifier. Unlike a tag, it is restored as a board of its own, so two boards of one name can
// stand side by side.
TEST(OrganizationRestore, PinboardsMatchByIdentifierOnlyUnderThePolicy)
{
    const UUID existing = numberedUUID(1);
    const UUID sameName = numberedUUID(2);
    const Board archivedExisting{existing, "Archived", "red", "star", 7, std::nullopt};
    const Board archivedSameName{sameName, "Live", std::nullopt, std::nullopt, 8, std::nullopt};
    for (ConflictPolicy policy : allPolicies) {
        SCOPED_TRACE(static_cast<int>(policy));
        ArchiveLibrary library;
        // The live board sorts by `mostPasted`, a setting the archived record does not carry. That
        // makes an untouched board easy to tell from a replaced or copied one, which comes out as
        // `manual`.
        const Pinboard live{PinboardID(existing), "Live", std::nullopt, std::nullopt, 1, std::nullopt, PinboardSort::mostPasted};
        syncWait(library.organization->savePinboard(live));

        const ArchiveImporter::PinboardMap map =
            syncWait(library.importer().restorePinboards({archivedExisting, archivedSameName}, {}, policy));

        // The lists are compared in order, and the expected ones run by ascending sort order: 1,
        // 7, 8 under `duplicate`, for example.
        std::vector<Pinboard> pinboards = syncWait(library.organization->pinboards());
        const Pinboard sameNamed{PinboardID(sameName), "Live", std::nullopt, std::nullopt, 8, std::nullopt, PinboardSort::manual};
        // Holds under each policy: a board without a match keeps its archived identifier, even
        // under `duplicate`.
        EXPECT_EQ(map.at(sameName), PinboardID(sameName));
        switch (policy) {
        case ConflictPolicy::skipExisting:
            EXPECT_EQ(map.at(existing), PinboardID(existing));
            EXPECT_EQ(pinboards, (std::vector<Pinboard>{live, sameNamed}));
            break;
        case ConflictPolicy::replace:
            EXPECT_EQ(map.at(existing), PinboardID(existing));
            EXPECT_EQ(pinboards,
                      (std::vector<Pinboard>{{PinboardID(existing), "Archived", "red", "star", 7, std::nullopt, PinboardSort::manual},
                                             sameNamed}));
            break;
        case ConflictPolicy::duplicate: {
            // The map has to lead from the archived identifier to the copy, or whatever refers to
            // the board would end up at the live one.
            const PinboardID copy = map.at(existing);
            EXPECT_NE(copy, PinboardID(existing));
            // The first 13 characters of a UUIDv7 (8 hex digits, a hyphen, 4 more) are its 48-bit
            // millisecond time; what follows holds random bits and differs between two calls.
            // Comparing just this prefix shows that the copy's identifier was made at the
            // library's time.
            EXPECT_EQ(copy.uuid().uuidString().substr(0, 13), UUIDv7::make(library.time.now()).uuidString().substr(0, 13));
            EXPECT_EQ(pinboards,
                      (std::vector<Pinboard>{live, {copy, "Archived", "red", "star", 7, std::nullopt, PinboardSort::manual}, sameNamed}));
            break;
        }
        }
    }
}

// An unmapped tag turns into an empty `any` in its place instead of being removed. Taking it out
// of an `all` group would leave the image condition alone, and the board would then match more
// clips than before.
TEST(OrganizationRestore, RulesFollowTheTagMapAndLoseTagsItLacks)
{
    const TagID mapped(numberedUUID(2));
    const ArchiveImporter::TagMap tags{{numberedUUID(1), mapped}};
    // Number 1 is in the map and becomes number 2; number 3 is not in it.
    const auto tag = [](int number) { return SmartRule::tag(TagID(numberedUUID(number))); };
    struct Case {
        const char* name;
        SmartRule rule;
        SmartRule remapped;
    };
    // The pinboard rule in the last case uses the same UUID as the mapped tag and has to stay as
    // it is: only tag rules are looked up in the map, at whatever depth they sit.
    const Case cases[] = {
        {"a mapped tag", tag(1), SmartRule::tag(mapped)},
        {"an unmapped tag in a group", SmartRule::all({tag(3), SmartRule::kind(ContentKind::image)}),
         SmartRule::all({SmartRule::any({}), SmartRule::kind(ContentKind::image)})},
        {"inside any and not", SmartRule::any({SmartRule::not_(tag(1)), SmartRule::pinboard(PinboardID(numberedUUID(1)))}),
         SmartRule::any({SmartRule::not_(SmartRule::tag(mapped)), SmartRule::pinboard(PinboardID(numberedUUID(1)))})},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(ArchiveImporter::remapRuleTags(testCase.rule, tags), testCase.remapped);
    }
    EXPECT_EQ(ArchiveImporter::remapRuleTags(tag(1), {}), SmartRule::any({}));
}

// Refuses the second save before it reaches the real store, so nothing of that board is written.
class FailingSecondPinboardSave final : public ForwardingOrganizationStore {
public:
    using ForwardingOrganizationStore::ForwardingOrganizationStore;

    Task<void> savePinboard(Pinboard pinboard) override
    {
        // The count goes up before the check, so a third call would be forwarded. A restore that
        // carried on after the error would therefore leave "Third" in the store and fail the test.
        if (++saves_ == 2)
            throw StorageError::corruptRecord("pinboard.id");
        return target_->savePinboard(std::move(pinboard));
    }

private:
    int saves_ = 0;
};

TEST(OrganizationRestore, AFailedPinboardSaveEndsTheRestoreKeepingEarlierOnes)
{
    ArchiveLibrary library;
    // Built by hand instead of through `library.importer()` so that only the organization store is
    // wrapped. The checks below read the real store behind it.
    const ArchiveImporter importer(library.clips, std::make_shared<FailingSecondPinboardSave>(library.organization), library.snippets,
                                   library.profiles, library.importerTime());
    const std::vector<Board> archived{{numberedUUID(1), "First", std::nullopt, std::nullopt, 1, std::nullopt},
                                      {numberedUUID(2), "Second", std::nullopt, std::nullopt, 2, std::nullopt},
                                      {numberedUUID(3), "Third", std::nullopt, std::nullopt, 3, std::nullopt}};

    EXPECT_THROW(syncWait(importer.restorePinboards(archived, {}, ConflictPolicy::skipExisting)), StorageError);
    const std::vector<Pinboard> pinboards = syncWait(library.organization->pinboards());
    // "First" is not rolled back and "Third" is never tried. The assertion has to stop the test on
    // an empty list, since the next line reads element 0.
    ASSERT_EQ(pinboards.size(), 1u);
    EXPECT_EQ(pinboards[0].name, "First");
}

} // namespace
} // namespace tavlo::testing
