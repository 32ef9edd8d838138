// Software updates: the driver over a scripted update component, and the model's states and
// ledger rows over that driver and a real ledger.
#include "TavloAppCore/SoftwareUpdater.h"
#include "TavloAppCore/UpdateModel.h"

#include "TavloAppCore/AppCoreTesting.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/LibraryFixture.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Error = UpdateFramework::Error;
using Update = UpdateFramework::Update;

// The update component as a test scripts it: its settings, whether starting fails, and every
// request it got, in order.
class FakeUpdateFramework final : public UpdateFramework {
public:
    // The call is recorded before the throw, so a failed start still appears as "start" in calls.
    // Each failure uses up one of failStarts, and with failStarts = 1 the second start succeeds.
    void startUpdater() override
    {
        calls.push_back("start");
        if (failStarts > 0) {
            --failStarts;
            throw Error(std::string(errorDomain), 7);
        }
    }
    // The getters leave no trace in calls. A test that finds calls empty therefore knows that
    // nothing was written or requested, not that nothing was read.
    bool automaticallyChecksForUpdates() const override { return checks; }
    void setAutomaticallyChecksForUpdates(bool value) override
    {
        // std::to_string has no overload for bool and takes it as an int, so the entries read
        // "checks=1" or "checks=0".
        calls.push_back("checks=" + std::to_string(value));
        checks = value;
    }
    bool automaticallyDownloadsUpdates() const override { return downloads; }
    void setAutomaticallyDownloadsUpdates(bool value) override
    {
        calls.push_back("downloads=" + std::to_string(value));
        downloads = value;
    }
    std::optional<Timestamp> lastUpdateCheckDate() const override { return lastCheck; }
    void checkForUpdates() override { calls.push_back("check"); }

    int failStarts = 0;
    // The two settings start out different on purpose of the tests' comparisons: a model without a
    // driver reports true for both, so a false for the checks after attaching can only have come
    // from here.
    bool checks = false;
    bool downloads = true;
    std::optional<Timestamp> lastCheck;
    std::vector<std::string> calls;
};

class UpdateTest : public testing::AppCoreTest {
protected:
    std::shared_ptr<SoftwareUpdater> makeUpdater()
    {
        // The updater owns the component, while the fixture keeps a plain pointer to script and
        // inspect it. That pointer is set once this function returns, is valid only while the
        // updater lives, and is replaced by a further call. Both lambdas use the fixture, which
        // must outlive their use.
        return std::make_shared<SoftwareUpdater>(
            [this](UpdateFramework::Delegate&) {
                auto made = std::make_unique<FakeUpdateFramework>();
                framework = made.get();
                return made;
            },
            [this] { ++activations; });
    }

    std::vector<UpdateEvent> events;
    FakeUpdateFramework* framework = nullptr;
    // Counts calls of the second function given to the updater, the one that brings the program to
    // the front.
    int activations = 0;
    testing::CapturedLog log;
};

TEST_F(UpdateTest, ADriverExistsOnlyForABuildWithAFeed)
{
    int factoryCalls = 0;
    const auto factory = [&factoryCalls](UpdateFramework::Delegate&) {
        ++factoryCalls;
        return std::unique_ptr<UpdateFramework>(std::make_unique<FakeUpdateFramework>());
    };
    EXPECT_EQ(SoftwareUpdater::make(std::nullopt, factory, {}), nullptr);
    EXPECT_EQ(SoftwareUpdater::make("", factory, {}), nullptr);
    // Counting the factory's calls tells a driver that was never built from a component that was
    // built and then thrown away; both would return null.
    EXPECT_EQ(factoryCalls, 0) << "no controller without a feed";
    EXPECT_NE(SoftwareUpdater::make("https://updates.example/feed.xml", factory, {}), nullptr);
    EXPECT_EQ(factoryCalls, 1);
}

