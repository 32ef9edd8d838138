/*
 * Builds whole settings pages with makePage, changes the models behind them (update state,
 * preferences, permissions) and reads the widgets back by object name, which is mostly the
 * settings key. The models hang on the fixture's app; queued work runs when main is run, and waits
 * end when the clock is advanced, so asynchronous steps happen only where a test asks for them.
 * What the shell would do comes in as functions in SettingsActions, through which the tests supply
 * answers and record requests. The page reads its models when it is made, so a replaced model must
 * be in place before makePage.
 */
#include "SettingsWindowTesting.h"

#include "Platform/Text/LanguageName.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/HiddenSettingsSheet.h"
#include "TavloSettingsUI/UpdatesSection.h"
#include "TavloSupport/Timestamp.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace tavlo::settingsui {
namespace {

using SettingsPanesTest = SettingsWindowTest;

// Finds the row by its key and takes the first checkbox below it. A missing one throws, since a
// reference cannot be null; googletest reports the exception as a failure of the test. The
// reference lasts as long as the page.
QCheckBox& toggleOf(QWidget& page, const char* key)
{
    auto* row = page.findChild<QWidget*>(key);
    if (!row || !row->findChild<QCheckBox*>())
        throw std::runtime_error(std::string("no toggle row ") + key);
    return *row->findChild<QCheckBox*>();
}

QString labelText(QWidget& page, const char* name)
{
    auto* label = page.findChild<QLabel*>(name);
    return label ? label->text() : QString("<none>");
}

// Tells whether the widget would be seen if the page were shown, so the page need not be on
// screen. A missing widget counts as not shown: false alone does not say whether it is hidden or
// was never made.
bool shown(QWidget& page, const char* name)
{
    auto* widget = page.findChild<QWidget*>(name);
    return widget && widget->isVisibleTo(&page);
}

TEST_F(SettingsPanesTest, TheUpdatesSectionFollowsEveryStateOfTheModel)
{
    using Kind = UpdateState::Kind;
    struct Case {
        UpdateState state;
        bool togglesEnabled;
        bool checkEnabled;
        QString status;
        bool ready;
        bool available;
    };
    // Checking by hand is off only while updates are unavailable or a check is running.
    // Downloading still shows the available row, and the ready row takes its place once the
    // version can be installed.
    const Case cases[] = {
        {UpdateState::plain(Kind::unavailable), false, false, "Never checked", false, false},
        {UpdateState::plain(Kind::idle), true, true, "Never checked", false, false},
        {UpdateState::plain(Kind::checking), true, false, "Checking for updates…", false, false},
        {UpdateState::plain(Kind::failed), true, true, "The last check for updates failed.", false, false},
        {UpdateState::withVersion(Kind::available, "2.0"), true, true, "Never checked", false, true},
        {UpdateState::withVersion(Kind::downloading, "2.0"), true, true, "Never checked", false, true},
        {UpdateState::withVersion(Kind::readyToInstall, "2.0"), true, true, "Never checked", true, false},
    };
    // One page goes through the whole table, so each later case also tests the change from the
    // state before it, such as the failure text giving way to "Never checked".
    auto page = makePage(SettingsPane::general);
    for (const Case& testCase : cases) {
        app->update->state.set(testCase.state);
        SCOPED_TRACE(static_cast<int>(testCase.state.kind));
        // isEnabledTo also counts a disabled row around the toggle, up to but not including the
        // page.
        EXPECT_EQ(toggleOf(*page, "settings.general.updates.automaticChecks").isEnabledTo(page.get()), testCase.togglesEnabled);
        EXPECT_EQ(page->findChild<QWidget*>("settings.general.updates.checkNow")->findChild<QPushButton*>()->isEnabledTo(page.get()),
                  testCase.checkEnabled);
        EXPECT_EQ(labelText(*page, "settings.general.updates.status"), testCase.status);
        EXPECT_EQ(shown(*page, "settings.general.updates.ready"), testCase.ready);
        EXPECT_EQ(shown(*page, "settings.general.updates.available"), testCase.available);
        EXPECT_EQ(shown(*page, "settings.general.updates.checkNow"), testCase.state.kind != Kind::unavailable)
            << "without an update driver nothing about updates is offered";
    }
    // The loop ended on the same kind with version 2.0, so only the version changes here; a row
    // that listened to the kind alone would still say 2.0.
    app->update->state.set(UpdateState::withVersion(Kind::readyToInstall, "2.1"));
    EXPECT_TRUE(page->findChild<QWidget*>("settings.general.updates.ready")->findChild<QLabel*>()->text().contains("2.1"));

    app->update->state.set(UpdateState::plain(Kind::idle));
    // Automatic install is switched on before the checks go off, so the toggle has a true value to
    // keep while it is disabled.
    app->update->setAutomaticInstall(true);
    app->update->setAutomaticChecks(false);
    QCheckBox& install = toggleOf(*page, "settings.general.updates.automaticInstall");
    EXPECT_FALSE(install.isEnabledTo(page.get()));
    EXPECT_TRUE(install.isChecked()) << "greyed, not changed";
    app->update->setAutomaticChecks(true);
    EXPECT_TRUE(install.isEnabledTo(page.get()));

    // The instant lies in the middle of November, so the month is the same in every time zone.
    const Timestamp checked(1'700'000'000'000);
    EXPECT_NE(updateStatusLine(UpdateState::plain(Kind::idle), checked, Locale("tr_TR")).find("Kasım"), std::string::npos)
        << "the date is written in the window's locale";
    EXPECT_NE(updateStatusLine(UpdateState::plain(Kind::idle), checked, english).find("November"), std::string::npos);
}

TEST_F(SettingsPanesTest, HapticsIsShownDisabledAndTheCopyOnlyNoteFollowsReturnAndThePermission)
{
    app->preferences->hapticFeedback.set(true);
    app->preferences->pasteMode.set(PasteRequest::Mode::direct);
    app->permissions->status.set({true, true, PasteboardAccessState::allowed});
    auto page = makePage(SettingsPane::general);
    QCheckBox& haptics = toggleOf(*page, "settings.general.haptics");
    EXPECT_FALSE(haptics.isEnabled());
    EXPECT_TRUE(haptics.isChecked());
    EXPECT_FALSE(haptics.accessibleDescription().isEmpty()) << "the note says why";

    // The note belongs to a Return key set to paste where Tavlo can only copy, for want of the
    // permission or because of the paste mode. Permission present: no note. Permission gone: note.
    // Return set to copy: no note, as nothing is missing. Permission back but copy-only mode:
    // note.
    EXPECT_FALSE(shown(*page, "settings.general.returnAction.copyOnly"));
    app->permissions->status.set({false, false, PasteboardAccessState::allowed});
    EXPECT_TRUE(shown(*page, "settings.general.returnAction.copyOnly"));
    app->preferences->returnAction.set(ReturnKeyAction::copy);
    EXPECT_FALSE(shown(*page, "settings.general.returnAction.copyOnly"));
    // Return and the permission are put back first, so the copy-only mode alone accounts for the
    // note.
    app->preferences->returnAction.set(ReturnKeyAction::paste);
    app->permissions->status.set({true, true, PasteboardAccessState::allowed});
    app->preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    EXPECT_TRUE(shown(*page, "settings.general.returnAction.copyOnly"));

    app->preferences->showMenuBarIcon.set(false);
    EXPECT_TRUE(page->findChild<QWidget*>("settings.general.recentCount")->findChild<QComboBox*>()->isEnabledTo(page.get()));
}

TEST_F(SettingsPanesTest, ALanguageIsStoredOnlyWhenItChangesAndThenARestartIsOffered)
{
    // The language choice as the shell would keep it; nullopt is the system language. The
    // functions below refer to these locals, which come before the window and the page and so
    // outlive them.
    std::optional<std::string> stored = "de";
    std::vector<std::optional<std::string>> writes;
    int relaunches = 0;
    SettingsActions actions;
    actions.appLanguages = {"de", "en", "tr"};
    actions.appLanguage = [&] { return stored; };
    actions.setAppLanguage = [&](std::optional<std::string> code) {
        writes.push_back(code);
        stored = code;
    };
    actions.relaunch = [&] { ++relaunches; };
    // The page is declared after the window and so destroyed first, which takes it off the
    // window's list of children; the other way round it would be deleted twice. The window is also
    // where the prompt is looked for.
    QWidget window;
    auto page = makePage(SettingsPane::general, actions);
    page->setParent(&window);
    auto* menu = page->findChild<QWidget*>("settings.general.language")->findChild<QComboBox*>();
    // The system entry comes first and the three languages follow in the order given: 0 system, 1
    // de, 2 en, 3 tr.
    ASSERT_EQ(menu->count(), 4);
    EXPECT_EQ(menu->itemText(0), "System language");
    EXPECT_EQ(menu->itemText(1), "Deutsch");
    EXPECT_EQ(menu->itemText(3), "Türkçe");
    EXPECT_EQ(menu->currentIndex(), 1) << "the stored language is shown without being written";
    EXPECT_TRUE(writes.empty());

    // setCurrentIndex moves the menu but does not emit activated, which Qt sends only for a user's
    // choice, so the two together imitate one.
    const auto choose = [&](int index) {
        menu->setCurrentIndex(index);
        Q_EMIT menu->activated(index);
    };
    const auto prompt = [&] { return window.findChild<QMessageBox*>("settings.general.language.relaunch"); };
    choose(1);
    EXPECT_TRUE(writes.empty()) << "the stored language again stores nothing";
    EXPECT_EQ(prompt(), nullptr);

    choose(0);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes.back(), std::nullopt) << "the system entry removes the override";
    ASSERT_NE(prompt(), nullptr);
    prompt()->buttons().front()->click();
    EXPECT_EQ(relaunches, 1);
    // Clears away the answered prompt, so the next choice starts without one. Deleting null does
    // nothing, so it does not matter whether the click has already destroyed it.
    delete prompt();

