// The shell's operations over a live application model: links and script commands, the settings
// actions' destinations and the command-line tool, the restore and export dialogs, the reuse of
// its windows and the onboarding's entry.
#include "FakeXdgOpen.h"
#include "ShellTesting.h"
#include "Platform/Text/FileURL.h"
#include "TavloOnboardingUI/OnboardingWindowController.h"
#include "Tavlo/ShellWindow.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/BackupRestore.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/HandOverHooks.h"
#include "TavloAppCore/OnboardingContext.h"
#include "DomainFakes/SampleSummaries.h"
#include "TavloAppCore/OnboardingEntry.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/SettingsActions.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloSettingsUI/PrivacyLedgerView.h"
#include "TavloSettingsUI/SettingsView.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Tavlo/PanelWindowController.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloWindowing/FakeScreens.h"

#include <QApplication>

#include <fstream>

namespace tavlo::testing {
namespace {

using Place = SettingsDestination::Place;

// The parse result is dereferenced without a check, so the text must be a well-formed URL.
URL link(const std::string& text)
{
    return *URL::parse(text);
}

// Compares the start of each message, so a line that ends in a varying reason, such as "Ledger
// export failed: " and what follows, is found by its fixed part.
bool logged(const CapturedLog& log, const std::string& start)
{
    for (const std::string& message : log.messages())
        if (message.rfind(start, 0) == 0)
            return true;
    return false;
}

// What the links asked of the capture's privacy controls, in order.
std::vector<std::string> pausesAndResumes(const FakePrivacyController& privacy)
{
    // Pauses are matched by prefix because the fake records the argument too, as in "pause:none",
    // while "resume" has to match exactly. Other recorded calls are dropped, so the lists compared
    // in the tests hold just these two kinds.
    std::vector<std::string> asked;
    for (const std::string& call : privacy.calls())
        if (call.rfind("pause", 0) == 0 || call == "resume")
            asked.push_back(call);
    return asked;
}

// Walks one shell through the settings in turn. Alerts and privacy calls add up over the whole
// test, so each step is judged by whether a count grew or stood still since the step before.
TEST_F(ShellTest, LinksRunOnlyWhenAllowedAndConfirmedWhereTheyChangeSomething)
{
    // Without a model nothing happens, not even a log line.
    follow(shell->handleLink(link("tavlo://pause")));
    EXPECT_TRUE(log.messages().empty());

    launchModel();
    follow(shell->handleLink(link("tavlo://pause")));
    EXPECT_TRUE(dialogs->alerts.empty()) << "pausing asks nobody";

    // Alert answers are button positions: with the buttons "Allow" and "Cancel", 0 allows and 1
    // cancels.
    dialogs->alertAnswers = {1};
    follow(shell->handleLink(link("tavlo://resume")));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    // The one entry is the pause made earlier; the cancelled resume added nothing.
    EXPECT_EQ(pausesAndResumes(*privacy), std::vector<std::string>{"pause:none"}) << "cancelled";

    dialogs->alertAnswers = {0};
    follow(shell->handleLink(link("tavlo://resume")));
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts.back().buttons, (std::vector<std::string>{"Allow", "Cancel"}));
    EXPECT_TRUE(dialogs->alerts.back().answeredByHand) << "a trust prompt, which only the user's own hands answer";
    EXPECT_EQ(pausesAndResumes(*privacy), (std::vector<std::string>{"pause:none", "resume"})) << "allowed";

    preferences->confirmURLActions.set(false);
    follow(shell->handleLink(link("tavlo://resume")));
    EXPECT_EQ(dialogs->alerts.size(), 2u) << "runs without asking when confirmation is off";
    // The calls are now one pause and two resumes, while the alerts stay at two: the third call
    // came without a question.
    EXPECT_EQ(pausesAndResumes(*privacy).size(), 3u);

    follow(shell->handleLink(link("tavlo://nowhere")));
    EXPECT_TRUE(logged(log, "Ignored a tavlo:// link that matches no route"));

