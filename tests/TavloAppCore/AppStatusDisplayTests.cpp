/*
 * Checks how an app status snapshot becomes one panel banner and one menu bar state, and how the
 * helpers behind the menu and settings text pick and format what they show. Most tests build a
 * status or list by hand, pass it to the code under test and compare the whole result. Time is
 * passed in as a value offset from a fixed now, so the timeouts are tested to the millisecond
 * without waiting. The key name tests at the end run against a fake keyboard layout whose answers
 * can change midway.
 */
#include "TavloAppCore/KeyComboText.h"
#include "TavloAppCore/KeyNameCache.h"
#include "TavloAppCore/LinkCleaningRuleLines.h"
#include "TavloAppCore/MenuBarState.h"
#include "TavloAppCore/MenuClipCaches.h"
#include "TavloAppCore/PanelBannerState.h"
#include "TavloAppCore/SecureInputNotice.h"
#include "TavloTransforms/LinkCleaningRules.h"

#include "AppCoreTesting.h"
#include "DomainFakes/SampleSummaries.h"
#include "SystemFakes/FakeKeyboardLayoutResolver.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using Banner = PanelBanner::Case;
using Menu = MenuBarState::Case;

using testing::moments::now;
// A pause without an end time. Its banner therefore carries no time either, which the expected
// values below rely on.
const CaptureState pausedOpenEnded{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}};

struct StatusCase {
    const char* name;
    AppStatusSnapshot status;
    // Empty means that no banner may be shown for this status.
    std::optional<PanelBanner> banner;
    MenuBarState menu;
};