// Thirteen callbacks produce nine events. The four silent ones are the cycle that ends without an
// error, the two cycles that end with the component's own error domain, and one of the two
// willHandleShowingUpdate calls.
TEST_F(UpdateTest, CallbacksBecomeEventsAndTheComponentsOwnCodesAreNoFailures)
{
    const auto updater = makeUpdater();
    updater->setOnEvent([this](const UpdateEvent& event) { events.push_back(event); });
    // The answer to the component and the event come from the same call: it returns true and also
    // reports checkStarted, the first entry expected below.
    EXPECT_TRUE(updater->mayPerformUpdateCheck());
    updater->didFindValidUpdate(Update{"1.1"});
    updater->willDownloadUpdate(Update{"1.1"});
    updater->didFailToDownloadUpdate(Update{"1.1"}, Error("elsewhere", 3));
    updater->didNotFindUpdate(Error(std::string(UpdateFramework::errorDomain), 1001));
    updater->didFinishUpdateCycle(std::nullopt);
    // The same two codes are sent under the component's domain and under a foreign one. Only the
    // foreign pair becomes failed events, so the domain has to be compared along with the code.
    updater->didFinishUpdateCycle(Error(std::string(UpdateFramework::errorDomain), 1001));
    updater->didFinishUpdateCycle(Error(std::string(UpdateFramework::errorDomain), 4007));
    updater->didFinishUpdateCycle(Error("NSURLErrorDomain", 1001));
    updater->didFinishUpdateCycle(Error("NSURLErrorDomain", 4007));
    // Both values of the flag are tried for the same version, and together they may add just one
    // updateFound("1.2") and one activation.
    updater->willHandleShowingUpdate(true, Update{"1.2"});
    updater->willHandleShowingUpdate(false, Update{"1.2"});
    updater->willFinishUpdateSession();
    EXPECT_TRUE(updater->supportsGentleScheduledUpdateReminders());
    EXPECT_FALSE(updater->shouldHandleShowingScheduledUpdate(Update{"1.2"}, true));

    // Of the three failed events, the first belongs to the download and the other two to the
    // cycles with foreign errors. The same three failures are the messages expected in the log.
    EXPECT_EQ(events,
              (std::vector<UpdateEvent>{UpdateEvent::checkStarted(), UpdateEvent::updateFound("1.1"), UpdateEvent::downloadStarted("1.1"),
                                        UpdateEvent::failed(), UpdateEvent::noUpdateFound(), UpdateEvent::failed(), UpdateEvent::failed(),
                                        UpdateEvent::updateFound("1.2"), UpdateEvent::sessionFinished()}));
    EXPECT_EQ(activations, 1) << "an update the component shows itself brings us to the front";
    EXPECT_EQ(log.messages("updates"),
              (std::vector<std::string>{"Downloading update 1.1 failed", "The update cycle ended with error 1001",
                                        "The update cycle ended with error 4007"}));
}

TEST_F(UpdateTest, InstallingRunsTheKeptInstallNowActionElseChecks)
{
    const auto updater = makeUpdater();
    // Set after makeUpdater and still in time, because building the updater does not start the
    // component; the first "start" comes from installUpdate.
    framework->failStarts = 1;
    updater->installUpdate();
    EXPECT_EQ(framework->calls, (std::vector<std::string>{"start", "check"})) << "a failed start still checks";
    EXPECT_FALSE(updater->isStarted());
    EXPECT_EQ(activations, 1);

    // Without a callback the answers to the component stay the same and the action is kept.
    int installs = 0;
    // From here on installUpdate has an action to run. It is kept after running, so the two calls
    // below run it twice, and calls stays as it was because neither a start nor a check is needed.
    EXPECT_TRUE(updater->willInstallUpdateOnQuit(Update{"2.0"}, [&installs] { ++installs; }));
    updater->installUpdate();
    updater->installUpdate();
    EXPECT_EQ(installs, 2);
    EXPECT_EQ(framework->calls, (std::vector<std::string>{"start", "check"})) << "no further check";

    // A failed start does not block a later one. The first call here succeeds, since failStarts is
    // used up, and the second does nothing: one failed and one successful start make the two that
    // are counted.
    updater->startIfNeeded();
    updater->startIfNeeded();
    EXPECT_TRUE(updater->isStarted());
    EXPECT_EQ(std::count(framework->calls.begin(), framework->calls.end(), "start"), 2);
}

