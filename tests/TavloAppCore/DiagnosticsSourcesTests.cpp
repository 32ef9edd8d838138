/*
 * Checks the plain-text diagnostics report, which combines live system sources with the state the
 * models show. Each test sets up the fake frontmost tracker, the ledger, the preferences or the
 * panel's target, asks for one report and searches its text for whole lines. The fixture's two
 * builders supply the sources and the models; both hand out shared objects, so a change made
 * before the call is visible in the report. The texts are matched to the letter, including
 * indentation, so rewording the report means changing them here.
 */
#include "TavloAppCore/DiagnosticsSources.h"

#include "PanelModelTesting.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavlo::testing {
namespace {

// Reuses the panel fixture for its ledger, preferences, time and panel builder, and adds only the
// frontmost tracker.
class DiagnosticsSourcesTests : public PanelModelTest {
protected:
    // Accessibility is granted but posting events is not, which is why the report says it cannot
    // paste. The capture model shows an incognito pause without an end time.
    DiagnosticsSources::Models models(std::shared_ptr<PanelModel> panel)
    {
        return {
            .permissions =
                PermissionsModel::preview({.accessibility = true, .postEvents = false, .pasteboard = PasteboardAccessState::allowed}),
            .capture = CaptureStatusModel::preview({CaptureState::Paused{std::nullopt, CaptureState::PauseReason::incognito}}),
            .onboarding = OnboardingModel::make(main, clock),
            .panel = std::move(panel),
            .preferences = preferences,
            .time = time,
        };
    }

    DiagnosticsSources sources()
    {
        // There is no capture engine here, so its state reads "unknown" while the shown status
        // still comes from the capture model. The trust snapshot grants listening but not posting,
        // so a mix-up of the two would show.
        return {
            .frontmost = frontmost,
            .ledger = ledger,
            .capture = nullptr,
            .trust = [] { return TrustSnapshot{.accessibility = true, .postEvent = false, .listenEvent = true}; },
        };
    }

    std::shared_ptr<FakeFrontmostAppTracker> frontmost = std::make_shared<FakeFrontmostAppTracker>();
};

TEST_F(DiagnosticsSourcesTests, ReportShowsTheLiveAndShownStateButNoClipContent)
{
    // One clip is sensitive and one ordinary: neither text may appear, so leaving out only
    // sensitive content would not be enough.
    ClipSummary secret = summary(1, "hunter2-do-not-leak");
    secret.sensitivity = Sensitivity::sensitive;
    const auto panel = makeModel({secret, summary(2, "ordinary words")});
    frontmost->activate(RunningAppHandle{42, {"org.gnome.Terminal", "Terminal"}});
    // 90 seconds before now is reported as "2 min ago". The entry refers to a clip, but its line
    // names only the kind and the application.
    run(ledger->append(
        {LedgerEntry::Kind::pasted, startTime.advanced(-Duration::seconds(90)), clip(2), "org.gnome.Terminal", std::nullopt}));
    run(ledger->append({LedgerEntry::Kind::captured, startTime.advanced(-Duration::days(31)), clip(1), std::nullopt, std::nullopt}));

    const std::string report = run(DiagnosticsSources::report(sources(), models(panel)));

    for (const char* line :
         {"  Accessibility (AT-SPI bus running): yes\n", "  ListenEvent preflight (X server): yes\n", "  Can paste (Ctrl+V for you): no\n",
          "  Engine: unknown\n", "  Status shown: paused (incognito)\n", "  Onboarding: not finished (step: welcome)\n",
          "  Mode preference: direct\n", "  Frontmost app: org.gnome.Terminal\n", "  Last app other than Tavlo: org.gnome.Terminal\n",
          "Recent Privacy Ledger (newest first)\n  2 min ago pasted app=org.gnome.Terminal\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << report;
    EXPECT_EQ(report.find("Note"), std::string::npos);
    EXPECT_EQ(report.find("captured"), std::string::npos); // older than 30 days
    EXPECT_EQ(report.find("hunter2"), std::string::npos);
    EXPECT_EQ(report.find("ordinary words"), std::string::npos);
}

// After onboarding's practice the hidden panel's last target is Tavlo's own window: the report
// names the application the next opening pastes into, the last one other than Tavlo.
TEST_F(DiagnosticsSourcesTests, AHiddenPanelAimedAtTavloNamesTheApplicationItWillPasteInto)
{
    const auto panel = makeModel({});
    frontmost->activate(RunningAppHandle{42, {"org.gnome.TextEditor", "Text Editor"}});
    // Aims the panel at Tavlo itself, by its own bundle identifier, while the tracker still knows
    // the text editor as the last other application.
    panel->pasteTarget.set(AppIdentity{std::string(TavloPaths::bundleIdentifier), "Tavlo"});
    const std::string report = run(DiagnosticsSources::report(sources(), models(panel)));
    EXPECT_NE(report.find("  Panel destination: org.gnome.TextEditor\n"), std::string::npos) << report;
    EXPECT_NE(report.find("  Decision: paste into Text Editor\n"), std::string::npos) << report;
}

// Copy-only mode names the key of the window the next paste goes to: the panel's own target's, or,
// while a hidden panel is aimed at Tavlo, the window in front's.
TEST_F(DiagnosticsSourcesTests, ACopyOnlyDecisionNamesTheKeyOfTheTargetsWindow)
{
    preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    const auto panel = makeModel({});
    frontmost->activate(RunningAppHandle{42, {"xterm", "XTerm"}});
    // The key follows from the window class: this terminal takes Shift+Insert, and the ordinary
    // window below takes Ctrl+V.
    frontmost->setWindowClass(WindowClass{"xterm", "XTerm"});
    panel->pasteTarget.set(AppIdentity{std::string(TavloPaths::bundleIdentifier), "Tavlo"});
    std::string report = run(DiagnosticsSources::report(sources(), models(panel)));
    EXPECT_NE(report.find("  Decision: copy only, then Shift+Insert in XTerm\n"), std::string::npos) << report;

    // The panel now has a target of its own, so its window class decides, although the terminal is
    // still the one in front.
    panel->pasteTarget.set(AppIdentity{"org.example.Field", "Field"});
    panel->pasteTargetWindowClass.set(WindowClass{"gtk_field.py", "Gtk_field.py"});
    report = run(DiagnosticsSources::report(sources(), models(panel)));
    EXPECT_NE(report.find("  Decision: copy only, then Ctrl+V in Field\n"), std::string::npos) << report;
}

TEST_F(DiagnosticsSourcesTests, FailingLedgerLeavesItsSectionEmptyAndNoSourcesSayNotAvailable)
{
    const auto panel = makeModel({});
    // Only reading fails. The report must still be completed, and since the ledger is its last
    // section, the text ends with the empty marker.
    ledger->setReadFailure(std::make_exception_ptr(std::runtime_error("disk I/O error")));
    const std::string report = run(DiagnosticsSources::report(sources(), models(panel)));
    EXPECT_TRUE(report.ends_with("Recent Privacy Ledger (newest first)\n  (empty)\n")) << report;

    // Without sources the whole report is this one sentence, even though the models are there.
    EXPECT_EQ(run(DiagnosticsSources::report(std::nullopt, models(panel))), "Diagnostics are not available.\n");
}

} // namespace
} // namespace tavlo::testing
