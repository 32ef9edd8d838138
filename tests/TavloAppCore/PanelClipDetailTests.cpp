// Saving a text outside the dispatcher when the store fails, reading a clip's detail, and thumbnails
// made on demand, over the fake clip store and thumbnail provider.
#include "PanelActionTesting.h"

#include "DomainFakes/FakeContentClassifier.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "TavloCapture/ContentHashing.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Replaces the base fixture's model with one that has a thumbnail provider, a classifier and a
// content hash, which the thumbnail and save tests below run against. The model starts with an
// empty list of recent clips, so a clip made by storedClip is known through the store and not
// through the panel's list.
class PanelClipDetailTest : public testing::PanelActionTest {
protected:
    void SetUp() override
    {
        PanelActionTest::SetUp();
        PanelServices withMedia = services();
        withMedia.thumbnails = thumbnails;
        withMedia.makeClassifier = [] { return std::make_shared<testing::FakeContentClassifier>(); };
        withMedia.contentHash = [](const PasteboardSnapshot& snapshot) { return ContentHashing::contentHash(snapshot); };
        // Assigning to the inherited `model` lets the base TearDown reset this one before the rest
        // of the fixture is taken down.
        model = PanelModel::make(std::move(withMedia), preferences, {}, std::nullopt, main, clock);
        main.runUntilIdle();
    }

    // A stored clip of the kind with one representation of the type.
    ClipSummary storedClip(std::uint32_t number, ContentKind kind, Sensitivity sensitivity, std::optional<std::string> thumbnailKey,
                           std::string type)
    {
        ClipSummary clip = testing::summary(number, "clip");
        clip.kind = kind;
        clip.sensitivity = sensitivity;
        clip.thumbnailKey = std::move(thumbnailKey);
        clips->add(clip);
        // The same four bytes are stored whatever the type says, so kind, sensitivity and key are
        // what tell the cases apart.
        clips->setContent(clip.id, {{std::move(type), {0x89, 0x50, 0x4e, 0x47}}});
        return clip;
    }

    std::shared_ptr<testing::FakeThumbnailProvider> thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
};

// One failure has to appear in three places with the same issue: the model's `issue`, the returned
// result and the status line. The issue is read back from the model and compared with the other
// two, so they cannot drift apart unnoticed.
TEST_F(PanelClipDetailTest, AFailedSaveIsReportedAndReturnedWithTheSameIssue)
{
    clips->setDetailAndIngestFailing(true);
    const ActionResult result = run(model->saveText("note"));

    ASSERT_TRUE(model->issue.get().has_value());
    EXPECT_EQ(model->issue.get()->code, UserFacingIssue::Code::databaseDamaged);
    EXPECT_EQ(result, ActionResult::failed(*model->issue.get()));
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::Failed{*model->issue.get()}}));
    advance(Duration::seconds(2));
    EXPECT_FALSE(model->status.get().has_value()) << "the failure shows for two seconds";
}

TEST_F(PanelClipDetailTest, AnUnreadableDetailIsNoneAndNothingIsReported)
{
    // The clip is read once while the store works. The empty answer for the same clip further down
    // can then come only from the failing store and not from missing content.
    const ClipSummary clip = storedClip(1, ContentKind::text, Sensitivity::none, std::nullopt, "public.utf8-plain-text");
    EXPECT_TRUE(run(model->loadDetail(clip.id)).has_value());
    EXPECT_FALSE(run(model->loadDetail(testing::clip(9))).has_value());

    clips->setDetailAndIngestFailing(true);
    EXPECT_FALSE(run(model->loadDetail(clip.id)).has_value());
    EXPECT_FALSE(model->issue.get().has_value());
    EXPECT_FALSE(model->status.get().has_value());
}

TEST_F(PanelClipDetailTest, AStaleKeyIsRedrawnOnlyForAClipThatIsNotSensitive)
{
    // `key` is the thumbnail key on the clip; no row's key is held by the provider, so an image
    // can appear only by being drawn. `renders` is the number of drawings the request may cause.
    struct Case {
        const char* name;
        ContentKind kind;
        Sensitivity sensitivity;
        std::optional<std::string> key;
        bool shown;
        int renders;
    };
    const Case cases[] = {
        {"image whose thumbnail files were removed", ContentKind::image, Sensitivity::none, "removed", true, 1},
        {"image without a key yet", ContentKind::image, Sensitivity::none, std::nullopt, true, 1},
        {"sensitive image whose files were removed", ContentKind::image, Sensitivity::sensitive, "removed", false, 0},
        {"one-time code without a key", ContentKind::image, Sensitivity::oneTimeCode, std::nullopt, false, 0},
        {"text without a key", ContentKind::text, Sensitivity::none, std::nullopt, false, 0},
    };
    std::uint32_t number = 1;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The provider counts drawings over the whole test, so each row compares the count before
        // and after its own request.
        const int rendersBefore = thumbnails->renderCount();
        // A new number for each row gives a new clip, so a key recorded for one row cannot serve
        // the next.
        const ClipSummary clip = storedClip(number++, each.kind, each.sensitivity, each.key, "public.png");
        const std::optional<SharedBitmap> image = run(model->thumbnail(clip, ThumbnailSize::card));
        EXPECT_EQ(image.has_value(), each.shown);
        EXPECT_EQ(thumbnails->renderCount() - rendersBefore, each.renders);
    }
    // The first two rows draw once each and the other three not at all, which makes two key
    // writes.
    EXPECT_EQ(clips->thumbnailKeyWrites(), 2u) << "each new thumbnail's key is recorded on its clip";
}

TEST_F(PanelClipDetailTest, AnExistingThumbnailOfASensitiveClipIsStillShown)
{
    // With the key already in the provider, the sensitive clip's image is found without drawing,
    // so the render count stays at zero.
    thumbnails->store("kept");
    const ClipSummary clip = storedClip(1, ContentKind::image, Sensitivity::concealed, "kept", "public.png");
    EXPECT_TRUE(run(model->thumbnail(clip, ThumbnailSize::row)).has_value());
    EXPECT_EQ(thumbnails->renderCount(), 0);
}

} // namespace
} // namespace tavlo
