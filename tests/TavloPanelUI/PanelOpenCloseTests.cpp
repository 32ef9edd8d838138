// One opening of the panel: the "PanelOpen" interval from the show to the first frame, what a
// hide forgets, the preview cache emptied only after the panel stayed hidden, and the spoken
// result count once typing pauses.
#include "PanelCommandTesting.h"

#include "DomainFakes/SharedBitmaps.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TestSupport/CapturedLog.h"

namespace tavlo::testing {
namespace {

// Calls the controller's show, appear and hide steps directly and moves the test clock by hand, so
// each wait can be checked just before and after its end.
class PanelOpenCloseTest : public PanelCommandTest {
protected:
    PanelOpenCloseTest() { openOver(numberedClips(3)); }

    // Gives the phase and id of each "PanelOpen" signpost in log order, such as "begin #7". The id
    // shows which begin an end belongs to; other entries in the "Panel" category are passed over.
    std::vector<std::string> openMarks(const CapturedLog& log) const
    {
        std::vector<std::string> marks;
        for (const LogEntry& entry : log.entries("Panel"))
            if (entry.signpost && entry.signpost->name == "PanelOpen")
                marks.push_back(std::string(name(entry.signpost->phase)) + " #" + std::to_string(entry.signpost->id));
        return marks;
    }

    // One pixel of four bytes is enough, as the tests only ask whether the cache still has an
    // entry under this key.
    void cacheOneThumbnail()
    {
        controller->previewCache->storeThumbnail(boxed(RGBABitmap{1, 1, 4, std::vector<std::uint8_t>(4)}), thumbnailKey);
    }
    bool cachesThumbnail() { return controller->previewCache->thumbnail(thumbnailKey).has_value(); }

