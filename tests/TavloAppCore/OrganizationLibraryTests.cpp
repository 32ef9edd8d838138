// The organization model over the real organization store and clip search of a temporary library.
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/SearchRepository.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The fixture joins the model to a real store and a real search, so a pinboard or tag has to
// survive an actual write and read, not only the model's own list. Members are initialised in
// declaration order: the library has to stay above the model, whose initialiser takes the
// library's organization store.
class OrganizationLibraryTest : public testing::AppCoreTest {
protected:
    // The search is attached after construction and reads the same database the library writes to,
    // so ingested clips can be found through the model.
    OrganizationLibraryTest() { model->search = std::make_shared<SearchRepository>(library.database, library.time); }

    ClipID ingest(const std::string& text) { return syncWait(library.clips->ingest(testing::textCopy(text))).summary.id; }

    testing::ArchiveLibrary library;
    std::shared_ptr<OrganizationModel> model = OrganizationModel::make(library.organization, time, {}, {}, main);
};

TEST_F(OrganizationLibraryTest, ADeletedManualPinboardComesBackWithItsIdentityAndItsClipsInOrder)
{
    // The clips join the pinboard as third, first, second, which is neither the order they were
    // ingested in nor its reverse.
    const std::vector<ClipID> clips{ingest("first"), ingest("second"), ingest("third")};
    const std::optional<PinboardID> created =
        run(model->createPinboard("Reading", "teal", "book", std::nullopt, {clips[2], clips[0], clips[1]}));
    ASSERT_TRUE(created);
    const Pinboard before = model->pinboards.get().at(0);
    const std::vector<ClipID> membersBefore = testing::idsOf(run(model->fetchClips(SearchScope::pinboard(*created))));
    // Without this check, two empty lists would compare equal after the restore and prove nothing.
    ASSERT_EQ(membersBefore.size(), 3u);
    EXPECT_EQ(run(model->countClips(*created)), 3);

    ASSERT_TRUE(run(model->deletePinboard(*created)).isDone());
    EXPECT_TRUE(model->pinboards.get().empty());
    EXPECT_EQ(model->recentlyDeleted.get()->clips, membersBefore);

    ASSERT_TRUE(run(model->restoreDeletedPinboard()).isDone());
    // Whole pinboards are compared, so a restore that made a fresh identifier or sort order would
    // fail here.
    EXPECT_EQ(model->pinboards.get(), std::vector<Pinboard>{before});
    EXPECT_EQ(testing::idsOf(run(model->fetchClips(SearchScope::pinboard(*created)))), membersBefore);
    EXPECT_EQ(model->resolverSnapshot().pinboards, std::vector<Pinboard>{before});
}

TEST_F(OrganizationLibraryTest, TagsAreCreatedOnceAndCountedByTheStore)
{
    const std::optional<Tag> work = run(model->createTag(" #Work "));
    ASSERT_TRUE(work);
    // The spaces and the # are dropped from the first text and case is ignored, so "WORK" finds
    // the existing tag and returns it with its identifier.
    EXPECT_EQ(run(model->createTag("WORK")), work);
    EXPECT_EQ(model->tags.get(), std::vector<Tag>{*work});
    EXPECT_EQ(model->resolverSnapshot().tags, std::vector<Tag>{*work});
    EXPECT_TRUE(model->tagUsage.get().empty()) << "a tag on no clip has no count";

    // Unlike createTag, saveTag does not fall back on the existing tag: a different identifier
    // with a name that differs only in case is refused, and the list stays as it was.
    const Tag clash{TagID(UUID::random()), "work", std::nullopt};
    EXPECT_EQ(run(model->saveTag(clash)), ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::unknown, "tagNameTaken"}));
    EXPECT_EQ(model->tags.get(), std::vector<Tag>{*work});
}

} // namespace
} // namespace tavlo