class UpdateModelTest : public UpdateTest {
protected:
    // Reads up to 100 rows and reverses them, which gives the order in which the events happened.
    // Each reading also checks the kind of the rows, and a row without a detail still counts as a
    // row.
    std::vector<std::string> ledgerDetails()
    {
        auto entries = run(ledger->entries(Timestamp(0), 100));
        std::vector<std::string> details;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            EXPECT_EQ(entry->kind, LedgerEntry::Kind::networkRequest);
            details.push_back(entry->detail.value_or(""));
        }
        return details;
    }

    // Ledger rows may arrive after the event that caused them, so the test has to wait for them.
    // The condition is an exact count: set expectedRows before calling.
    void settle()
    {
        ASSERT_TRUE(runUntil([this] { return ledgerDetails().size() == expectedRows; }));
    }

    // Must stay above the ledger, whose initializer takes library.database; members are
    // initialized in the order of their declaration.
    testing::LibraryFixture library;
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(library.database);
    std::shared_ptr<UpdateModel> model = std::make_shared<UpdateModel>(main);
    std::size_t expectedRows = 0;
};

// Before attach, both requests are accepted and do nothing, and the state remains unavailable. The
// two settings read as true, which are the model's own defaults.
TEST_F(UpdateModelTest, WithoutADriverNothingIsPossible)
{
    EXPECT_FALSE(model->isAvailable());
    EXPECT_FALSE(model->hasUpdate());
    EXPECT_EQ(model->pendingVersion(), std::nullopt);
    EXPECT_EQ(model->readyVersion(), std::nullopt);
    EXPECT_TRUE(model->automaticChecks());
    EXPECT_TRUE(model->automaticInstall());
    model->checkForUpdates();
    model->installUpdate();
    EXPECT_EQ(model->state.get().kind, UpdateState::Kind::unavailable);
}

