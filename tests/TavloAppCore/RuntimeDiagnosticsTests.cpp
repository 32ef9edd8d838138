/*
 * Checks the wording of the diagnostics report and of its smaller parts: ages, capture states and
 * paste decisions. The detailed report tests start from fullSnapshot(), which fills a
 * RuntimeDiagnostics with fixed values; some then change the fields under test and search the
 * result of report() for whole lines. One test compares the entire English text, so it also pins
 * section order and spacing. Times are offsets from the shared moment `now`, which is stored in
 * the snapshot as well, so the ages do not depend on the real clock.
 */
#include "TavloAppCore/RuntimeDiagnostics.h"
#include "TestSupport/CurrentLocale.h"
#include "TestSupport/SampleMoments.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::moments::now;

// The moment that many milliseconds before `now`: before(1'500) is reported as "1.5 s ago".
Timestamp before(std::int64_t milliseconds)
{
    return Timestamp(now.milliseconds - milliseconds);
}

// Values that could be mistaken for one another differ on purpose, such as the live and the shown
// pasteboard access, so a line that read the wrong field would show. A value changed here also
// changes the full text expected in ReportWritesEverySectionInOrder, and may change lines the
// Wayland and Turkish tests look for.
RuntimeDiagnostics fullSnapshot()
{
    RuntimeDiagnostics snapshot;
    snapshot.now = now;
    snapshot.version = "2.1 (2104)";
    snapshot.bundlePath = "/usr/bin/tavlo-app";
    snapshot.trust = {.accessibility = false, .postEvent = true, .listenEvent = true, .pasteboard = PasteboardAccessState::allowed};
    // Accessibility is true here but false in the live trust above, and that difference brings the
    // Note line into the report. Pasteboard access differs too (ask against allowed), yet the
    // expected text has no note for it.
    snapshot.modelStatus = {.accessibility = true, .postEvents = true, .pasteboard = PasteboardAccessState::ask};
    snapshot.canPaste = true;
    CaptureDiagnostics capture;
    capture.isStarted = true;
    // The engine's state is blocked with `denied` while the access it has seen is `notYetAsked`;
    // the report prints each on its own line.
    capture.state = {CaptureState::Blocked{PasteboardAccessState::denied}};
    capture.access = PasteboardAccessState::notYetAsked;
    capture.readsWhenAccessUndetermined = true;
    capture.suspensions = {"asleep", "screenLocked"};
    // The two ages lie on either side of the change from seconds to minutes: 59'960 ms is still
    // under a minute and rounds to "60.0 s ago", while 60'000 ms is "1 min ago". No time of a
    // saved clip is set, so that line reads "never".
    capture.lastPollAt = before(59'960);
    capture.lastChangeAt = before(60'000);
    capture.missedCopies = 3;
    capture.droppedSensitiveCopies = 2;
    snapshot.capture = capture;
    // The status shown is separate from capture.state above: the report has the engine blocked and
    // the status paused at once. The end lies 300'000 ms ahead, hence "ends in 5 min".
    snapshot.captureState = {CaptureState::Paused{Timestamp(now.milliseconds + 300'000), CaptureState::PauseReason::excludedAppFrontmost}};
    snapshot.onboardingStep = "accessibility";
    snapshot.pasteMode = "direct";
    snapshot.frontmost = "org.gnome.TextEditor";
    // Stored as finished text, which the report prints on its Decision line. No window class is
    // given, so the key named is Ctrl+V.
    snapshot.panelDestination = RuntimeDiagnostics::decisionText(
        {PanelDestination::Case::copyOnly, AppIdentity{"org.gnome.TextEditor", "Text Editor"}}, std::nullopt);
    snapshot.refusedShortcuts = {{"togglePanel", "Ctrl+Alt+V", "another program holds it"}};
    // The reason stays empty: the report explains a shortcut of this kind with its own sentence,
    // whereas a refused one prints the reason it carries.
    snapshot.offLayoutShortcuts = {{"startCollecting", "Super+Ctrl+C", {}}};
    // Listed newest first, as the report's heading says. The second entry has neither an app nor a
    // detail, so its line ends right after "started", without "app=" or a trailing space. Its
    // 7'200'000 ms read "120 min ago", since minutes are not turned into hours.
    snapshot.recentLedger = {
        {before(1'500), "pasted", "org.gnome.TextEditor", "plain text"},
        {before(7'200'000), "started", std::nullopt, ""},
    };
    return snapshot;
}

// The whole string is compared, so a changed word, order, indent or line end fails here. The
// snapshot never sets a backend, and an untouched one is reported as X11.
TEST(RuntimeDiagnosticsTests, ReportWritesEverySectionInOrder)
{
    EXPECT_EQ(fullSnapshot().report(),
              "Tavlo 2.1 (2104) \u2014 /usr/bin/tavlo-app\n"
              "Desktop\n"
              "  Backend: X11\n"
              "Permissions (live, never prompts)\n"
              "  Accessibility (AT-SPI bus running): no\n"
              "  PostEvent preflight (XTEST): yes\n"
              "  ListenEvent preflight (X server): yes\n"
              "  Pasteboard access: allowed\n"
              "Permissions (what Tavlo shows)\n"
              "  Accessibility: yes\n"
              "  Pasteboard access: ask\n"
              "  Can paste (Ctrl+V for you): yes\n"
              "  Note: the shown Accessibility state differs from the live one; it updates on the next refresh\n"
              "Capture\n"
              "  Engine: running\n"
              "  Engine state: blocked by pasteboard access (denied)\n"
              "  Pasteboard access seen by engine: notYetAsked\n"
              "  Reads while access is undecided: yes\n"
              "  Suspended: asleep, screenLocked\n"
              "  Last poll: 60.0 s ago\n"
              "  Last new copy seen: 1 min ago\n"
              "  Last clip saved: never\n"
              "  Copies missed (privacy alert would show): 3\n"
              "  Sensitive copies dropped (no sealing key): 2\n"
              "  Status shown: paused (excludedAppFrontmost), ends in 5 min\n"
              "  Onboarding: not finished (step: accessibility)\n"
              "Paste\n"
              "  Mode preference: direct\n"
              "  Frontmost app: org.gnome.TextEditor\n"
              "  Last app other than Tavlo: none\n"
              "  Panel destination: none\n"
              "  Decision: copy only, then Ctrl+V in Text Editor\n"
              "Shortcuts\n"
              "  Refused: togglePanel Ctrl+Alt+V: another program holds it\n"
              "  On no key of the layout: startCollecting Super+Ctrl+C: no key types its letter; it stays on the key in that place on a "
              "US keyboard\n"
              "Recent Privacy Ledger (newest first)\n"
              "  1.5 s ago pasted app=org.gnome.TextEditor plain text\n"
              "  120 min ago started\n");
}

// On a Wayland session the report names the protocols in use, what the compositor lacks, the
// virtual keyboard in place of XTEST, and what Wayland windows get on each desktop.
TEST(RuntimeDiagnosticsTests, WaylandSessionSaysWhatTheCompositorLacks)
{
    RuntimeDiagnostics snapshot = fullSnapshot();
    // Only virtualKeyboard is left out of the offered features, so the line about what is lacking
    // holds that one protocol.
    snapshot.trust.backend =
        DesktopBackend::decide("wayland-1", {.reachable = true, .dataControl = true, .primarySelection = true, .foreignToplevels = true});
    const std::string report = snapshot.report();
    EXPECT_NE(report.find("Desktop\n  Backend: Wayland (data control)\n  Compositor lacks: zwp_virtual_keyboard_manager_v1\n"),
              std::string::npos)
        << report;
    // trust.postEvent is still true from fullSnapshot(); what changes with the backend is the name
    // in parentheses, XTEST before and the virtual keyboard now.
    EXPECT_NE(report.find("  PostEvent preflight (virtual keyboard): yes\n"), std::string::npos) << report;

    // Without data control the report also prints the lines the compositor's configuration needs,
    // taken from compositorLines and indented like the rest.
    snapshot.trust.backend = DesktopBackend::decide("wayland-0", {.reachable = true});
    snapshot.compositorLines = {"/usr/bin/tavlo open"};
    const std::string withoutDataControl = snapshot.report();
    EXPECT_NE(withoutDataControl.find("  In Wayland windows: only the compositor sees the keys; its configuration needs these lines\n"
                                      "  /usr/bin/tavlo open\n"),
              std::string::npos)
        << withoutDataControl;
}

// What each desktop gives Wayland windows: sway's XWayland hears of their copies only while an X11
// window has focus, mutter relays them at once, KWin's data control sees them; paste reaches X11
// windows only where no virtual keyboard is lent; without foreign toplevels their applications are
// unknown.
TEST(RuntimeDiagnosticsTests, WaylandWindowsAreDescribedAsEachDesktopTreatsThem)
{
    // Each of these four texts is expected as present in at least one case below, so an outdated
    // wording cannot pass merely by being absent everywhere.
    const std::string relayedAtOnce = "  Wayland windows' copies: seen at once: mutter hands each to XWayland as it is made\n";
    const std::string relayedOnFocus = "  Wayland windows' copies: seen only once an X11 window has focus\n";
    const std::string x11PasteOnly =
        "  Paste: into X11 windows; Wayland windows copy only, since this compositor does not let applications type keys\n";
    const std::string unknownApps = "  Wayland windows' applications: \"Unknown app\": this compositor does not name them to applications; "
                                    "X11 windows are named as on X11\n";
    // A desktop is described by what its compositor offers and whether it is GNOME; `present` and
    // `absent` hold the lines its report must and must not contain.
    struct Case {
        const char* name;
        WaylandCompositorFeatures offered;
        bool gnome;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Offers every feature the cases use, so none of the four limiting lines may appear for it.
    const WaylandCompositorFeatures sway{
        .reachable = true, .dataControl = true, .primarySelection = true, .foreignToplevels = true, .virtualKeyboard = true};
    const WaylandCompositorFeatures kwin{.reachable = true, .dataControl = true, .primarySelection = true};
    const WaylandCompositorFeatures mutter{.reachable = true};
    // The last case separates the causes. Like mutter it lacks data control, but it is not GNOME,
    // so copies are seen on focus instead of at once. It does offer foreign toplevels, so the line
    // about unknown applications goes, while the missing virtual keyboard still limits paste to
    // X11 windows.
    for (const Case& each : {Case{"sway", sway, false, {}, {relayedAtOnce, relayedOnFocus, x11PasteOnly, unknownApps}},
                             Case{"KWin", kwin, false, {x11PasteOnly, unknownApps}, {relayedAtOnce, relayedOnFocus}},
                             Case{"mutter", mutter, true, {relayedAtOnce, x11PasteOnly, unknownApps}, {relayedOnFocus}},
                             Case{"sway without data control",
                                  {.reachable = true, .foreignToplevels = true},
                                  false,
                                  {relayedOnFocus, x11PasteOnly},
                                  {relayedAtOnce, unknownApps}}}) {
        SCOPED_TRACE(each.name);
        RuntimeDiagnostics snapshot = fullSnapshot();
        snapshot.trust.backend = DesktopBackend::decide("wayland-1", each.offered);
        // Must follow the assignment above, which replaces the whole backend and would overwrite a
        // flag set earlier.
        snapshot.trust.backend.isGnome = each.gnome;
        const std::string report = snapshot.report();
        for (const std::string& line : each.present)
            EXPECT_NE(report.find(line), std::string::npos) << line << report;
        for (const std::string& line : each.absent)
            EXPECT_EQ(report.find(line), std::string::npos) << line << report;
    }
}

// What is not set here keeps its default. Live and shown accessibility then agree, so there is no
// Note; without a CaptureDiagnostics the engine is "unknown", though the status shown is still
// "running".
TEST(RuntimeDiagnosticsTests, QuietSnapshotLeavesOutTheNoteAndShowsEmptySections)
{
    RuntimeDiagnostics snapshot;
    snapshot.now = now;
    snapshot.version = "unknown";
    snapshot.hasFinishedOnboarding = true;
    snapshot.pasteMode = "copyOnly";
    // A copy without a destination app has its own wording instead of an empty name.
    snapshot.panelDestination = RuntimeDiagnostics::decisionText({PanelDestination::Case::copy, std::nullopt}, std::nullopt);
    const std::string report = snapshot.report();

    EXPECT_EQ(report.find("Note"), std::string::npos);
    // The ledger's heading is searched together with "(empty)", which ties the placeholder to that
    // section.
    for (const char* line : {"  Engine: unknown\n", "  Status shown: running\n", "  Onboarding: finished\n", "  Frontmost app: unknown\n",
                             "  Decision: copy (no destination app)\n", "Recent Privacy Ledger (newest first)\n  (empty)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
}

// Before capture starts nothing is captured, whatever state the engine last reported.
TEST(RuntimeDiagnosticsTests, CaptureNotStartedIsTheStatusShown)
{
    RuntimeDiagnostics snapshot;
    snapshot.now = now;
    // This flag alone changes the status: the untouched snapshot in the test above reads
    // "running".
    snapshot.captureStarted = false;
    EXPECT_NE(snapshot.report().find("  Status shown: not started\n"), std::string::npos) << snapshot.report();
}

TEST(RuntimeDiagnosticsTests, TextsOfAgesStatesAndDecisions)
{
    // Minutes are rounded to the nearest, not cut off: 89'999 ms is just under one and a half and
    // gives 1, while 90'001 ms is just over and gives 2. An age of zero is still written with one
    // decimal.
    EXPECT_EQ(RuntimeDiagnostics::ageText(before(0), now), "0.0 s ago");
    EXPECT_EQ(RuntimeDiagnostics::ageText(before(89'999), now), "1 min ago");
    EXPECT_EQ(RuntimeDiagnostics::ageText(before(90'001), now), "2 min ago");
    // A pause without an end time leaves out the "ends in" part. With one, the time left follows
    // the same units as ages, so 4'500 ms gives "4.5 s".
    EXPECT_EQ(RuntimeDiagnostics::stateText({CaptureState::Paused{std::nullopt, CaptureState::PauseReason::user}}, now), "paused (user)");
    EXPECT_EQ(RuntimeDiagnostics::stateText(
                  {CaptureState::Paused{Timestamp(now.milliseconds + 4'500), CaptureState::PauseReason::incognito}}, now),
              "paused (incognito), ends in 4.5 s");
    const AppIdentity notes{"org.example.Notes", "Notes"};
    EXPECT_EQ(RuntimeDiagnostics::decisionText({PanelDestination::Case::paste, notes}, std::nullopt), "paste into Notes");
    EXPECT_EQ(RuntimeDiagnostics::decisionText({PanelDestination::Case::secureInput, notes}, std::nullopt),
              "copy only, secure input is on in Notes");
}

// A copy only for a terminal fills its PRIMARY too, so the line names the key that reads it.
TEST(RuntimeDiagnosticsTests, ACopyOnlyDecisionNamesTheKeyTheTargetPastesWith)
{
    // The app identifier is the same in every row, so the key cannot come from it. The xterm class
    // gives Shift+Insert; a class that is no terminal, or no class at all, gives Ctrl+V.
    const struct {
        const char* app;
        std::optional<WindowClass> windowClass;
        const char* expected;
    } cases[] = {
        {"XTerm", WindowClass{"xterm", "XTerm"}, "copy only, then Shift+Insert in XTerm"},
        {"Field", WindowClass{"gtk_field.py", "Gtk_field.py"}, "copy only, then Ctrl+V in Field"},
        {"Unknown", std::nullopt, "copy only, then Ctrl+V in Unknown"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.app);
        EXPECT_EQ(RuntimeDiagnostics::decisionText({PanelDestination::Case::copyOnly, AppIdentity{"org.example.App", testCase.app}},
                                                   testCase.windowClass),
                  testCase.expected);
    }
}

// A Turkish user's report is worded in Turkish; what it quotes (case names, identifiers, the
// combinations, the numbers written as the C library writes them) reads as in every report.
TEST(RuntimeDiagnosticsTests, AReportInTurkishKeepsWhatItQuotes)
{
    // Has to exist before report() is called, because the words are chosen while the report is
    // written.
    const testing::CurrentLocale turkish("tr_TR.UTF-8");
    const std::string report = fullSnapshot().report();
    // Each line mixes translated words with quoted ones: `allowed`, `denied` and `accessibility`
    // stay as they are, and 60.0 keeps its decimal point.
    for (const std::string_view line : {
             "Masaüstü\n",
             "  PostEvent ön denetimi (XTEST): evet\n",
             "  Pano erişimi: allowed\n",
             "  Motorun durumu: pano erişimince engellendi (denied)\n",
             "  Son yoklama: 60.0 sn önce\n",
             "  Kaydedilen son öğe: hiç\n",
             "  Gösterilen durum: duraklatıldı (excludedAppFrontmost), 5 dk sonra biter\n",
             "  Tanıtım: tamamlanmadı (adım: accessibility)\n",
             "  Tavlo dışındaki son uygulama: yok\n",
             "  Karar: yalnızca kopyala, ardından Text Editor uygulamasında Ctrl+V\n",
             "  Yerleşimin hiçbir tuşunda değil: startCollecting Super+Ctrl+C: harfini hiçbir tuş yazmıyor; ABD klavyesinde o yerdeki "
             "tuşta kalır\n",
             "  120 dk önce started\n",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    // The English headings contain this word twice, so its absence shows that both were
    // translated.
    EXPECT_EQ(report.find("Permissions"), std::string::npos) << report;
}

} // namespace
} // namespace tavlo
