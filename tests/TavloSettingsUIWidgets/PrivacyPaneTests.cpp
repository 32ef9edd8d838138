/*
 * Drives the privacy settings pane, the list of applications that are never saved, and the
 * application chooser. Most tests work a control and then compare the stored preference or profile
 * with what the control shows, since the widgets follow the stored value. The fixture points the
 * desktop-entry search at a temporary folder, which install() fills, and replaces the
 * authenticator with a scripted one. Work started by a click may be asynchronous, so
 * main.runUntilIdle() comes before checks on its result. The last test needs no fixture and checks
 * the choice of suggestion on its own.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloDomain/UserAuthenticating.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/ApplicationChooserDialog.h"
#include "TavloSettingsUI/ExcludedAppsList.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <fstream>

namespace tavlo::settingsui {
namespace {

// Answers at once with whatever the test has put in offered and passes, and keeps the reason of
// each request. An empty prompts list therefore proves that nobody was asked. As it starts, a
// password is offered but authentication fails.
class FakeAuthenticator final : public UserAuthenticating {
public:
    AuthenticationAvailability offered = AuthenticationAvailability::passwordOnly;
    bool passes = false;
    std::vector<std::string> prompts;

    Task<AuthenticationAvailability> availability() override { co_return offered; }
    Task<bool> authenticate(std::string reason) override
    {
        prompts.push_back(std::move(reason));
        co_return passes;
    }
};

class PrivacyPaneTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the lines below change objects reached through app.
        SettingsWindowTest::SetUp();
        // No installed application may leak in from the machine running the tests.
        environment.set("XDG_DATA_HOME", data.path().string());
        // This folder is never created, so the system-wide search finds nothing.
        environment.set("XDG_DATA_DIRS", (data.path() / "system").string());
        // Opening an output file does not create its folders, so install() relies on both
        // existing, including vendor for the nested entry.
        std::filesystem::create_directories(data.path() / "applications" / "vendor");
        // Starts without any application profiles, so the lists hold only what a test adds.
        app->profiles->profiles.set({});
        app->appLock->authenticator = authenticator;
    }
    Preferences& preferences() { return *app->preferences; }
    // Writes a desktop entry at a path below the applications folder. Text in more goes into the
    // same group and must bring its own line ends. The stream is a temporary, so the file is
    // closed and complete when the call returns.
    void install(const std::string& relativePath, const std::string& name, const std::string& more = {})
    {
        std::ofstream(data.path() / "applications" / relativePath) << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=true\n"
                                                                   << more;
    }
    // Makes the lock model ask the authenticator again. Changing offered alone has no effect on
    // the page until this has run.
    void refreshLock()
    {
        // The model is passed as a parameter and not captured: a coroutine keeps its parameters in
        // its own frame, while the lambda object is gone after this statement.
        spawnDetached(main, [](std::shared_ptr<AppLockModel> lock) -> Task<void> { co_await lock->refreshAvailability(); }(app->appLock));
        main.runUntilIdle();
    }
    // Gives the identifiers in the order excludedApps() returns them, so comparisons check the
    // sorting too.
    std::vector<std::string> listedApps()
    {
        std::vector<std::string> ids;
        for (const AppProfile& profile : excludedApps(app->profiles->profiles.get()))
            ids.push_back(profile.bundleID);
        return ids;
    }

    testing::TemporaryDirectory data;
    testing::ScopedEnvironment environment;
    std::shared_ptr<FakeAuthenticator> authenticator = std::make_shared<FakeAuthenticator>();
};

TEST_F(PrivacyPaneTest, ShowsTheDefaultsAndDisablesWhatCannotWorkHereWithoutChangingIt)
{
    // Run before the page is made, so the page is built with the availability already known.
    refreshLock();
    auto page = makePage(SettingsPane::privacy);
    EXPECT_FALSE(controlOf<QCheckBox>(*page, "settings.privacy.appLock")->isChecked());
    QComboBox* timeout = controlOf<QComboBox>(*page, "settings.privacy.appLock.timeout");
    // Disabled because the lock is off, yet the box still shows its stored choice.
    EXPECT_FALSE(timeout->isEnabled());
    EXPECT_EQ(timeout->currentText(), "After 15 minutes");
    EXPECT_FALSE(controlOf<QCheckBox>(*page, "settings.privacy.keepConcealed")->isChecked());
    EXPECT_FALSE(findSettingsAnchor(*page, "settings.privacy.keepConcealed.duration")->isEnabled());
    EXPECT_TRUE(controlOf<QCheckBox>(*page, "settings.privacy.hideSecrets")->isChecked());
    // The dot at the end of the pattern limits it to the boxes for single kinds of secret; a name
    // such as settings.privacy.secretLifetime does not match.
    EXPECT_EQ(page->findChildren<QCheckBox*>(QRegularExpression("^settings\\.privacy\\.secret\\.")).size(), 7);
    EXPECT_EQ(controlOf<QComboBox>(*page, "settings.privacy.secretLifetime")->currentText(), "5 Minutes");
    EXPECT_TRUE(controlOf<QCheckBox>(*page, "settings.privacy.otp.detect")->isChecked());
    EXPECT_EQ(controlOf<QComboBox>(*page, "settings.privacy.otp.lifetime")->currentText(), "5 Minutes");
    EXPECT_EQ(controlOf<QComboBox>(*page, "settings.privacy.ledger.keep")->currentText(), "30 Days");
    EXPECT_TRUE(findSettingsAnchor(*page, "settings.privacy.windowTitles")->findChild<QWidget*>()->isEnabled())
        << "window titles need no permission on X11";

    // Shown as on and not changeable, in contrast to the screen capture switch below, which is
    // shown as off and not changeable.
    QCheckBox* markers = controlOf<QCheckBox>(*page, "settings.privacy.respectMarkers");
    EXPECT_TRUE(markers->isChecked());
    EXPECT_FALSE(markers->isEnabled());
    QCheckBox* screenCapture = controlOf<QCheckBox>(*page, "settings.privacy.screenCapture");
    EXPECT_FALSE(screenCapture->isChecked()) << "X11 cannot keep a window out of a screen capture";
    EXPECT_FALSE(screenCapture->isEnabled());
    // The switch shows what works on this platform, while the stored wish stays true. Showing it
    // as off must not write false.
    EXPECT_TRUE(preferences().hidePanelFromScreenCapture.get());
}

// A desktop without a keyring keeps the sealing key in a file: the secrets section says so in one
// line, and says nothing where a keyring (or memory, in an isolated run) keeps it.
TEST_F(PrivacyPaneTest, TheSecretsSectionSaysWhenTheSealingKeyIsKeptInAFile)
{
    for (const bool inFile : {false, true}) {
        SCOPED_TRACE(inFile);
        // Set before the page is made, as the page decides while it is built whether to add the
        // note.
        app->sealingKeyInFile = [inFile] { return inFile; };
        auto page = makePage(SettingsPane::privacy);
        QLabel* note = page->findChild<QLabel*>("settings.privacy.sealingKeyInFile");
        // Without a file the label must not exist at all, not merely be hidden. That pass ends
        // here, as there is no text to compare.
        ASSERT_EQ(note != nullptr, inFile);
        if (!note)
            continue;
        EXPECT_EQ(note->text().toStdString(),
                  "No keyring runs on this desktop, so the key that protects sensitive clips is kept in a private file in Tavlo\u2019s "
                  "settings folder.");
    }
}

// The switch for keeping concealed copies has no flag of its own: it stands for a number of
// seconds, where 0 is off. Turning it on writes 300, and turning it off writes 0 again.
TEST_F(PrivacyPaneTest, DerivedSwitchesWriteTheirValuesAndDisabledRowsKeepTheirs)
{
    auto page = makePage(SettingsPane::privacy);
    QCheckBox* keep = controlOf<QCheckBox>(*page, "settings.privacy.keepConcealed");
    QComboBox* duration = controlOf<QComboBox>(*page, "settings.privacy.keepConcealed.duration");
    keep->click();
    EXPECT_EQ(preferences().keepConcealedInMemorySeconds.get(), 300);
    EXPECT_EQ(duration->currentText(), "5 Minutes");
    // Emits the signal for the third row, which stores 600 seconds.
    duration->activated(2);
    EXPECT_EQ(preferences().keepConcealedInMemorySeconds.get(), 600);
    keep->click();
    EXPECT_EQ(preferences().keepConcealedInMemorySeconds.get(), 0);
    EXPECT_FALSE(duration->isEnabled());

    // Unticks one of the seven kinds, then turns off the switch above them. The kinds are
    // disabled, but the six left must remain stored for when it is turned on again.
    page->findChild<QCheckBox*>("settings.privacy.secret.cardNumbers")->click();
    controlOf<QCheckBox>(*page, "settings.privacy.hideSecrets")->click();
    EXPECT_FALSE(page->findChild<QCheckBox*>("settings.privacy.secret.passwords")->isEnabled());
    EXPECT_EQ(preferences().secretKinds.get().size(), 6u) << "the kinds stay as ticked";

    // Ten minutes is not the default, so a page that reset the lifetime on disabling the row would
    // be caught.
    preferences().oneTimeCodeLifetime.set(OneTimeCodeLifetime::tenMinutes);
    controlOf<QCheckBox>(*page, "settings.privacy.otp.detect")->click();
    EXPECT_FALSE(findSettingsAnchor(*page, "settings.privacy.otp.deleteAfterPaste")->isEnabled());
    EXPECT_FALSE(findSettingsAnchor(*page, "settings.privacy.otp.lifetime")->isEnabled());
    EXPECT_TRUE(preferences().deleteOneTimeCodesAfterPaste.get());
    EXPECT_EQ(preferences().oneTimeCodeLifetime.get(), OneTimeCodeLifetime::tenMinutes);
}

// Only a shorter lifetime needs a confirmation. From five minutes to one day, 86400 seconds are
// stored at once; from one day back to five minutes, nothing changes until the confirm button is
// clicked, and then 300 are stored.
TEST_F(PrivacyPaneTest, AShorterSecretLifetimeAsksFirstAndALongerOneIsStoredAtOnce)
{
    auto page = makePage(SettingsPane::privacy);
    page->show();
    QComboBox* lifetime = controlOf<QComboBox>(*page, "settings.privacy.secretLifetime");
    lifetime->activated(2); // one day
    EXPECT_EQ(shownConfirmation(*page), nullptr);
    EXPECT_EQ(preferences().retention.get().sensitiveMaxAge, Duration::seconds(86400));
    lifetime->activated(0); // five minutes
    ASSERT_NE(shownConfirmation(*page), nullptr);
    EXPECT_EQ(lifetime->currentText(), "1 Day") << "the stored choice until confirmed";
    shownConfirmation(*page)->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(preferences().retention.get().sensitiveMaxAge, Duration::seconds(300));
}

// Walks the lock through its states in sequence: on without a prompt, a refused attempt to turn it
// off, an accepted one, and a desktop with no authentication. Each step starts from what the one
// before left stored.
TEST_F(PrivacyPaneTest, TheLockTurnsOnWithoutAPromptAndOffOnlyAfterAuthentication)
{
    refreshLock();
    auto page = makePage(SettingsPane::privacy);
    QCheckBox* lock = controlOf<QCheckBox>(*page, "settings.privacy.appLock");
    lock->click();
    main.runUntilIdle();
    EXPECT_TRUE(preferences().appLockEnabled.get());
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(authenticator->prompts.empty());
    EXPECT_TRUE(findSettingsAnchor(*page, "settings.privacy.appLock.timeout")->isEnabled());

    // A click would normally clear the box at once. It must stay ticked here, as the stored flag
    // changes only after the authentication has passed.
    lock->click();
    EXPECT_TRUE(lock->isChecked()) << "the switch follows the stored flag, not the click";
    main.runUntilIdle();
    // Exactly one prompt: turning the lock on asked for none, and this first attempt to turn it
    // off asked once.
    EXPECT_EQ(authenticator->prompts, std::vector<std::string>{"Authenticate to turn off the lock of Tavlo."});
    EXPECT_TRUE(preferences().appLockEnabled.get()) << "cancelled: still on";
    authenticator->passes = true;
    lock->click();
    main.runUntilIdle();
    EXPECT_FALSE(preferences().appLockEnabled.get());
    EXPECT_FALSE(lock->isChecked());

    // Turns the flag on again directly, so that the disabled timeout below comes from the missing
    // authentication and not from the lock being off.
    preferences().appLockEnabled.set(true);
    authenticator->offered = AuthenticationAvailability::unavailable;
    refreshLock();
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(findSettingsAnchor(*page, "settings.privacy.appLock.timeout")->isEnabled());
    EXPECT_EQ(lock->accessibleDescription(), "This desktop offers no authentication to unlock with.");
}

// Follows one application through the whole list: added by the chooser, joined by dropped ones,
// changed to a time limit, and removed. Settings that this list does not edit must survive each
// change to the profile.
TEST_F(PrivacyPaneTest, NeverSaveAddsChosenAndDroppedEntriesAndKeepsTheOtherProfileSettings)
{
    install("org.keepassxc.KeePassXC.desktop", "KeePassXC");
    install("vendor/editor.desktop", "Editor");
    install("proton-pass.desktop", "Proton Pass");
    std::ofstream(data.path() / "notes.txt") << "not an application";
    std::vector<std::filesystem::path> chosen{data.path() / "applications" / "vendor" / "editor.desktop"};
    // The last argument replaces the file chooser and returns the paths in chosen without opening
    // a dialog. It refers to the local vector, which is declared first and so outlives the page.
    auto page = std::unique_ptr<QWidget>(makeExcludedAppsList(*app->profiles, main, english, [&chosen](QWidget*, bool) { return chosen; }));
    EXPECT_NE(page->findChild<QLabel*>("settings.privacy.neverSave.empty"), nullptr);
    // Proton Pass is installed too, but one suggestion is shown at a time.
    EXPECT_EQ(page->findChild<QLabel*>("suggestion")->text(), "KeePassXC is installed.");

    page->findChild<QPushButton*>("add")->click();
    main.runUntilIdle();
    // vendor/editor.desktop becomes vendor-editor: the folder separator turns into a hyphen and
    // the suffix is dropped.
    EXPECT_EQ(listedApps(), std::vector<std::string>{"vendor-editor"}) << "the id is the path below the folder";

    QMimeData dropped;
    // The text file lies between two desktop entries, to show that an unsuitable file is passed
    // over without stopping the rest or refusing the drop.
    dropped.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString((data.path() / "applications" / "org.keepassxc.KeePassXC.desktop").string())),
         QUrl::fromLocalFile(QString::fromStdString((data.path() / "notes.txt").string())),
         QUrl::fromLocalFile(QString::fromStdString((data.path() / "applications" / "proton-pass.desktop").string()))});
    QWidget* zone = page->findChild<QWidget*>("dropZone");
    // The event holds a plain pointer to the mime data, which must live as long as the event. It
    // is sent below through QObject, where event() is public, as QWidget declares it protected.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    ASSERT_NE(zone, nullptr);
    // Straight to the zone: the application delivers a drop only where a real drag entered.
    static_cast<QObject*>(zone)->event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    main.runUntilIdle();
    // Sorted by identifier and not by name: Editor comes last, as vendor-editor.
    EXPECT_EQ(listedApps(), (std::vector<std::string>{"org.keepassxc.KeePassXC", "proton-pass", "vendor-editor"}));
    EXPECT_TRUE(page->findChild<QLabel*>("suggestion")->isHidden()) << "both installed password managers are listed";

    // A copy of the stored profile with two settings added that the list has no control for. Any
    // change made through the list must carry them along.
    AppProfile shaped = app->profiles->profile("vendor-editor");
    shaped.defaultShape = PasteShape::plainText;
    shaped.pasteDelay = Duration::milliseconds(200);
    // Replaces the whole set, so the two dropped applications are no longer listed after this.
    app->profiles->profiles.set({shaped});
    // Carries out pending deleteLater() calls, which a plain run of the queue may leave waiting.
    // Otherwise findChild() could return an old row of the same name that is about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page->findChild<QWidget*>("vendor-editor")->findChild<QComboBox*>()->activated(5); // keep for 5 minutes
    main.runUntilIdle();
    AppProfile kept = app->profiles->profile("vendor-editor");
    // Choosing a time limit replaces the exclusion: copies are now saved and expire after 300
    // seconds. The shape and the delay set above are unchanged.
    EXPECT_FALSE(kept.captureExcluded);
    EXPECT_EQ(kept.expiresAfter, Duration::seconds(300));
    EXPECT_EQ(kept.defaultShape, PasteShape::plainText);
    EXPECT_EQ(kept.pasteDelay, Duration::milliseconds(200));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The row is still there although the application is no longer excluded, as a time limit also
    // earns it a place. Removing takes it off the list but keeps the profile, so its paste shape
    // is still stored afterwards.
    page->findChild<QWidget*>("vendor-editor")->findChild<QToolButton*>("remove")->click();
    main.runUntilIdle();
    EXPECT_TRUE(listedApps().empty());
    EXPECT_EQ(app->profiles->profile("vendor-editor").defaultShape, PasteShape::plainText);
}

// The chooser behind "Add Application…" lists what the menus list, by name and in alphabetical
// order; typing narrows it and Return adds the first match, by its desktop file.
TEST_F(PrivacyPaneTest, TheApplicationChooserOffersInstalledApplicationsByNameAndAddsTheMatchTyped)
{
    install("org.keepassxc.KeePassXC.desktop", "KeePassXC", "Icon=keepassxc\n");
    install("vendor/editor.desktop", "Editor");
    install("zeta.desktop", "Zeta Terminal");
    install("helper.desktop", "Helper", "NoDisplay=true\n");
    install("removed.desktop", "Removed", "Hidden=true\n");
    // Written by hand because install() always writes Type=Application, and a link is wanted here.
    std::ofstream(data.path() / "applications" / "site.desktop") << "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n";

    // The index is created after the files are written, with the search folders already redirected
    // by SetUp().
    ApplicationChooserDialog chooser(DesktopEntryIndex().listedApplications(), false, english);
    chooser.show();
    // Collects the rows that are not hidden, since a row that fails the search may stay in the
    // list and just be hidden.
    const auto shown = [&] {
        std::vector<std::string> names;
        auto* list = chooser.findChild<QListWidget*>();
        for (int row = 0; row < list->count(); ++row)
            if (!list->item(row)->isHidden())
                names.push_back(list->item(row)->text().toStdString());
        return names;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Editor", "KeePassXC", "Zeta Terminal"})) << "no hidden entry, menu-less helper or link";
    auto* search = chooser.findChild<QLineEdit*>();
    auto* add = chooser.findChild<QPushButton*>("settings.appChooser.add");
    auto* nothing = chooser.findChild<QLabel*>("settings.appChooser.empty");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled()) << "the first application is selected";

    QTest::keyClicks(search, "nothing like it");
    EXPECT_TRUE(shown().empty());
    // With no match there is nothing to add, so the button must not stay enabled for an
    // application that has dropped out of sight.
    EXPECT_FALSE(add->isEnabled());
    // Asks whether the label would be visible inside the dialog, whatever the state of the window
    // itself.
    EXPECT_TRUE(nothing->isVisibleTo(&chooser));

    // Typed keys are added to the text in the field, so the earlier query has to go first.
    search->clear();
    QTest::keyClicks(search, "kee");
    EXPECT_EQ(shown(), std::vector<std::string>{"KeePassXC"});
    EXPECT_FALSE(nothing->isVisibleTo(&chooser));
    // Return in the search field accepts the dialog with the one match, without a click on its row
    // or on the button.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    ASSERT_EQ(chooser.chosenFiles().size(), 1u);
    EXPECT_EQ(applicationIDOf(chooser.chosenFiles().front()), "org.keepassxc.KeePassXC");
}

// The suggestion is the first installed application in table order that is not yet covered by a
// listed one. What is installed is passed in as a function, so the result does not depend on the
// machine.
TEST(ExcludedAppsSuggestion, WalksTheTablePastListedEntriesAndTheirAliases)
{
    // Takes the identifiers by value, so moving them into the profiles leaves the table of cases
    // untouched for the failure message.
    const auto listed = [](std::vector<std::string> ids) {
        std::vector<AppProfile> profiles;
        for (std::string& id : ids)
            profiles.push_back(AppProfile{.bundleID = std::move(id), .captureExcluded = true});
        return profiles;
    };
    const std::set<std::string> installed{"org.gnome.seahorse.Application", "bitwarden", "org.keepassxc.KeePassXC"};
    const auto isInstalled = [&installed](const std::string& id) { return installed.contains(id); };
    struct Case {
        std::vector<std::string> listed;
        std::optional<std::string> suggestion;
    };
    // Listing com.bitwarden.desktop also covers the installed bitwarden, so the walk goes on to
    // KeePassXC. In the last case org.kde.kwalletmanager5, though not installed, covers the
    // seahorse entry in the same way, and nothing is left to suggest. com.apple.Passwords covers
    // none of the three, so the first suggestion stays.
    const std::vector<Case> cases{
        {{}, "org.gnome.seahorse.Application"},
        {{"org.gnome.seahorse.Application"}, "bitwarden"},
        {{"com.apple.Passwords"}, "org.gnome.seahorse.Application"},
        {{"org.gnome.seahorse.Application", "com.bitwarden.desktop"}, "org.keepassxc.KeePassXC"},
        {{"org.kde.kwalletmanager5", "bitwarden", "org.keepassxc.KeePassXC"}, std::nullopt},
    };
    for (const Case& item : cases)
        EXPECT_EQ(excludedAppsSuggestion(listed(item.listed), isInstalled), item.suggestion) << ::testing::PrintToString(item.listed);
}

} // namespace
} // namespace tavlo::settingsui
