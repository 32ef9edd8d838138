/*
 * Puts a peek over the fixture's panel and follows it from start to its end by paste or cancel.
 * Starting turns the panel's clips into tiles, leaves out the sensitive ones, and picks a first
 * highlight from the preferences; the panel's focus follows that highlight. Pasting sends the
 * highlighted clip to the fake paste service, cancelling closes the panel, and both leave the peek
 * inactive.
 */
#include "PanelActionTesting.h"

#include "TavloAppCore/PeekModel.h"

namespace tavlo::testing {
namespace {

class PeekModelTest : public PanelActionTest {
protected:
    void startOver(std::vector<ClipSummary> recent)
    {
        openOver(std::move(recent));
        // The panel is assigned again at each opening because openOver may have made a new one.
        // Both fields have to be set before start, which takes its tiles from the panel and its
        // first highlight from the preferences.
        peek.panel = model;
        peek.preferences = preferences;
        peek.start();
    }

    static ClipSummary secret(std::uint32_t number, Sensitivity sensitivity)
    {
        ClipSummary clip = summary(number, "secret");
        clip.sensitivity = sensitivity;
        return clip;
    }

    PeekModel peek;
};

TEST_F(PeekModelTest, TilesSkipEverySensitiveClipAndReachPastThem)
{
    std::vector<ClipSummary> recent = recentClips(12);
    // Indexes count from 0 and clips from 1, so recent[1] is clip 2. Dropping clips 2, 4 and 6
    // from twelve leaves nine tiles, and highlight 1 then means the second tile, clip 3, and not
    // clip 2.
    recent[1] = secret(2, Sensitivity::sensitive);
    recent[3] = secret(4, Sensitivity::concealed);
    recent[5] = secret(6, Sensitivity::oneTimeCode);
    startOver(recent);

    EXPECT_TRUE(peek.isActive.get());
    EXPECT_EQ(idsOf(peek.tiles.get()), (std::vector{clip(1), clip(3), clip(5), clip(7), clip(8), clip(9), clip(10), clip(11), clip(12)}));
    EXPECT_EQ(peek.highlighted.get(), 1);
    EXPECT_EQ(model->focused.get(), clip(3)) << "the panel follows the highlight";
}

TEST_F(PeekModelTest, TheFirstHighlightFollowsTheStartSetting)
{
    // With a single clip there is no second tile, so the highlight falls back to 0.
    const struct {
        PeekStart start;
        std::uint32_t clips;
        std::int64_t highlighted;
    } cases[] = {
        {PeekStart::secondClip, 1, 0},
        {PeekStart::secondClip, 4, 1},
        {PeekStart::firstClip, 4, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.clips);
        // Each row gets a fresh store and panel, so the clips of one row cannot show up in the
        // next.
        model.reset();
        clips = std::make_shared<FakeClipStore>();
        preferences->peekStart.set(item.start);
        startOver(recentClips(item.clips));
        EXPECT_EQ(peek.highlighted.get(), item.highlighted);
        EXPECT_TRUE(peek.isActive.get());
    }
}

TEST_F(PeekModelTest, TheHighlightStopsAtBothEnds)
{
    startOver(recentClips(3));
    int changes = 0;
    const auto observation = peek.highlighted.observe([&](const auto&) { ++changes; });
    // From tile 1 the five calls lead to 2, 2, 1, 0, 0. The second and the last run into an end
    // and must not notify, which leaves three changes.
    peek.highlightNext();
    peek.highlightNext();
    peek.highlightPrevious();
    peek.highlightPrevious();
    peek.highlightPrevious();
    EXPECT_EQ(peek.highlighted.get(), 0);
    EXPECT_EQ(changes, 3);
}

TEST_F(PeekModelTest, AReleaseWithPlainTextPastesPlain)
{
    startOver(recentClips(3));
    peek.pastesPlainText.set(true);
    EXPECT_EQ(peek.tileShape(), (ShapeResolution{PasteShape::plainText, ShapeResolution::Reason::chosen(), std::nullopt}));

    run(peek.pasteHighlighted());
    EXPECT_FALSE(peek.isActive.get());
    ASSERT_EQ(paste->requests().size(), 1u);
    // The highlight starts on the second tile, so the release pastes clip 2.
    EXPECT_EQ(paste->requests().front().clip, clip(2));
    EXPECT_EQ(paste->requests().front().shape, PasteShape::plainText);
}

TEST_F(PeekModelTest, NothingIsPastedOnceThePanelIsGoneOrWhileLocked)
{
    startOver(recentClips(3));
    lockApplication();
    peek.start();
    EXPECT_FALSE(peek.isActive.get());
    EXPECT_TRUE(peek.tiles.get().empty());

    // The lock is lifted before the panel goes, or the second half would pass because of the lock
    // and say nothing about a panel that is gone.
    preferences->appLockEnabled.set(false);
    peek.start();
    model.reset();
    main.runUntilIdle();
    run(peek.pasteHighlighted());
    EXPECT_FALSE(peek.isActive.get());
    EXPECT_TRUE(paste->requests().empty());
}

TEST_F(PeekModelTest, CancelClosesThePanelWithEscape)
{
    startOver(recentClips(3));
    peek.cancel();
    EXPECT_FALSE(peek.isActive.get());
    EXPECT_EQ(shell->hidden, std::vector{PanelCloseReason::escape});
}

} // namespace
} // namespace tavlo::testing