    const ClipPreviewCache::ThumbnailKey thumbnailKey{"thumb", ThumbnailSize::row};
};

TEST_F(PanelOpenCloseTest, TwoShowsLeaveTheFirstIntervalUnended)
{
    // Made before the first call, so that the log covers all the marks of the test.
    CapturedLog log;
    controller->panelDidAppear();
    EXPECT_TRUE(openMarks(log).empty()) << "an appearance with no show records nothing";
    EXPECT_FALSE(controller->lastOpenDuration.get());

    controller->panelWillShow();
    controller->panelWillShow();
    clock.advance(Duration::milliseconds(40), main);
    controller->panelDidAppear();
    // The first appearance has already ended the interval, so this one must add no mark: three in
    // all, two begins and one end.
    controller->panelDidAppear();
    const std::vector<std::string> marks = openMarks(log);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_TRUE(marks[0].starts_with("begin"));
    EXPECT_TRUE(marks[1].starts_with("begin"));
    // Dropping the five letters of "begin" leaves the second mark's id, so the end must carry that
    // same id.
    EXPECT_EQ(marks[2], "end" + marks[1].substr(5)) << "only the second show's interval ends";
    EXPECT_EQ(controller->lastOpenDuration.get(), Duration::milliseconds(40));
}

TEST_F(PanelOpenCloseTest, AShowAsksTheQueryFieldForFocusAndSelectsARestoredQuery)
{
    // Cleared first, so a true value afterwards can come only from the show.
    controller->queryFocused.set(false);
    controller->panelWillShow();
    EXPECT_TRUE(controller->queryFocused.get());
    // The request is a count that goes up, not a flag: it stays at 0 for a query that was not
    // restored and becomes 1 for the one that was.
    EXPECT_EQ(controller->selectQueryRequest.get(), 0);
    panel().didRestoreQuery.set(true);
    controller->queryFocused.set(false);
    controller->panelWillShow();
    EXPECT_TRUE(controller->queryFocused.get());
    EXPECT_EQ(controller->selectQueryRequest.get(), 1);
}

// The minute's wait is split in two so that something can happen halfway. Another show calls it
// off, and a panel that is visible at its end keeps its cache.
TEST_F(PanelOpenCloseTest, TheCacheIsTrimmedOnlyAfterStayingHidden)
{
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool keeps;
    };
    const Case cases[] = {
        {"hidden for a minute", [] {}, false},
        {"shown again within the minute", [&] { controller->panelWillShow(); }, true},
        {"visible when the wait ends", [&] { panel().phase.set(PanelModel::Phase::visible); }, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // The last row leaves the panel visible, so each round sets the phase again and stores a
        // new thumbnail before it hides.
        panel().phase.set(PanelModel::Phase::hidden);
        cacheOneThumbnail();
        controller->panelDidHide();
        advance(Duration::seconds(30));
        item.meanwhile();
        advance(Duration::seconds(30));
        EXPECT_EQ(cachesThumbnail(), item.keeps);
    }

    panel().phase.set(PanelModel::Phase::hidden);
    cacheOneThumbnail();
    controller->panelDidHide();
    advance(Duration::seconds(40));
    // The second hide comes at 40 s. At 80 s the first hide's minute is long over, yet the
    // thumbnail is still there; it goes at 100 s, a minute after the second hide.
    controller->panelDidHide();
    advance(Duration::seconds(40));
    EXPECT_TRUE(cachesThumbnail()) << "a second hide starts the minute again";
    advance(Duration::seconds(20));
    EXPECT_FALSE(cachesThumbnail());
}

TEST_F(PanelOpenCloseTest, TypingQuicklyGivesOneAnnouncementOfTheCountThen)
{
    // Requests come at 0, 300 and 600 ms, each before the 500 ms pause after the previous one is
    // over. Only the last gets to speak, at 1,100 ms.
    for (int edit = 0; edit < 3; ++edit) {
        controller->announceResults();
        advance(Duration::milliseconds(300));
    }
    EXPECT_TRUE(announcer->messages.empty());
    // Changed at 900 ms, after the last request. Hearing "2 results" shows that the count is read
    // when the pause ends, not when the announcement was asked for.
    panel().results.set(numberedClips(2));
    advance(Duration::milliseconds(200));
    EXPECT_EQ(announcer->messages, std::vector<std::string>{"2 results"});

    controller->announceResults();
    advance(Duration::milliseconds(500));
    EXPECT_EQ(announcer->messages, (std::vector<std::string>{"2 results", "2 results"})) << "spoken again, unchanged";
    EXPECT_EQ(controller->lastAnnouncement.get(), "2 results");
}

// Gives the controller state that differs from its resting values, so that each check after the
// hide can tell a reset from a value that was never set.
TEST_F(PanelOpenCloseTest, AHideForgetsWhatBelongsToTheOpening)
{
    controller->revealsSensitive.set(true);
    controller->revealedTexts.set({{clip(1), "hunter2"}});
    controller->renaming.set(clip(1));
    controller->visibleClipIDs.set({clip(1), clip(2)});
    controller->details.store(clip(1), ClipDetail{.summary = summary(1)});
    controller->focusedSnippetID.set(SnippetID(numberedUUID(0x5001)));
    // Puts a merge in the Lift's state, which the hide must replace with the empty alternative,
    // std::monostate.
    controller->lifts().change<MergeLiftState>([](MergeLiftState& merge) { merge.parts = {clip(1), clip(2)}; });
    controller->lifts().previewNote.set(PreviewNoteState{clip(1), "draft", true});
    controller->focusedRegion.set(PanelRegion::footer);
    controller->paneFocus.set(PaneFocus{clip(1), {PasteShape::original}, PasteShape::original});
    // Fills the dragged clips. The pending merge is set separately on the next line, and the hide
    // has to clear both.
    controller->dragState->begin({clip(1)}, PanelScope::history());
    controller->dragState->pendingMerge.set({clip(2)});
    controller->hintsVisible.set(true);
    // The one value set here that must outlive the hide, because it belongs to the run of the
    // application and not to one opening.
    controller->app->panel->sessionLayout.set(PanelLayout::palette);

    controller->panelDidHide();
    EXPECT_FALSE(controller->revealsSensitive.get());
    EXPECT_FALSE(controller->pressRevealID.get());
    EXPECT_TRUE(controller->revealedTexts.get().empty());
    EXPECT_FALSE(controller->renaming.get());
    EXPECT_TRUE(controller->visibleClipIDs.get().empty());
    EXPECT_TRUE(controller->details.empty());
    EXPECT_FALSE(controller->focusedSnippetID.get());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(controller->lifts().state.get()));
    EXPECT_EQ(controller->lifts().previewNote.get(), PreviewNoteState{});
    // The query is the region a new opening starts from, so the footer focus must not carry over.
    EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::query);
    EXPECT_EQ(controller->paneFocus.get(), PaneFocus{});
    EXPECT_TRUE(controller->dragState->clips.get().empty());
    EXPECT_TRUE(controller->dragState->pendingMerge.get().empty());
    EXPECT_FALSE(controller->hintsVisible.get());
    EXPECT_EQ(controller->app->panel->sessionLayout.get(), PanelLayout::palette) << "the layout of the run stays";
}

} // namespace
} // namespace tavlo::testing