    choose(3);
    EXPECT_EQ(writes.back(), std::optional<std::string>("tr"));
    EXPECT_EQ(languageSelfName("fr"), "Français");
    EXPECT_EQ(languageSelfName("zz"), "zz");
}

TEST_F(SettingsPanesTest, PermissionRowsReadTheModelAndCopyOnlyWritesThePasteMode)
{
    struct Case {
        PermissionStatus status;
        QString accessibility;
        QString pasteboard;
    };
    // The second and third cases set the two flags against each other: the accessibility text goes
    // with the second flag, not the first. ask and notYetAsked share one wording.
    const Case cases[] = {
        {{true, true, PasteboardAccessState::allowed}, "Allowed", "Allowed"},
        {{true, false, PasteboardAccessState::ask}, "Not allowed", "Asks each time"},
        {{false, true, PasteboardAccessState::notYetAsked}, "Allowed", "Asks each time"},
        {{false, false, PasteboardAccessState::denied}, "Not allowed", "Denied"},
    };
    SettingsActions actions;
    actions.appURL = "/opt/tavlo/tavlo-app";
    auto page = makePage(SettingsPane::permissions, actions);
    for (const Case& testCase : cases) {
        app->permissions->status.set(testCase.status);
        EXPECT_EQ(labelText(*page, "settings.permissions.accessibility.status"), testCase.accessibility) << "XTEST decides, not AT-SPI";
        EXPECT_EQ(labelText(*page, "settings.permissions.pasteboard.status"), testCase.pasteboard);
        EXPECT_EQ(page->findChild<QWidget*>("settings.permissions.tile"), nullptr)
            << "no list of allowed applications exists here to drag Tavlo into";
    }
    EXPECT_TRUE(page->findChildren<QPushButton*>("settings.permissions.openSettings").isEmpty());

    QCheckBox& copyOnly = toggleOf(*page, "settings.permissions.copyOnly");
    // Set after the page exists, so the checkbox must follow the preference and not merely read it
    // at the start.
    app->preferences->pasteMode.set(PasteRequest::Mode::copyOnly);
    EXPECT_TRUE(copyOnly.isChecked());
    copyOnly.click();
    EXPECT_EQ(app->preferences->pasteMode.get(), PasteRequest::Mode::direct);
}

