// A panel model with sample data: opening, searching and acting change only the data in memory.
#include "PanelActionTesting.h"

#include "TavloAppCore/PreviewData.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Fixture whose model gets no recent clips of its own, only the typical sample data, so the rows a
// test sees come from previewData.
class PanelPreviewDataTest : public testing::PanelActionTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; its model is then replaced by one that carries the
        // samples.
        PanelActionTest::SetUp();
        model = makeModel({});
        model->previewData = std::make_shared<PreviewData>(PreviewData::typical());
    }

    ClipID sample(std::int64_t number) const { return ClipID(PreviewData::sampleID(number)); }
};

TEST_F(PanelPreviewDataTest, APinboardLinkOpensOnThatPinboardsMembers)
{
    const PinboardID design(PreviewData::sampleID(202));
    model->open(PanelOpenSource{PanelOpenSource::Pinboard{design}});
    main.runUntilIdle();

    EXPECT_EQ(model->phase.get(), PanelModel::Phase::visible);
    EXPECT_EQ(model->scope.get(), SearchScope::pinboard(design));
    // Pinboard 202 holds samples 3 and 6, and the focus lands on the first of them.
    EXPECT_EQ(shownIDs(*model), (std::vector{sample(3), sample(6)}));
    EXPECT_EQ(model->focused.get(), sample(3));
}

TEST_F(PanelPreviewDataTest, ASemicolonQuerySearchesSnippetsAndClearsTheClips)
{
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // The leading semicolon turns the search to snippets, so both the clip rows and the focus are
    // emptied.
    model->setQueryText(";sig");
    main.runUntilIdle();

    ASSERT_EQ(model->snippetResults.get().size(), 1u);
    EXPECT_EQ(model->snippetResults.get()[0].title, "Email signature");
    EXPECT_TRUE(model->results.get().empty());
    EXPECT_FALSE(model->focused.get().has_value());
}

TEST_F(PanelPreviewDataTest, ActionsChangeOnlyTheSampleData)
{
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->requery();
    // Taken by value, because the later checks compare the changed rows with this state. Two rows
    // are required since before[1] is read below.
    const std::vector<ClipSummary> before = model->results.get();
    ASSERT_GE(before.size(), 2u);

    // The sample data supplies the outcome of a paste, and the fake paste service receives no
    // request.
    EXPECT_EQ(perform(ClipAction::paste(), std::vector{before[0].id}), ActionResult::pasted(model->previewData->pasteOutcome));
    EXPECT_EQ(model->results.get(), before) << "a paste changes no data";
    EXPECT_TRUE(paste->requests().empty());

    model->setFocused(before[0].id);
    EXPECT_EQ(perform(ClipAction::Simple::delete_, std::vector{before[0].id}), ActionResult::done());
    EXPECT_EQ(model->focused.get(), before[1].id) << "the focus moves to the first remaining clip";
    // Comparing the stored clips with the earlier rows also shows that the open panel listed every
    // sample clip.
    EXPECT_EQ(model->previewData->clips.size(), before.size() - 1);

    // With before[0] deleted, before[1] is now row 0, which is where the new title and the pin are
    // looked up.
    perform(ClipAction{ClipAction::Rename{"Renamed"}}, std::vector{before[1].id});
    perform(ClipAction::Simple::pin, std::vector{before[1].id});
    EXPECT_EQ(model->results.get()[0].title, "Renamed");
    EXPECT_TRUE(model->results.get()[0].isPinned);
}

TEST_F(PanelPreviewDataTest, ShapeTextsFollowTheSampleClipsPreview)
{
    // A copy, so it stays usable after the sample data is dropped at the end of the test.
    const ClipSummary clip = model->previewData->clips.front();
    EXPECT_EQ(model->previewShapeText(clip.id, PasteShape::codeBlock), "```\n" + clip.previewText + "\n```");
    EXPECT_EQ(model->previewShapeText(clip.id, PasteShape::quote), "> " + clip.previewText);
    EXPECT_EQ(model->previewShapeText(clip.id, PasteShape::plainText), clip.previewText);
    EXPECT_FALSE(model->previewShapeText(testing::clip(999), PasteShape::plainText).has_value());

    const ClipID second = model->previewData->clips.at(1).id;
    ClipDetail merged{.summary = clip};
    // The unknown clip 999 is skipped, and the rest keep the order of the parts list, not that of
    // the sample clips.
    merged.parts = {second, testing::clip(999), clip.id};
    const std::vector<ClipSummary> parts = run(model->mergedParts(merged));
    EXPECT_EQ(testing::idsOf(parts), (std::vector{second, clip.id})) << "merged parts come from the sample clips";

    // Without sample data there is no shape text, while even a delete still reports done and has
    // nothing to change.
    model->previewData.reset();
    EXPECT_FALSE(model->previewShapeText(clip.id, PasteShape::plainText).has_value());
    EXPECT_EQ(model->performPreviewData(ClipAction::simple(ClipAction::Simple::delete_), {clip.id}), ActionResult::done());
}

} // namespace
} // namespace tavlo