// Banner and menu bar rank the same facts differently, so each row states both results. With a
// damaged database during a pause, the banner reports the database while the menu bar still says
// paused.
TEST(AppStatusDisplayTests, BannerAndMenuBarFollowTheStateInPriorityOrder)
{
    const KeyCombo altCtrlV{9, KeyCombo::Modifiers{KeyCombo::Modifiers::option, KeyCombo::Modifiers::command}};
    const Timestamp later{now.milliseconds + 60'000};
    // Each row sets only the fields that matter and leaves the rest at their defaults, which the
    // first row shows to mean capturing with no banner. Rows with two conditions at once fix the
    // ranking: in the menu bar a blocked capture beats one not started, that beats a pause, a
    // pause beats the queue, and the queue beats copy-only. Designated initializers must keep the
    // declaration order of the snapshot's fields.
    const StatusCase cases[] = {
        {"nothing wrong", {}, std::nullopt, {Menu::capturing}},
        {"damaged database before a pause",
         {.captureState = pausedOpenEnded, .databaseDamaged = true},
         PanelBanner{Banner::databaseProblem},
         {Menu::paused}},
        {"blocked capture carries the engine's access",
         {.captureState = {CaptureState::Blocked{PasteboardAccessState::denied}}, .pasteboardPermission = PasteboardAccessState::ask},
         PanelBanner{Banner::pasteboardBlocked, PasteboardAccessState::denied},
         {Menu::problem}},
        {"access asked each time while running",
         {.pasteboardPermission = PasteboardAccessState::ask},
         PanelBanner{Banner::pasteboardBlocked, PasteboardAccessState::ask},
         {Menu::problem}},
        {"access not yet asked is no problem",
         {.pasteboardPermission = PasteboardAccessState::notYetAsked},
         std::nullopt,
         {Menu::capturing}},
        {"keystroke permission lost with direct pastes",
         {.canPostKeystrokes = false},
         PanelBanner{Banner::accessibilityLost},
         {Menu::problem}},
        {"keystroke permission lost with copy-only pastes",
         {.canPostKeystrokes = false, .copyOnlyPreference = true},
         PanelBanner{Banner::copyOnlyReminder},
         {Menu::copyOnly}},
        {"a desktop that lets no application post keystrokes copies, no permission lost",
         {.canPostKeystrokes = false, .desktopPostsKeystrokes = false},
         PanelBanner{Banner::desktopCopiesOnly},
         {Menu::copyOnly}},
        {"a refused panel shortcut, held by another program, before a pause",
         {.captureState = pausedOpenEnded, .refusedPanelShortcut = altCtrlV, .panelShortcutHeldElsewhere = true},
         PanelBanner{.bannerCase = Banner::panelShortcutRefused, .shortcut = altCtrlV, .heldByAnotherProgram = true},
         {Menu::paused}},
        {"timed pause carries its end",
         {.captureState = {CaptureState::Paused{later, CaptureState::PauseReason::incognito}}},
         PanelBanner{Banner::capturePaused, std::nullopt, later},
         {Menu::paused}},
        {"pause wins over the queue",
         {.captureState = pausedOpenEnded, .queuePhase = QueuePhase::collecting(2)},
         PanelBanner{Banner::capturePaused},
         {Menu::paused}},
        {"capture not started before a pause and a queue",
         {.captureState = pausedOpenEnded, .captureStarted = false, .queuePhase = QueuePhase::collecting(2)},
         PanelBanner{Banner::capturePaused},
         {Menu::notCapturing}},
        {"a blocked capture is a problem before it starts",
         {.captureState = {CaptureState::Blocked{PasteboardAccessState::denied}}, .captureStarted = false},
         PanelBanner{Banner::pasteboardBlocked, PasteboardAccessState::denied},
         {Menu::problem}},
        {"collecting queue", {.queuePhase = QueuePhase::collecting(4)}, std::nullopt, {Menu::queue, 4}},
        {"ready queue", {.queuePhase = QueuePhase::ready(2)}, std::nullopt, {Menu::queue, 2}},
        {"delivering 2 of 5",
         {.copyOnlyPreference = true, .queuePhase = QueuePhase::delivering(2, 5)},
         PanelBanner{Banner::copyOnlyReminder},
         {Menu::queue, 3}},
        {"low disk last", {.lowDisk = true}, PanelBanner{Banner::lowDisk}, {Menu::capturing}},
    };
    for (const auto& each : cases) {
        // Names the failing row in the output, since all rows share the same two expectations.
        SCOPED_TRACE(each.name);
        // A fresh state for each row, so no dismissal can influence the expected banner.
        const PanelBannerState banners;
        EXPECT_EQ(banners.shown(each.status, now), each.banner);
        EXPECT_EQ(MenuBarState::of(each.status), each.menu);
    }
}

TEST(AppStatusDisplayTests, UndismissableBannersIgnoreTheDismissalAndHideTheNextOne)
{
    PanelBannerState banners;
    AppStatusSnapshot status{.captureState = pausedOpenEnded, .databaseDamaged = true};
    banners.dismiss({Banner::databaseProblem}, now);
    EXPECT_EQ(banners.shown(status, now), PanelBanner{Banner::databaseProblem});

    // With the database repaired, the pause banner must appear. The ignored dismissal must not
    // have been stored in a way that suppresses whatever ranks next.
    status.databaseDamaged = false;
    EXPECT_EQ(banners.shown(status, now), PanelBanner{Banner::capturePaused});
}

// A dismissal belongs to one particular pause, not to pauses in general. Hiding it uncovers the
// lower-ranked low disk banner, and a pause with a different end is shown again.
TEST(AppStatusDisplayTests, DismissedPauseHidesOnlyThatPause)
{
    PanelBannerState banners;
    AppStatusSnapshot status{.captureState = pausedOpenEnded, .lowDisk = true};
    int notifications = 0;
    const auto subscription = banners.dismissedBanners.observe([&](const auto&) { ++notifications; });

    banners.dismiss({Banner::capturePaused}, now);
    EXPECT_EQ(banners.shown(status, now), PanelBanner{Banner::lowDisk});
    EXPECT_EQ(notifications, 1);

    // 1,800,000 ms is 30 minutes. The end time alone tells this pause from the dismissed one, as
    // the reason is still user.
    const Timestamp end{now.milliseconds + 1'800'000};
    status.captureState = {CaptureState::Paused{end, CaptureState::PauseReason::user}};
    EXPECT_EQ(banners.shown(status, now), (PanelBanner{Banner::capturePaused, std::nullopt, end}));
}

TEST(AppStatusDisplayTests, LowDiskStaysDismissedForTheRun)
{
    PanelBannerState banners;
    AppStatusSnapshot status{.lowDisk = true};
    banners.dismiss({Banner::lowDisk}, now);
    // The condition clears and comes back, yet the banner stays hidden even three days later.
    // Unlike the copy-only reminder, this dismissal doesn't expire after a day.
    status.lowDisk = false;
    EXPECT_EQ(banners.shown(status, now), std::nullopt);
    status.lowDisk = true;
    EXPECT_EQ(banners.shown(status, Timestamp(now.milliseconds + 3 * 86'400'000)), std::nullopt);
}

TEST(AppStatusDisplayTests, CopyOnlyReminderReturnsAfterExactly24Hours)
{
    PanelBannerState banners;
    const AppStatusSnapshot status{.copyOnlyPreference = true};
    banners.dismiss({Banner::copyOnlyReminder}, now);
    // The reminder's dismissal isn't published among the dismissed banners, because it lapses with
    // time instead of lasting.
    EXPECT_TRUE(banners.dismissedBanners.get().empty());
    // 24 hours are 86,400,000 ms. One millisecond earlier the reminder is still hidden, and at
    // exactly that distance it is back, so the limit is inclusive.
    EXPECT_EQ(banners.shown(status, Timestamp(now.milliseconds + 86'399'999)), std::nullopt);
    EXPECT_EQ(banners.shown(status, Timestamp(now.milliseconds + 86'400'000)), PanelBanner{Banner::copyOnlyReminder});
}

TEST(AppStatusDisplayTests, MenuOffersTheFirstNonSensitiveRecentClipsAndNoneWhileLocked)
{
    std::vector<ClipSummary> newest;
    for (std::uint32_t number = 1; number <= 8; ++number) {
        newest.push_back(testing::summary(number));
        if (number == 2 || number == 4)
            newest.back().sensitivity = Sensitivity::oneTimeCode;
    }
    // The limit of 5 counts clips after the sensitive ones are skipped. Without 2 and 4 the result
    // is 1, 3, 5, 6, 7, and 8 is cut off; limiting first would leave only 1, 3 and 5.
    EXPECT_EQ(testing::idsOf(MenuClipCaches::recentClips(false, newest, 5)),
              (std::vector{testing::clip(1), testing::clip(3), testing::clip(5), testing::clip(6), testing::clip(7)}));
    EXPECT_TRUE(MenuClipCaches::recentClips(true, newest, 5).empty());
}

TEST(AppStatusDisplayTests, SecureInputIsReportedOnlyAfterFiveSecondsWithItsFirstStart)
{
    const AppIdentity terminal{"org.gnome.Terminal", "Terminal"};
    // Each observation takes the previous notice and returns the next one, so the caller has to
    // pass the result back in for the start time to survive.
    auto notice = SecureInputNotice::observed(std::nullopt, true, terminal, now);
    // Stops the test here if there is no notice, since the lines below dereference it.
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isReportable(now));

    const Timestamp later{now.milliseconds + 5'000};
    notice = SecureInputNotice::observed(notice, true, std::nullopt, later);
    // The second observation names no application and comes 5 seconds later, but the notice keeps
    // the first application and start. Restarting the clock would make it never reportable under
    // repeated observation.
    EXPECT_EQ(notice, (SecureInputNotice{terminal, now}));
    EXPECT_TRUE(notice->isReportable(later));

    // Once secure input ends the notice is dropped, even though an application is still passed.
    EXPECT_EQ(SecureInputNotice::observed(notice, false, terminal, later), std::nullopt);
}

TEST(AppStatusDisplayTests, LinkCleaningLinesListParametersThenSortedRedirects)
{
    const LinkCleaningRules& rules = LinkCleaningRules::bundled();
    const auto lines = linkCleaningRuleLines();
    // Must hold before the next steps, which compare and slice the lines by the number of
    // parameters and would otherwise run past the end.
    ASSERT_EQ(lines.size(), rules.removeParameters.size() + rules.redirectUnwrappers.size());
    EXPECT_TRUE(std::equal(rules.removeParameters.begin(), rules.removeParameters.end(), lines.begin()));
    const std::vector<std::string> redirects(lines.begin() + static_cast<std::ptrdiff_t>(rules.removeParameters.size()), lines.end());
    EXPECT_TRUE(std::is_sorted(redirects.begin(), redirects.end()));
    // Needs at least one redirect rule, and relies on the rules iterating in the same order as the
    // sorted lines, so that both first entries match.
    const auto& [firstHost, firstTargets] = *rules.redirectUnwrappers.begin();
    EXPECT_EQ(redirects.front(), firstHost + " \u2192 " + firstTargets);
}

class KeyNameCacheTests : public testing::AppCoreTest { };

TEST_F(KeyNameCacheTests, LayoutNamesReplaceTheFixedFormOnceAskedAndAreAskedOnce)
{
    const auto keyboard = std::make_shared<testing::FakeKeyboardLayoutResolver>();
    const KeyCombo paste{9, KeyCombo::Modifiers::command};
    const KeyCombo pick{8, KeyCombo::Modifiers::option};
    // Differs from the fixed form, so the test can tell which source a name came from.
    keyboard->setDisplayString(paste, "Ctrl+Ü");
    const auto cache = KeyNameCache::make(keyboard);
    int arrivals = 0;
    const auto subscription = cache->keyNames.observe([&](const auto&) { ++arrivals; });

    EXPECT_EQ(cache->keyName(paste), KeyComboText::string(paste));
    // The repeated combination is deliberate: a duplicate in one request must not cause an extra
    // notification.
    run(cache->refreshKeyNames({paste, pick, paste}));
    EXPECT_EQ(cache->keyName(paste), "Ctrl+Ü");
    EXPECT_EQ(arrivals, 2);

    // The layout now answers differently, which would reveal a second lookup. The cached name and
    // the unchanged count of 2 show that a known combination is neither replaced nor announced
    // again.
    keyboard->setDisplayString(paste, "Ctrl+V");
    run(cache->refreshKeyNames({paste}));
    EXPECT_EQ(cache->keyName(paste), "Ctrl+Ü");
    EXPECT_EQ(arrivals, 2);
}

} // namespace
} // namespace tavlo