// On a Wayland session the desktop and clipboard rows say in words what the compositor gives:
// nothing to allow with data control; without it, that copies in Wayland windows are seen only
// once an X11 window has focus, or at once on GNOME; without a virtual keyboard, that Tavlo copies
// in Wayland windows and pastes into X11 ones; without foreign toplevels, "Unknown app". The pane is written
// to TAVLO_SETTINGS_SCREENSHOTS (a folder) when that is set, for a look.
TEST_F(SettingsPanesTest, PermissionTextsFollowTheCompositor)
{
    struct Case {
        const char* name;
        WaylandCompositorFeatures offered;
        bool gnome;
        QString session;
        QString desktop;
        QString clipboard;
    };
    const WaylandCompositorFeatures sway{
        .reachable = true, .dataControl = true, .primarySelection = true, .foreignToplevels = true, .virtualKeyboard = true};
    // Members left out keep their defaults: kwin here lacks foreign toplevels and a virtual
    // keyboard, which gives the two sentences its case expects.
    const WaylandCompositorFeatures kwin{.reachable = true, .dataControl = true, .primarySelection = true};
    // Shared by the three cases without foreign toplevels; it follows the sentence on the
    // clipboard where there is one and precedes the one on typing.
    const QString unknownApps = "This compositor does not tell which Wayland application is in front or made a copy: their copies read "
                                "“Unknown app”, and rules for applications and the paste target apply to X11 windows only, which are named "
                                "as on X11.";
    // The last two cases offer the same features and differ only in gnome, so their different
    // texts come from the desktop and not from the protocols.
    const Case cases[] = {
        {"sway", sway, false, "Wayland", "The compositor offers everything Tavlo uses.",
         "This compositor lets clipboard managers read every copy; there is nothing to allow."},
        {"kwin", kwin, false, "Wayland",
         unknownApps
             + " This compositor does not let applications type keys into Wayland windows: there Tavlo copies the clip and you "
               "press Ctrl+V. X11 windows get Tavlo's paste.",
         "This compositor lets clipboard managers read every copy; there is nothing to allow."},
        {"sway-without-data-control",
         {.reachable = true},
         false,
         "X11 through XWayland",
         "This compositor does not let clipboard managers follow the clipboard: copies made in Wayland windows are seen only once an X11 "
         "window has focus, and Tavlo pastes only into X11 windows. "
             + unknownApps,
         "Copies made in Wayland windows reach Tavlo only once an X11 window has focus: this compositor does not let clipboard managers "
         "follow the clipboard."},
        {"mutter",
         {.reachable = true},
         true,
         "X11 through XWayland",
         "This compositor does not let clipboard managers follow the clipboard, but it hands every copy made in a Wayland window to X11 at "
         "once, where Tavlo reads it. Tavlo pastes into X11 windows. "
             + unknownApps,
         "This compositor hands every copy made in a Wayland window to X11 at once, where Tavlo reads it; there is nothing to allow."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto checker = std::make_shared<testing::FakePermissionChecker>();
        DesktopBackend backend = DesktopBackend::decide("wayland-1", testCase.offered);
        // Set by hand after decide, so the two flags do not depend on the desktop the test runs
        // on. Each case that is not GNOME counts as Sway here, kwin included.
        backend.isSway = !testCase.gnome;
        backend.isGnome = testCase.gnome;
        checker->setDesktopBackend(backend);
        // XTEST serves X11 windows wherever no virtual keyboard serves every window.
        app->permissions = PermissionsModel::make({true, true, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
        // Made after the model is replaced, since the page reads it. The texts are checked before
        // main runs, so they must be there from the start.
        auto page = makePage(SettingsPane::permissions, {});
        EXPECT_EQ(labelText(*page, "settings.permissions.desktop.status"), testCase.session);
        EXPECT_EQ(labelText(*page, "settings.permissions.desktop.detail"), testCase.desktop);
        EXPECT_EQ(labelText(*page, "settings.permissions.accessibility.status"), "Allowed");
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        // The list's contains compares whole label texts, while the joined string below is
        // searched for parts. That search minds case, so "as on X11" in the expected text does not
        // match "On X11".
        EXPECT_TRUE(texts.contains(testCase.clipboard)) << texts.join("\n").toStdString();
        EXPECT_FALSE(texts.join(" ").contains("On X11")) << texts.join("\n").toStdString();
        for (const char* protocolName : {"zwlr_", "zwp_", "data control", "virtual keyboard"})
            EXPECT_FALSE(texts.join(" ").contains(protocolName)) << protocolName << "\n" << texts.join("\n").toStdString();
        if (const QString folder = qEnvironmentVariable("TAVLO_SETTINGS_SCREENSHOTS"); !folder.isEmpty()) {
            page->resize(720, 900);
            page->grab().save(folder + "/permissions-" + testCase.name + ".png");
        }
        // The pane's first refresh runs before the model it reads is replaced.
        main.runUntilIdle();
    }
}

// Where only the desktop's remote desktop portal types into Wayland windows, Permissions has a row
// for it: its Allow button shows the desktop's dialog (nothing else does), and the row follows the
// answer; where the portal keeps no consent the row says the desktop asks at each start. Nowhere
// else is there such a row.
TEST_F(SettingsPanesTest, TypingInWaylandWindowsIsAskedForFromItsRowOnly)
{
    struct Case {
        WaylandTyping answer;
        QString status;
        bool buttonAfter;
    };
    // After a yes the button goes away; after a no it stays, so the user can ask again.
    for (const Case& testCase : {Case{WaylandTyping::allowed, "Allowed", false}, Case{WaylandTyping::notAllowed, "Not allowed", true}}) {
        auto checker = std::make_shared<testing::FakePermissionChecker>();
        checker->setDesktopBackend(DesktopBackend::decide("wayland-1", {.reachable = true}));
        // The first value is the consent as it stands, the second the answer the dialog will give.
        checker->setWaylandTyping(WaylandTyping::notAllowed, testCase.answer);
        app->permissions = PermissionsModel::make({true, true, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
        auto page = makePage(SettingsPane::permissions, {});
        EXPECT_EQ(labelText(*page, "settings.permissions.waylandTyping.status"), "Not allowed");
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.join(" ").contains("it asks again each time Tavlo starts")) << texts.join("\n").toStdString();
        auto* allow = page->findChild<QPushButton*>("settings.permissions.waylandTyping.allow");
        ASSERT_NE(allow, nullptr);
        if (const QString folder = qEnvironmentVariable("TAVLO_SETTINGS_SCREENSHOTS"); !folder.isEmpty()) {
            page->resize(720, 900);
            page->grab().save(folder + "/permissions-wayland-typing.png");
        }
        // Work queued by the new page runs first; otherwise a dialog it asks for would be missed
        // by the count.
        main.runUntilIdle();
        EXPECT_EQ(checker->waylandTypingDialogs(), 0) << "no dialog before the user asks";
        allow->click();
        main.runUntilIdle();
        EXPECT_EQ(checker->waylandTypingDialogs(), 1);
        EXPECT_EQ(labelText(*page, "settings.permissions.waylandTyping.status"), testCase.status);
        EXPECT_EQ(!allow->isHidden(), testCase.buttonAfter);
    }
    auto checker = std::make_shared<testing::FakePermissionChecker>();
    app->permissions = PermissionsModel::make({true, true, PasteboardAccessState::allowed}, {.checker = checker}, main, clock);
    auto page = makePage(SettingsPane::permissions, {});
    EXPECT_EQ(page->findChild<QPushButton*>("settings.permissions.waylandTyping.allow"), nullptr);
    main.runUntilIdle();
}

TEST_F(SettingsPanesTest, TheToolLinkRowOffersWhatItsStateAllowsAndWaitsForTheShell)
{
    struct Case {
        CommandLineToolStatus status;
        QString line;
        bool install;
        bool uninstall;
        QString installTitle;
    };
    // An outdated link can be replaced or removed, so it alone offers both buttons. The title is
    // checked even where the button is hidden, and only the outdated case changes it.
    const Case cases[] = {
        {CommandLineToolStatus::notInstalled(), "Not installed", true, false, "Install…"},
        {{CommandLineToolStatus::Kind::installed, "/home/u/.local/bin/tavlo"}, "/home/u/.local/bin/tavlo", false, true, "Install…"},
        {{CommandLineToolStatus::Kind::outdated, "/usr/local/bin/tavlo"},
         "/usr/local/bin/tavlo points to another copy of Tavlo.",
         true,
         true,
         "Update…"},
        // The package's own tool on the path: nothing to link, and nothing to take away.
        {{CommandLineToolStatus::Kind::onCommandPath, "/usr/bin/tavlo"},
         "/usr/bin/tavlo, installed with Tavlo: your terminal finds it without a link.",
         false,
         false,
         "Install…"},
    };
    for (const Case& testCase : cases) {
        SettingsActions actions;
        actions.commandLineToolStatus = [&] { return testCase.status; };
        auto page = makePage(SettingsPane::automation, actions);
        EXPECT_EQ(labelText(*page, "settings.automation.cli.status"), testCase.line);
        auto* install = page->findChild<QPushButton*>("settings.automation.cli.install");
        EXPECT_EQ(install->isVisibleTo(page.get()), testCase.install);
        EXPECT_EQ(install->text(), testCase.installTitle);
        EXPECT_EQ(page->findChild<QPushButton*>("settings.automation.cli.uninstall")->isVisibleTo(page.get()), testCase.uninstall);
    }

    std::vector<bool> asked;
    SettingsActions actions;
    actions.commandLineToolStatus = [] { return CommandLineToolStatus::notInstalled(); };
    // The lambda is a coroutine, and its captures stay in the lambda object, not in the
    // coroutine's frame, so that object must outlive the wait. It notes the request before it
    // sleeps, which leaves a second in which the answer is still open.
    actions.setCommandLineToolInstalled = [&](bool install) -> Task<CommandLineToolStatus> {
        asked.push_back(install);
        co_await clock.sleep(Duration::seconds(1));
        co_return CommandLineToolStatus{CommandLineToolStatus::Kind::installed, "/tmp/bin/tavlo"};
    };
    auto page = makePage(SettingsPane::automation, actions);
    auto* install = page->findChild<QPushButton*>("settings.automation.cli.install");
    install->click();
    // Runs the request up to its sleep, so the checks that follow see the pane while it waits.
    main.runUntilIdle();
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_FALSE(install->isEnabledTo(page.get())) << "disabled while the shell works";
    EXPECT_EQ(labelText(*page, "settings.automation.cli.status"), "Not installed");
    EXPECT_TRUE(toggleOf(*page, "settings.automation.urlScheme").isEnabledTo(page.get()));
    // Ends the one-second sleep. commandLineToolStatus still says not installed, so the new text
    // can only come from the status the task returned.
    advance(1);
    EXPECT_EQ(labelText(*page, "settings.automation.cli.status"), "/tmp/bin/tavlo");
    EXPECT_TRUE(page->findChild<QPushButton*>("settings.automation.cli.uninstall")->isEnabledTo(page.get()));
}

TEST_F(SettingsPanesTest, AutomationGreysWhatItsSwitchesTurnOffAndWhatThisDesktopLacks)
{
    // The confirmation is on while links are not allowed, so the box must be greyed and yet stay
    // checked.
    app->preferences->confirmURLActions.set(true);
    app->preferences->allowURLScheme.set(false);
    auto page = makePage(SettingsPane::automation);
    QCheckBox& confirm = toggleOf(*page, "settings.automation.confirmLinks");
    // The row's title is greyed with its switch, so the row reads as off, not as broken.
    QLabel* title = nullptr;
    // The title is found by its buddy, the control that a QLabel is tied to.
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->buddy() == &confirm)
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(confirm.isEnabledTo(page.get()));
    EXPECT_FALSE(title->isEnabledTo(page.get()));
    EXPECT_TRUE(confirm.isChecked());
    app->preferences->allowURLScheme.set(true);
    EXPECT_TRUE(confirm.isEnabledTo(page.get()));
    EXPECT_TRUE(title->isEnabledTo(page.get()));
    for (const char* key : {"settings.automation.shortcuts", "settings.automation.appleScript.dictionary"}) {
        auto* button = page->findChild<QWidget*>(key)->findChild<QPushButton*>();
        EXPECT_FALSE(button->isEnabled()) << key;
        EXPECT_TRUE(button->isVisibleTo(page.get())) << key;
        EXPECT_TRUE(button->accessibleDescription().contains("D-Bus")) << key;
    }
}

TEST_F(SettingsPanesTest, TheHiddenSettingsSheetListsBothSettingsWithTheirCommandsAndReturnClosesIt)
{
    // German groups 1000 as 1.000, so with this locale a bound formatted with grouping would not
    // match the text below.
    std::unique_ptr<QDialog> sheet(makeHiddenSettingsSheet(Locale("de_DE")));
    // Right-to-left is set on the sheet so that the commands label must show a left-to-right
    // direction of its own and not an inherited one.
    sheet->setLayoutDirection(Qt::RightToLeft);
    sheet->show();
    EXPECT_EQ(sheet->width(), 520);
    auto* interval = sheet->findChild<QWidget*>("minimumPollInterval");
    ASSERT_NE(interval, nullptr);
    ASSERT_NE(sheet->findChild<QWidget*>("queueInterceptionStrategy"), nullptr);
    QStringList texts;
    for (const QLabel* label : interval->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("100 to 1000")) << "bounds without grouping, whatever the language";
    auto* commands = interval->findChild<QLabel*>("commands");
    EXPECT_EQ(commands->text(),
              "tavlo-defaults write com.pemtar.Tavlo minimumPollInterval -int 250\n"
              "tavlo-defaults delete com.pemtar.Tavlo minimumPollInterval");
    EXPECT_EQ(commands->layoutDirection(), Qt::LeftToRight);
    EXPECT_TRUE(commands->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent straight to the sheet, which needs no keyboard focus this way, and handled before
    // sendEvent returns, so the result can be read at once.
    QApplication::sendEvent(sheet.get(), &enter);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

} // namespace
} // namespace tavlo::settingsui
