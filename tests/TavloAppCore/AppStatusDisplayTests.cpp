#include "TavloAppCore/MenuBarState.h"
#include "TavloAppCore/PanelBannerState.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Banner = PanelBanner::Case;
using Menu = MenuBarState::Case;

constexpr Timestamp now{1'700'000'000'000};
const CaptureState pausedOpenEnded{CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}};

struct StatusCase {
    const char* name;
    AppStatusSnapshot status;
    std::optional<PanelBanner> banner;
    MenuBarState menu;
};

TEST(AppStatusDisplayTests, BannerAndMenuBarFollowTheStateInPriorityOrder)
{
    const Timestamp later{now.milliseconds + 60'000};
    const StatusCase cases[] = {
        {"nothing wrong", {}, std::nullopt, {Menu::capturing}},
        {"damaged database before a pause", {.captureState = pausedOpenEnded, .databaseDamaged = true},
         PanelBanner{Banner::databaseProblem}, {Menu::paused}},
        {"blocked capture carries the engine's access",
         {.captureState = {CaptureState::Blocked{PasteboardAccessState::denied}}, .pasteboardPermission = PasteboardAccessState::ask},
         PanelBanner{Banner::pasteboardBlocked, PasteboardAccessState::denied}, {Menu::problem}},
        {"access asked each time while running", {.pasteboardPermission = PasteboardAccessState::ask},
         PanelBanner{Banner::pasteboardBlocked, PasteboardAccessState::ask}, {Menu::problem}},
        {"access not yet asked is no problem", {.pasteboardPermission = PasteboardAccessState::notYetAsked}, std::nullopt,
         {Menu::capturing}},
        {"keystroke permission lost with direct pastes", {.accessibilityGranted = false},
         PanelBanner{Banner::accessibilityLost}, {Menu::problem}},
        {"keystroke permission lost with copy-only pastes", {.accessibilityGranted = false, .copyOnlyPreference = true},
         PanelBanner{Banner::copyOnlyReminder}, {Menu::copyOnly}},
        {"timed pause carries its end", {.captureState = {CaptureState::Paused{later, CaptureState::PauseReason::incognito}}},
         PanelBanner{Banner::capturePaused, std::nullopt, later}, {Menu::paused}},
        {"pause wins over the queue", {.captureState = pausedOpenEnded, .queuePhase = QueuePhase::collecting(2)},
         PanelBanner{Banner::capturePaused}, {Menu::paused}},
        {"collecting queue", {.queuePhase = QueuePhase::collecting(4)}, std::nullopt, {Menu::queue, 4}},
        {"ready queue", {.queuePhase = QueuePhase::ready(2)}, std::nullopt, {Menu::queue, 2}},
        {"delivering 2 of 5", {.copyOnlyPreference = true, .queuePhase = QueuePhase::delivering(2, 5)},
         PanelBanner{Banner::copyOnlyReminder}, {Menu::queue, 3}},
        {"low disk last", {.lowDisk = true}, PanelBanner{Banner::lowDisk}, {Menu::capturing}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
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

    status.databaseDamaged = false;
    EXPECT_EQ(banners.shown(status, now), PanelBanner{Banner::capturePaused});
}

TEST(AppStatusDisplayTests, DismissedPauseHidesOnlyThatPause)
{
    PanelBannerState banners;
    AppStatusSnapshot status{.captureState = pausedOpenEnded, .lowDisk = true};
    int notifications = 0;
    const auto subscription = banners.dismissedBanners.observe([&](const auto&) { ++notifications; });

    banners.dismiss({Banner::capturePaused}, now);
    EXPECT_EQ(banners.shown(status, now), PanelBanner{Banner::lowDisk});
    EXPECT_EQ(notifications, 1);

    const Timestamp end{now.milliseconds + 1'800'000};
    status.captureState = {CaptureState::Paused{end, CaptureState::PauseReason::user}};
    EXPECT_EQ(banners.shown(status, now), (PanelBanner{Banner::capturePaused, std::nullopt, end}));
}

TEST(AppStatusDisplayTests, LowDiskStaysDismissedForTheRun)
{
    PanelBannerState banners;
    AppStatusSnapshot status{.lowDisk = true};
    banners.dismiss({Banner::lowDisk}, now);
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
    EXPECT_TRUE(banners.dismissedBanners.get().empty());
    EXPECT_EQ(banners.shown(status, Timestamp(now.milliseconds + 86'399'999)), std::nullopt);
    EXPECT_EQ(banners.shown(status, Timestamp(now.milliseconds + 86'400'000)), PanelBanner{Banner::copyOnlyReminder});
}

} // namespace
} // namespace tavlo
