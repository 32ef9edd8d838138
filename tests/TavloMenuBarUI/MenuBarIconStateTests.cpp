// What the tray icon shows for the application's state, and when it ticks and pulses.
#include "TavloMenuBarUI/MenuBarIconState.h"
#include "TavloMenuBarUI/MenuBarStrings.h"
#include "TavloMenuBarUI/MenuBarTick.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using IconInputs = MenuBarIconState::Inputs;
using Case = MenuBarState::Case;

// The count stays zero in these rows. The numbers the icon shows come from the queue phase, as the
// row with three collected clips proves.
MenuBarState state(Case stateCase, std::int64_t count = 0)
{
    return MenuBarState{stateCase, count};
}

TEST(MenuBarIconState, GlyphCountAndDotFollowTheRulesInOrder)
{
    struct Row {
        const char* name;
        IconInputs inputs;
        MenuBarIconState expected;
    };
    // The rows fix which state wins: a problem beats the lock, the lock beats capturing, and
    // ignoring the next copy beats the copy-only preference. An update shows its dot on the locked
    // glyph but not on the alert. The count is what is left to paste: delivering 1 of 4 gives 3,
    // and 4 of 4 gives no count, while a queue that is collecting shows even 0.
    const std::vector<Row> rows{
        {"capturing", {state(Case::capturing)}, {MenuBarGlyph::normal, std::nullopt, false}},
        {"locked with update",
         {.menuBarState = state(Case::capturing), .isLocked = true, .hasUpdate = true},
         {MenuBarGlyph::locked, std::nullopt, true}},
        {"problem hides the dot",
         {.menuBarState = state(Case::problem), .isLocked = true, .hasUpdate = true},
         {MenuBarGlyph::alert, std::nullopt, false}},
        {"copy-only preference while ignoring",
         {.menuBarState = state(Case::copyOnly), .isIgnoringNextCopy = true, .copyOnlyPreference = true},
         {MenuBarGlyph::ignoreNextCopy, std::nullopt, false}},
        {"copy-only without the grant", {state(Case::copyOnly)}, {MenuBarGlyph::copyOnly, std::nullopt, false}},
        {"copy-only preference",
         {.menuBarState = state(Case::capturing), .copyOnlyPreference = true},
         {MenuBarGlyph::copyOnly, std::nullopt, false}},
        {"paused with three collected",
         {.menuBarState = state(Case::paused), .queuePhase = QueuePhase::collecting(3)},
         {MenuBarGlyph::paused, 3, false}},
        {"not started reads as paused", {state(Case::notCapturing)}, {MenuBarGlyph::paused, std::nullopt, false}},
        {"queue just started",
         {.menuBarState = state(Case::queue, 0), .queuePhase = QueuePhase::collecting(0)},
         {MenuBarGlyph::normal, 0, false}},
        {"queue all delivered",
         {.menuBarState = state(Case::paused), .queuePhase = QueuePhase::delivering(4, 4)},
         {MenuBarGlyph::paused, std::nullopt, false}},
        {"ready remaining", {.menuBarState = state(Case::paused), .queuePhase = QueuePhase::ready(2)}, {MenuBarGlyph::paused, 2, false}},
        {"delivering", {.menuBarState = state(Case::problem), .queuePhase = QueuePhase::delivering(1, 4)}, {MenuBarGlyph::alert, 3, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MenuBarIconState::of(row.inputs), row.expected);
    }
}

// The parts are joined by commas in a fixed order: glyph, queue, update. A part without a value is
// left out, but a count of 0 is a value and is read out, unlike std::nullopt.
TEST(MenuBarIconState, LabelJoinsGlyphQueueAndUpdateTexts)
{
    const MenuBarStrings strings{Locale("en_US"), {}};
    EXPECT_EQ((MenuBarIconState{MenuBarGlyph::locked, 2, true}).accessibilityLabel(strings),
              "Tavlo: locked, 2 clips in the queue, update available");
    EXPECT_EQ((MenuBarIconState{MenuBarGlyph::normal, std::nullopt, false}).accessibilityLabel(strings), "Tavlo: saving clips");
    EXPECT_EQ((MenuBarIconState{MenuBarGlyph::ignoreNextCopy, 0, false}).accessibilityLabel(strings),
              "Tavlo: the next copy won't be saved, 0 clips in the queue");
}

// The defaults describe the plain case of capture running, the panel hidden and ticks wanted, so a
// row spells out only what it changes.
MenuBarTickSnapshot snapshot(std::optional<double> newest, bool paused = false, bool panelVisible = false, bool ticks = true)
{
    return MenuBarTickSnapshot{newest, paused, panelVisible, ticks};
}

TEST(MenuBarTickDetector, TicksForNewerClipsAndAutomaticResumesOnly)
{
    struct Row {
        const char* name;
        MenuBarTickSnapshot before;
        MenuBarTickSnapshot after;
        bool userResumed;
        bool ticks;
    };
    // Two separate causes are covered. A clip ticks only if its time is strictly later, the panel
    // is hidden and ticks are wanted; having no clip before counts as older than any time. The end
    // of a pause ticks regardless of panel and setting, unless the user asked for it. In the last
    // row the user's resume is silent, but the clip going from 5 to 6 ticks by itself.
    const std::vector<Row> rows{
        {"newer clip", snapshot(10), snapshot(11), false, true},
        {"time going back", snapshot(10), snapshot(9), false, false},
        {"same clip", snapshot(10), snapshot(10), false, false},
        {"panel visible", snapshot(10), snapshot(11, false, true), false, false},
        {"feedback elsewhere", snapshot(10), snapshot(11, false, false, false), false, false},
        {"empty to non-empty", snapshot(std::nullopt), snapshot(1), false, true},
        {"to empty", snapshot(5), snapshot(std::nullopt), false, false},
        {"automatic resume ticks whatever the feedback", snapshot(5, true, true, false), snapshot(5, false, true, false), false, true},
        {"the user's resume does not", snapshot(5, true), snapshot(5, false), true, false},
        {"the user's resume with a new clip", snapshot(5, true), snapshot(6, false), true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The detector remembers the snapshot it saw last, so each row needs a new one.
        MenuBarTickDetector detector;
        EXPECT_FALSE(detector.observe(row.before)) << "the first snapshot never ticks";
        // The request has to be set between the two snapshots, since the next observe call is the
        // one that sees the pause end.
        detector.resumeRequestedByUser = row.userResumed;
        EXPECT_EQ(detector.observe(row.after), row.ticks);
        // Observing the resume must use up the request. If it stayed set, a later automatic resume
        // would pass for the user's and not tick. Rows in which no pause ends meet this line
        // whatever the flag holds.
        EXPECT_FALSE(detector.resumeRequestedByUser && row.before.isPaused && !row.after.isPaused);
    }
}

TEST(MenuBarPulseGate, DropsStartsWithinFourTenthsOfASecond)
{
    MenuBarPulseGate gate;
    EXPECT_TRUE(gate.shouldStart(100.0));
    EXPECT_FALSE(gate.shouldStart(100.39));
    // A start 0.4 s after the last accepted one, at 100.0, goes through. Had the refused 100.39
    // been recorded, this call would come 0.01 s after it and be dropped. From here the wait
    // counts from 100.4, so 100.79 is 0.39 s later and too early.
    EXPECT_TRUE(gate.shouldStart(100.4));
    EXPECT_FALSE(gate.shouldStart(100.79)); // the refused start was not recorded
}

TEST(MenuBarPulse, SwapSleepsAreTruncatedMilliseconds)
{
    EXPECT_EQ(MenuBarPulse::standard().swapDelayMilliseconds(), 50);
    // The fraction is cut off, so a length a hair under 100 ms counts as 99. Rounding instead
    // could turn this into 100.
    EXPECT_EQ(MenuBarPulse::standard().swapLengthMilliseconds(), 99);
    // With reduced motion the swap starts at once and lasts longer, 200 ms against 99.
    EXPECT_EQ(MenuBarPulse::reducedMotion().swapDelayMilliseconds(), 0);
    EXPECT_EQ(MenuBarPulse::reducedMotion().swapLengthMilliseconds(), 200);
    // The comparison allows only a few units in the last place, so the curve has to hit these
    // values at the given times, not just come near them.
    EXPECT_DOUBLE_EQ(MenuBarPulse::standard().transformAt(0.07).offsetY, -2);
    EXPECT_DOUBLE_EQ(MenuBarPulse::standard().transformAt(0.14).rotation, 2);
    EXPECT_DOUBLE_EQ(MenuBarPulse::standard().transformAt(0.3).offsetY, 0);
}

} // namespace
} // namespace tavlo