    preferences->allowURLScheme.set(false);
    follow(shell->handleLink(link("tavlo://resume")));
    EXPECT_TRUE(logged(log, "Ignored a tavlo:// link: the URL scheme is off"));
    // Neither count moved, so a link that arrives while the scheme is off is dropped before any
    // question and before any action.
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(pausesAndResumes(*privacy).size(), 3u);
}

// The lock is applied when the command runs, not when the link is confirmed: the single alert
// shows that the user was asked, and the log shows that the allowed command failed all the same.
TEST_F(ShellTest, ALinkRefusedByTheLockFailsEvenAfterTheUserAllowedIt)
{
    launchModel();
    preferences->appLockEnabled.set(true);
    model->appLock->isLocked.set(true);
    dialogs->alertAnswers = {0};
    follow(shell->handleLink(link("tavlo://queue/next")));
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_TRUE(logged(log, "tavlo:// link failed: "));
}

// Runs a task that is expected to throw and gives back the error's case. Exceptions of another
// type pass through to the test framework.
AutomationError::Case refusal(ManualExecutor& main, Task<void> task)
{
    try {
        runToEnd(main, std::move(task));
    } catch (const AutomationError& error) {
        return error.errorCase();
    }
    // A task that ends normally fails the test here, but the function still has to return
    // something. No caller expects notFound, so the caller's comparison fails as well.
    ADD_FAILURE() << "not refused";
    return AutomationError::Case::notFound;
}

// Drops the host so that the request fits refusal(), which takes a Task<void>. The shell is taken
// by value, which keeps it alive in the coroutine for as long as the task is suspended.
Task<void> hostOf(std::shared_ptr<ShellController> shell)
{
    const std::shared_ptr<AutomationHost> host = co_await shell->scriptingHost();
    static_cast<void>(host);
}

// The two refusals have to stay distinct: a shell without a model answers failed, while one whose
// scripting is switched off answers disabled. Running a command and asking for the host are both
// held to this.
TEST_F(ShellTest, ScriptsAreRefusedWithoutAModelOrWhileTurnedOff)
{
    const AutomationCommand pause{AutomationCommand::Pause{std::nullopt}};
    EXPECT_EQ(refusal(main, shell->runScriptCommand(pause)), AutomationError::Case::failed);
    EXPECT_EQ(refusal(main, hostOf(shell)), AutomationError::Case::failed);

    launchModel();
    preferences->appleScriptEnabled.set(false);
    EXPECT_EQ(refusal(main, shell->runScriptCommand(pause)), AutomationError::Case::disabled);
    EXPECT_EQ(refusal(main, hostOf(shell)), AutomationError::Case::disabled);
    EXPECT_TRUE(pausesAndResumes(*privacy).empty());

    preferences->appleScriptEnabled.set(true);
    // The same command now goes through, so the refusal before it came from the setting and from
    // nothing in the command.
    follow(shell->runScriptCommand(pause));
    EXPECT_EQ(pausesAndResumes(*privacy), std::vector<std::string>{"pause:none"});
}

TEST_F(ShellTest, DestinationsNeedAModelAndOpenThePanelWhereAsked)
{
    FakeXdgOpen xdgOpen;
    launchModel();
    const auto actions = shell->settingsActions();
    ASSERT_TRUE(actions.show);

    // The test adds no pinboard with this id to the model; the panel's scope takes the id as it
    // was asked for.
    const PinboardID board = PinboardID(UUID::random());
    actions.show({SettingsDestination::Pinboard{board}});
    EXPECT_EQ(model->panel->panelScope.get(), PanelScope::pinboard(board));

    actions.show({Place::backups});
    // The folder has to exist by the time its URL is handed to the opener.
    EXPECT_TRUE(std::filesystem::is_directory(library.paths.backups));
    EXPECT_EQ(xdgOpen.arguments(), FileURL::fromPath(library.paths.backups, true).text() + "\n");

    actions.show({Place::privacyLedger});
    ASSERT_TRUE(shell->ledgerWindow);
    EXPECT_TRUE(shell->ledgerWindow->isVisible());

    // A shell without a model does nothing for any destination.
    const auto bare = std::make_shared<ShellController>(options, ShellController::Runtime{main, clock, main});
    // With the services in place and the model still absent, it is the missing model that stops
    // both destinations.
    bare->environment = shell->environment;
    bare->showSettingsDestination({Place::dataFolder});
    bare->showSettingsDestination({Place::privacyLedger});
    EXPECT_FALSE(bare->ledgerWindow);
}

// Settings › Pinboards & Snippets › a smart pinboard's "Edit Rules…": the panel opens on the
// pinboard with its rule editor over it, holding the pinboard's rule.
TEST_F(ShellTest, EditRulesOpensThePinboardWithItsRuleEditor)
{
    // Builds the panel window by hand over fake screens and a fake fader, then follows the
    // settings action through to the sheet held by the panel controller's organization state.
    launchModel();
    const Pinboard links{PinboardID(UUID::random()), "Links", std::nullopt, std::nullopt, 1, SmartRule::kind(ContentKind::link),
                         PinboardSort::manual};
    // The rule expected in the editor further down comes from this entry; an id that is not in the
    // list opens no editor.
    model->organization->pinboards.set({links});
    FakeScreens screens;
    screens.screenList = {plainScreen("main", 0, 0, 1440, 900)};
    FakeFader fader;
    PanelPeekSource peek;
    // Background work is given the same hand-run executor as the main work, so nothing in the
    // panel runs on another thread through this platform.
    PanelPlatform platform{.announcer = std::make_shared<ui::ScreenReaderAnnouncer>(),
                           .clock = clock,
                           .time = model->time,
                           .log = Logger("com.pemtar.Tavlo", "Panel"),
                           .main = main,
                           .background = &main};
    shell->panelWindow = PanelWindowController::make(
        PanelWindowModels::of(
            *model->panel, peek, [] {}, *preferences),
        PanelController::make(model, PanelTiming::standard(clock), std::move(platform)), {}, [] { return true; }, screens, fader, main);

    shell->settingsActions().show({SettingsDestination::SmartPinboardRules{links.id}});
    EXPECT_EQ(model->panel->panelScope.get(), PanelScope::pinboard(links.id));
    using Organization = OrganizationUIState;
    EXPECT_EQ(shell->panelWindow->controller->organization->sheet.get(),
              std::optional<Organization::Sheet>(Organization::SmartRuleRequest{links.id, links.rule, false}));

    // A pinboard deleted meanwhile: its panel, no editor.
    shell->panelWindow->controller->organization->closeSheet();
    shell->settingsActions().show({SettingsDestination::SmartPinboardRules{PinboardID(UUID::random())}});
    // The earlier sheet was closed first, so an empty value means that the unknown id opened no
    // editor, not that an old one was overlooked.
    EXPECT_EQ(shell->panelWindow->controller->organization->sheet.get(), std::nullopt);
    main.runUntilIdle();
    // The shell belongs to the fixture and outlives this test's screens, fader and peek source, so
    // the panel window built over them is dropped while they still exist.
    shell->panelWindow.reset();
}

// The actions are taken from the shell and then outlive it, so their callbacks may not count on
// the shell being there.
TEST_F(ShellTest, TheActionsAnswerNeutrallyOnceTheShellIsGone)
{
    const SettingsActions actions = shell->settingsActions();
    // This callback is left unset while the shell has no environment, so a user of the actions has
    // to test it before calling.
    EXPECT_FALSE(actions.displayString) << "no services yet";
    EXPECT_EQ(actions.appLanguages, (std::vector<std::string>{"en", "tr"}));
    actions.setAppLanguage("tr");
    EXPECT_EQ(actions.appLanguage(), "tr");
    shell.reset();
    // From here on the shell is gone: questions get the value that means nothing was done, and the
    // last two calls, which return nothing, simply have to come back.
    EXPECT_EQ(actions.commandLineToolStatus(), CommandLineToolStatus::notInstalled());
    EXPECT_FALSE(run(actions.backUpNow()));
    EXPECT_FALSE(run(actions.clearLedger()));
    actions.show({Place::onboarding});
    actions.relaunch();
}

// Onboarding opens long after the launch (from the tray, a banner's Repair or the footer's Enable
// Paste), so its context is checked where it is made: every callback it is handed is set.
TEST_F(ShellTest, OnboardingIsHandedEveryJoin)
{
    launchModel();
    const OnboardingContext context = run(shell->makeOnboardingContext());
    // The result lists the names of the callbacks left empty, so a failure prints which one is
    // missing.
    EXPECT_EQ(onboardingContextHooks().emptyIn(context), std::vector<std::string>{});
    EXPECT_EQ(shell->joinsLeftEmpty, std::vector<std::string>{});

    // The practice step's hint names the key the panel reads for its sheet of every key now.
    EXPECT_EQ(context.allKeysKeycap(), "Ctrl+/");
    // This is a copy of the bindings; the change takes effect once it is set back.
    CommandBindings bindings = model->preferences->commandBindings.get();
    bindings[CommandID::copy] = KeyCombo{44, KeyCombo::Modifiers::command}; // Ctrl+/
    model->preferences->commandBindings.set(bindings);
    // The context was made before the binding changed, so the callback has to read the bindings at
    // each call. With Ctrl+/ now taken by the copy command, the hint moves to the other key.
    EXPECT_EQ(context.allKeysKeycap(), "Ctrl+Shift+K");
}

TEST_F(ShellTest, ClearingTheLedgerPrunesEverythingUpToASecondAhead)
{
    EXPECT_FALSE(run(shell->clearLedger())) << "no services yet";
    launchModel();
    EXPECT_TRUE(run(shell->clearLedger()));
    // The cut-off lies 1000 ms past the present, so an entry stamped at this very moment is older
    // than it and goes too. Only the last prune is looked at, whatever was pruned before.
    EXPECT_EQ(ledger->prunes().back(), Timestamp(time->now().milliseconds + 1000));
}

// On a new account: the dialog opens in ~/.local/bin, made for it, and the link goes where the
// user chose.
TEST_F(ShellTest, TheToolLinkIsInstalledWhereTheUserChoseAndRemovedFromTheFirstFolder)
{
    TemporaryDirectory home;
    // Copied into a string because setenv may invalidate the pointer that getenv returned. HOME
    // has to be set when the test starts.
    const std::string savedHome = std::getenv("HOME");
    ::setenv("HOME", home.path().c_str(), 1);
    shell->commandLineTool = home / "tool" / "tavlo";
    std::filesystem::create_directories(shell->commandLineTool.parent_path());
    std::ofstream(shell->commandLineTool) << "#!/bin/sh\n";
    std::filesystem::permissions(shell->commandLineTool, std::filesystem::perms::owner_all);
    EXPECT_EQ(shell->commandLineToolStatus(), CommandLineToolStatus::notInstalled());

    // No answer is scripted for the folder dialog, which counts as cancelling it. The suggested
    // folder is made even so, as the checks below show.
    EXPECT_EQ(run(shell->setCommandLineToolInstalled(true)), CommandLineToolStatus::notInstalled()) << "cancelled";
    ASSERT_EQ(dialogs->openPanels.size(), 1u);
    EXPECT_EQ(dialogs->openPanels.front().startFolder, home / ".local/bin");
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/bin"));
    EXPECT_TRUE(dialogs->openPanels.front().choosesFolders);

    // The test does not create this folder itself, and it differs from the suggested one, so the
    // link's path shows that the user's choice was followed.
    dialogs->openAnswers = {home / "bin"};
    const CommandLineToolStatus installed = run(shell->setCommandLineToolInstalled(true));
    EXPECT_EQ(installed, (CommandLineToolStatus{CommandLineToolStatus::Kind::installed, (home / "bin/tavlo").string()}));
    // Asking afresh has to give the same kind and path that the installation reported.
    EXPECT_EQ(shell->commandLineToolStatus(), installed);

    EXPECT_EQ(run(shell->setCommandLineToolInstalled(false)), CommandLineToolStatus::notInstalled());
    EXPECT_FALSE(std::filesystem::is_symlink(home / "bin/tavlo"));

    // A tool that is gone is never linked: the status says so and the failure is logged.
    std::filesystem::remove(shell->commandLineTool);
    dialogs->openAnswers = {home / "bin"};
    EXPECT_EQ(run(shell->setCommandLineToolInstalled(true)), CommandLineToolStatus::notInstalled());
    // symlink_status looks at the link itself. A plain exists() would follow a link to the removed
    // tool and answer false, hiding a dangling link.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(home / "bin/tavlo")));
    EXPECT_TRUE(logged(log, "Installing the tavlo link failed: "));
    ::setenv("HOME", savedHome.c_str(), 1);
}

// A restore has to pass three gates in order: a file chosen in the dialog, a yes in the alert and
// a check of the file. Each step below fails at a later gate than the one before, up to the last,
// whose file does not exist.
TEST_F(ShellTest, ARestoreIsStagedOnlyForAConfirmedSoundLibrary)
{
    launchModel();
    // What is pending is asked of a separate object over the same paths, not of the shell, so the
    // answer does not depend on what the shell remembers.
    const BackupRestore restore(library.paths);
    // Cancelled in the dialog: nothing asked, nothing staged.
    shell->restoreBackup();
    EXPECT_TRUE(dialogs->alerts.empty());
    ASSERT_EQ(dialogs->openPanels.size(), 1u);
    EXPECT_EQ(dialogs->openPanels.front().startFolder, library.paths.backups);

    // The name carries the backup's date, from which the alert's message is expected to mention
    // the year 2024.
    const std::filesystem::path notALibrary = library.folder / "Tavlo-2024-01-02-030405.sqlite";
    std::ofstream(notALibrary) << "not a database";
    // Cancelled in the alert.
    dialogs->openAnswers = {notALibrary};
    dialogs->alertAnswers = {1};
    shell->restoreBackup();
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_NE(dialogs->alerts.front().message.find("2024"), std::string::npos) << dialogs->alerts.front().message;
    EXPECT_FALSE(restore.pendingBackup());

    // Confirmed, but not a library: refused and logged, the application keeps running.
    dialogs->openAnswers = {notALibrary};
    dialogs->alertAnswers = {0};
    shell->restoreBackup();
    EXPECT_FALSE(restore.pendingBackup());
    // The log line tells this refusal apart from a cancelled alert, which also leaves nothing
    // pending.
    EXPECT_TRUE(logged(log, "Staging the restore failed: "));

    // A file gone between dialog and alert.
    dialogs->openAnswers = {library.folder / "gone.sqlite"};
    dialogs->alertAnswers = {0};
    shell->restoreBackup();
    EXPECT_FALSE(restore.pendingBackup());
}

TEST_F(ShellTest, TheLedgerExportReplacesTheChosenFile)
{
    FakeXdgOpen xdgOpen;
    launchModel();
    run(shell->exportLedger());
    EXPECT_EQ(dialogs->savePanels.size(), 1u) << "cancelled";

    const std::filesystem::path file = library.folder / "ledger.csv";
    // The old text is longer than the new header line, so writing over it without truncating would
    // leave a tail that the comparison below catches.
    std::ofstream(file) << "an older export that is much longer than the new one\n";
    dialogs->saveAnswers = {file};
    run(shell->exportLedger());
    std::ifstream written(file);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // The ledger has no entries here, so the export is the header alone.
    EXPECT_EQ(text, "time,kind,app,clip,detail\n");

    // A failure to read the ledger ends in the log: the export task returns normally and no
    // exception reaches the test.
    ledger->setReadFailure(std::make_exception_ptr(std::runtime_error("disk gone")));
    dialogs->saveAnswers = {file};
    run(shell->exportLedger());
    EXPECT_TRUE(logged(log, "Ledger export failed: "));
}

TEST_F(ShellTest, WindowsAreMadeOnceAndSettingsTakesNewContentOnlyForAPane)
{
    shell->openSettings();
    EXPECT_FALSE(shell->settingsWindow) << "no model yet";
    launchModel();

    shell->openSettings();
    ASSERT_TRUE(shell->settingsWindow);
    // The reference stays good for the whole test because closing the window hides it and does not
    // destroy it.
    auto& settings = static_cast<ShellWindow&>(*shell->settingsWindow);
    EXPECT_EQ(settings.size(), QSize(780, 560));
    QWidget* first = settings.content();
    // The content is looked up at each call because opening a named pane may replace it, which
    // would leave a stored view pointer dangling. The cast to a reference throws if the content is
    // of another type.
    const auto shownPane = [&] { return dynamic_cast<settingsui::SettingsView&>(*settings.content()).selection(); };
    EXPECT_EQ(shownPane(), SettingsPane::general);
    settings.close();
    shell->openSettings();
    // Reopening without a pane keeps the same widget, and with it whatever the user had open
    // there.
    EXPECT_EQ(settings.content(), first);
    EXPECT_TRUE(settings.isVisible());
    shell->openSettings(SettingsPane::shortcuts);
    EXPECT_EQ(shownPane(), SettingsPane::shortcuts);
    shell->openSettings(SettingsPane::pinboardsSnippets);
    EXPECT_EQ(shownPane(), SettingsPane::pinboardsSnippets);

    shell->openPrivacyLedger();
    auto& ledgerWindow = static_cast<ShellWindow&>(*shell->ledgerWindow);
    // This local hides the fixture's ledger for the rest of the test.
    QWidget* ledger = ledgerWindow.content();
    EXPECT_NE(dynamic_cast<settingsui::PrivacyLedgerView*>(ledger), nullptr);
    EXPECT_EQ(ledgerWindow.minimumSize(), QSize(560, 420));
    shell->openPrivacyLedger();
    EXPECT_EQ(ledgerWindow.content(), ledger) << "the window and the period the user chose are kept";
}

// Opens onboarding twice on one model, first with clipboard access denied and then with nothing
// missing, and compares the entry chosen each time.
TEST_F(ShellTest, OnboardingOpensAsARepairOnlyWhenAPermissionIsMissing)
{
    launchModel();
    model->permissions->status.set({false, false, PasteboardAccessState::denied});
    preferences->pasteMode.set(PasteRequest::Mode::direct);
    shell->openOnboarding();
    // openOnboarding() only starts the work; the window appears once the executor has run it.
    ASSERT_TRUE(runUntil([&] { return shell->onboardingWindow != nullptr; }));
    // Just the denied clipboard access is listed; the two false flags in the status add no repair
    // of their own.
    EXPECT_EQ(shell->onboardingWindow->entry(),
              (OnboardingEntry{OnboardingEntry::Repair{{PermissionRepair::PasteboardAccess{PasteboardAccessState::denied}}}}));
    EXPECT_TRUE(shell->observesPractice);

    // Presenting again only brings the same window forward, whatever the entry.
    const auto first = shell->onboardingWindow;
    run(shell->presentOnboarding({OnboardingEntry::FirstRun{}}));
    EXPECT_EQ(shell->onboardingWindow, first);

    first->window()->close();
    // The window is let go through Qt's events as well as the executor, so both have to be run
    // until the shell has dropped it.
    ASSERT_TRUE(runUntil([&] {
        QApplication::processEvents();
        return shell->onboardingWindow == nullptr;
    }));
    // The watch on the practice step ends with the window; the second opening starts from a shell
    // that holds neither.
    EXPECT_FALSE(shell->observesPractice);

    model->permissions->status.set({true, true, PasteboardAccessState::allowed});
    preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    shell->openOnboarding();
    ASSERT_TRUE(runUntil([&] { return shell->onboardingWindow != nullptr; }));
    EXPECT_EQ(shell->onboardingWindow->entry(), (OnboardingEntry{OnboardingEntry::RunAgain{}}));
}

TEST_F(ShellTest, TheAppChooserReadsTheChosenDesktopEntry)
{
    EXPECT_EQ(shell->chooseAppToExclude(), std::nullopt);
    const std::filesystem::path entry = library.folder / "org.example.Vault.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Vault\nExec=vault\n";
    dialogs->applicationAnswers = {entry};
    // The identifier is the file name without ".desktop", and the name is read from the entry's
    // Name key.
    EXPECT_EQ(shell->chooseAppToExclude(), (OnboardingApp{{}, "Vault", "org.example.Vault"}));
}

// Three conditions have to hold together: an onboarding window, the practice step showing, and a
// panel closed by a paste. The calls below lack one of them in turn until the last meets all
// three.
TEST_F(ShellTest, APasteMarksThePracticeOnlyWhileOnboardingShowsIt)
{
    launchModel();
    shell->hidePanel(PanelCloseReason::pasted);
    EXPECT_FALSE(model->onboarding->practice.get().pasted) << "no onboarding window";

    run(shell->presentOnboarding({OnboardingEntry::FirstRun{}}));
    ASSERT_TRUE(shell->onboardingWindow);
    shell->hidePanel(PanelCloseReason::pasted);
    EXPECT_FALSE(model->onboarding->practice.get().pasted) << "another step";

    model->onboarding->goTo(OnboardingModel::Step::practice);
    shell->hidePanel(PanelCloseReason::escape);
    EXPECT_FALSE(model->onboarding->practice.get().pasted);
    shell->hidePanel(PanelCloseReason::pasted);
    EXPECT_TRUE(model->onboarding->practice.get().pasted);

    // The watch armed with the window sees a shape chosen in the panel.
    model->panel->activeShape.set(PasteShape::plainText);
    // The chosen shape reaches the watch through the main executor, so the flag is not set until
    // its queue has run.
    main.runUntilIdle();
    EXPECT_TRUE(model->onboarding->practice.get().changedShape);
}

// lastSoundedClip follows the newest clip the tray offers, whether or not a sound was played for
// it, so these checks show which clip was dealt with.
TEST_F(ShellTest, OnlyClipsCapturedDuringThisRunCountAsNewForTheCaptureSound)
{
    launchModel();
    shell->observeNewClipSound();
    EXPECT_EQ(shell->lastSoundedClip, std::nullopt);

    ClipSummary older = summary(1, "before the run");
    // One millisecond before the moment from which clips count as new, the closest a clip can come
    // and still be old.
    older.createdAt = Timestamp(shell->soundsSince.milliseconds - 1);
    clips->publish({ClipChange::Inserted{older}});
    main.runUntilIdle();
    EXPECT_EQ(shell->lastSoundedClip, older.id) << "dealt with, silently";

    ClipSummary secret = summary(2, "hunter2");
    secret.sensitivity = Sensitivity::sensitive;
    clips->publish({ClipChange::Inserted{secret}});
    // The published change is handled on the main executor; without this run the check would read
    // the state from before it.
    main.runUntilIdle();
    EXPECT_EQ(shell->lastSoundedClip, older.id) << "the tray never offers a sensitive clip";

    preferences->appLockEnabled.set(true);
    model->appLock->isLocked.set(true);
    clips->publish({ClipChange::Inserted{summary(3, "while locked")}});
    main.runUntilIdle();
    // Locking clears the remembered clip too, so it does not keep pointing at the older one.
    EXPECT_EQ(shell->lastSoundedClip, std::nullopt) << "the list is empty while locked";
}

} // namespace
} // namespace tavlo::testing
