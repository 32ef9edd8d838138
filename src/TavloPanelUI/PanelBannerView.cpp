/*
 * Turns a banner into text, a fix button and a close button, and carries out what the buttons ask.
 * content() makes the whole choice as a plain value from the banner, the locale and the time;
 * body() hands that to TavloBanner. The buttons send FixBanner or CloseBanner errands, which the
 * two modifiers on the same view receive and pass on to the controller's shell actions or the
 * application model.
 */
#include "TavloPanelUI/PanelBannerView.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/KeyComboText.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelFooterStrings.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"
#include "TavloSupport/TimeSource.h"

#include <cmath>

namespace tavlo {
namespace {

// Carries the chosen fix as a comparable value, so one handler serves the button of every banner
// case.
struct FixBanner {
    PanelBannerView::Fix fix;
    bool operator==(const FixBanner&) const = default;
};

struct CloseBanner {
    bool operator==(const CloseBanner&) const = default;
};

// A pause without an end time gets the plain message, with no time left.
std::string pausedMessage(const PanelBanner& banner, const Locale& locale, Timestamp now)
{
    if (!banner.pausedUntil)
        return PanelUIStrings::bannerPaused(locale);
    return PanelUIStrings::bannerPausedLeft(PanelBannerView::timeLeftText(*banner.pausedUntil, now), locale);
}

} // namespace

std::string PanelBannerView::timeLeftText(Timestamp until, Timestamp now)
{
    // `until` counts milliseconds and date() seconds, hence the division. An end at 1000000 ms
    // seen at 874.6 s leaves 125.4 s, which rounds to 125 and reads "2:05".
    const double seconds = static_cast<double>(until.milliseconds) / 1000.0 - now.date();
    return durationLabel(static_cast<std::int64_t>(std::round(seconds)));
}

PanelBannerView::Content PanelBannerView::content(const PanelBanner& banner, const Locale& locale, Timestamp now)
{
    using namespace PanelUIStrings;
    // A case without a fix pairs an empty title with Fix::none, and body() leaves out the fix
    // errand for it; keep the two in step when adding a case.
    switch (banner.bannerCase) {
    case PanelBanner::Case::pasteboardBlocked:
        return {TavloBanner::Kind::problem(), bannerBlocked(locale), bannerFixSettings(locale), Fix::repairPermissions, false};
    case PanelBanner::Case::capturePaused:
        return {TavloBanner::Kind::paused(std::nullopt), pausedMessage(banner, locale, now),
                statusResume(locale) + std::string(resumeShortcut), Fix::resumeCapture, true};
    case PanelBanner::Case::databaseProblem:
        return {TavloBanner::Kind::problem(), bannerDatabase(locale), std::nullopt, Fix::none, false};
    case PanelBanner::Case::accessibilityLost:
        return {TavloBanner::Kind::problem(), bannerAccessibility(locale), bannerRepair(locale), Fix::repairPermissions, false};
    case PanelBanner::Case::panelShortcutRefused: {
        // A banner without a shortcut still gets its message, with an empty string in the
        // shortcut's place.
        const std::string shortcut = banner.shortcut ? KeyComboText::string(*banner.shortcut) : std::string();
        return {TavloBanner::Kind::problem(),
                banner.heldByAnotherProgram ? bannerShortcutHeld(shortcut, locale) : bannerShortcutRefused(shortcut, locale),
                bannerChooseShortcut(locale), Fix::chooseShortcut, false};
    }
    case PanelBanner::Case::sensitiveCopyDropped:
        // Has no fix to offer but may be closed, unlike the database problem, which has neither
        // button.
        return {TavloBanner::Kind::problem(), bannerSensitiveCopyDropped(locale), std::nullopt, Fix::none, true};
    case PanelBanner::Case::copyOnlyReminder:
        return {TavloBanner::Kind::info(), bannerCopyOnly(locale), bannerEnablePaste(locale), Fix::repairPermissions, true};
    case PanelBanner::Case::desktopCopiesOnly:
        return {TavloBanner::Kind::info(), bannerDesktopCopiesOnly(locale), std::nullopt, Fix::none, true};
    case PanelBanner::Case::lowDisk:
        // Leaves the switch for the return below it, so the function ends in a return on every
        // path.
        break;
    }
    return {TavloBanner::Kind::info(), bannerLowDisk(locale), bannerShowLargest(locale), Fix::showLargestClips, true};
}

ui::View PanelBannerView::body(ui::Context& context) const
{
    context.observe(controller->shellActions);
    const Locale& locale = context.environment(ui::env::locale);
    // The time is read once per evaluation, so the time left stands still until the view is
    // evaluated again.
    const Content shown = content(banner, locale, controller->platform().time->now());
    const std::weak_ptr<PanelController> weak = controller;
    // Copied for the close handler, which thus dismisses the banner that was drawn, even if the
    // model has moved on to another.
    const PanelBanner dismissing = banner;
    const std::function<void()> told = dismissed;
    return ui::View(TavloBanner{.kind = shown.kind,
                                .message = shown.message,
                                .fixTitle = shown.fixTitle,
                                .onFix = shown.fix == Fix::none ? std::nullopt : std::optional<ui::Errand>(FixBanner{shown.fix}),
                                .onClose = shown.closes ? std::optional<ui::Errand>(CloseBanner{}) : std::nullopt})
        .modifier(ui::onErrand<FixBanner>([weak](const FixBanner& fix) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            if (!alive)
                return;
            // Read at the press and not at the evaluation, so the actions in force now are used.
            // An action that isn't set makes the button do nothing.
            const PanelShellActions actions = alive->shellActions.get();
            switch (fix.fix) {
            case Fix::repairPermissions:
                if (actions.repairPermissions)
                    actions.repairPermissions();
                return;
            case Fix::showLargestClips:
                if (actions.showLargestClips)
                    actions.showLargestClips();
                return;
            case Fix::chooseShortcut:
                if (actions.chooseShortcut)
                    actions.chooseShortcut();
                return;
            case Fix::resumeCapture:
                // Resuming is a task; the handler starts it on the main executor and doesn't wait
                // for it to end.
                spawnDetached(alive->platform().main, alive->app->capture->resume());
                return;
            case Fix::none:
                return;
            }
        }))
        .modifier(ui::onErrand<CloseBanner>([weak, dismissing, told](const CloseBanner&) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            if (!alive)
                return;
            // The dismissal comes before the callback, because the host answers the callback by
            // asking the model for its banner again.
            alive->app->dismissBanner(dismissing);
            if (told)
                told();
        }));
}

} // namespace tavlo