TEST_F(UpdateModelTest, AttachingMirrorsTheDriverAndWritesOnlyRealChangesBack)
{
    const auto updater = makeUpdater();
    // Set before attach, because attaching copies the date along with the two settings.
    framework->lastCheck = Timestamp(1'000);
    model->attach(updater, ledger, time);
    EXPECT_FALSE(model->automaticChecks());
    EXPECT_TRUE(model->automaticInstall());
    EXPECT_EQ(model->lastChecked.get(), Timestamp(1'000));
    EXPECT_EQ(model->state.get().kind, UpdateState::Kind::idle);
    EXPECT_TRUE(framework->calls.empty()) << "nothing written back";

    // One write results from three calls. The first changes true to false, the second repeats it,
    // and the third sets the checks to the false that was already mirrored from the driver.
    model->setAutomaticInstall(false);
    model->setAutomaticInstall(false);
    model->setAutomaticChecks(false);
    EXPECT_EQ(framework->calls, std::vector<std::string>{"downloads=0"});
}

TEST_F(UpdateModelTest, EventsMoveTheStateAndChecksAndDownloadsAreLedgerRowsInOrder)
{
    const auto updater = makeUpdater();
    model->attach(updater, ledger, time);
    // Sends one callback and returns the whole state after it, version included. The get() is
    // needed because std::shared_ptr offers no ->* operator.
    const auto kindAfter = [&](void (SoftwareUpdater::*callback)(const Update&), const char* version) {
        (updater.get()->*callback)(Update{version});
        return model->state.get();
    };
    using State = UpdateState;
    using Kind = UpdateState::Kind;

    updater->mayPerformUpdateCheck();
    EXPECT_EQ(model->state.get(), State::plain(Kind::checking));
    EXPECT_EQ(kindAfter(&SoftwareUpdater::didFindValidUpdate, "1.1"), State::withVersion(Kind::available, "1.1"));
    EXPECT_TRUE(model->hasUpdate());
    EXPECT_EQ(kindAfter(&SoftwareUpdater::willDownloadUpdate, "1.1"), State::withVersion(Kind::downloading, "1.1"));
    // Finding nothing clears even a running download's state, whatever the domain of the error it
    // carries.
    updater->didNotFindUpdate(Error("x", 1));
    EXPECT_EQ(model->state.get(), State::plain(Kind::idle));
    EXPECT_EQ(kindAfter(&SoftwareUpdater::didFindValidUpdate, "1.1"), State::withVersion(Kind::available, "1.1"));
    updater->willFinishUpdateSession();
    EXPECT_EQ(model->state.get(), State::plain(Kind::idle));
    // A session's end turns available into idle, as above, but must leave failed alone; otherwise
    // the user would lose sight of the failure as soon as the session closes.
    updater->didFinishUpdateCycle(Error("elsewhere", 9));
    updater->willFinishUpdateSession();
    EXPECT_EQ(model->state.get(), State::plain(Kind::failed)) << "a failure outlives the session's end";

    // Ready to install is final, except for a newer ready update; checks are still recorded.
    updater->willInstallUpdateOnQuit(Update{"2.0"}, [] {});
    // The model reads the date again when a check starts, so the new value must be in place before
    // the callback.
    framework->lastCheck = Timestamp(5'000);
    updater->mayPerformUpdateCheck();
    EXPECT_EQ(model->state.get(), State::withVersion(Kind::readyToInstall, "2.0"));
    EXPECT_EQ(model->readyVersion(), "2.0");
    EXPECT_EQ(model->lastChecked.get(), Timestamp(5'000));
    framework->lastCheck.reset();
    // None of these three events may replace the ready version 2.0, yet the download among them
    // still becomes a ledger row. State and ledger are thus updated independently.
    updater->didFindValidUpdate(Update{"2.1"});
    updater->willDownloadUpdate(Update{"2.1"});
    updater->willFinishUpdateSession();
    EXPECT_EQ(model->state.get(), State::withVersion(Kind::readyToInstall, "2.0"));
    EXPECT_EQ(model->lastChecked.get(), Timestamp(5'000)) << "no date from the driver keeps the last one";
    updater->willInstallUpdateOnQuit(Update{"2.1"}, [] {});
    EXPECT_EQ(model->state.get(), State::withVersion(Kind::readyToInstall, "2.1"));

    // Two mayPerformUpdateCheck calls and two willDownloadUpdate calls give four rows. Updates
    // found or not found, failures, session ends and ready updates write none.
    expectedRows = 4;
    settle();
    EXPECT_EQ(ledgerDetails(), (std::vector<std::string>{"update:check", "update:download", "update:check", "update:download"}));
    // The model writes this message: the driver's own test lists the whole log, and no such line
    // is in it.
    EXPECT_EQ(log.messages("updates").front(), "Update event checkStarted");
}

TEST_F(UpdateModelTest, WithoutALedgerTheStateStillMovesAndAGoneModelHearsNothing)
{
    const auto updater = makeUpdater();
    model->attach(updater, nullptr, time);
    updater->mayPerformUpdateCheck();
    EXPECT_EQ(model->state.get().kind, UpdateState::Kind::checking);
    // The fixture's ledger exists but was not attached, so it must stay empty even though a check
    // was reported.
    EXPECT_TRUE(ledgerDetails().empty());

    model->checkForUpdates();
    EXPECT_EQ(framework->calls.back(), "check");
    // Drops the fixture's reference while the updater lives on. The callback that follows has no
    // expectation of its own; it has to return without touching the model that is gone.
    model.reset();
    updater->didFindValidUpdate(Update{"3.0"}); // nobody listens any more
}

} // namespace
} // namespace tavlo
