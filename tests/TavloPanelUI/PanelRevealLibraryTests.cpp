// Reveal over a real library with sealing on: a sensitive clip's sealed text is opened and shown
// while the press lasts, a clip that is not masked is never loaded, and when the lock engaged
// meanwhile and the user refuses to authenticate the clip stays masked.
#include "PanelControllerTesting.h"

#include "DomainFakes/FakeSearchSession.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Calendar.h"
#include "SystemFakes/FakeAuthenticationContext.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloPanelUI/Strings/PanelShapeAndInfoStrings.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/LibraryFixture.h"
#include "TavloSystem/LocalAuthenticator.h"
#include "TestSupport/PendingTask.h"

namespace tavlo::testing {
namespace {

// Joins a panel controller to a real clip repository, so a press reveal has to fetch and unseal
// stored text across the main and background executors. The clips are ingested while the members
// are initialized; the constructor body then builds the panel model on that repository and the
// controller on the model. Tests start a press, pump both executors until a condition holds, and
// read revealedTexts. Teardown runs the other way, from the controller down to the library.
class PanelRevealLibraryTest : public PanelControllerTest {
protected:
    PanelRevealLibraryTest()
    {
        // The shared pointer has an empty owner and merely points at the fixture's clock. It keeps
        // nothing alive, so whatever holds it must be gone before the library member is destroyed.
        const std::shared_ptr<const TimeSource> libraryTime(std::shared_ptr<void>(), &library.time);
        PanelServices services{.clips = clips,
                               .search = nullptr,
                               .session = std::make_shared<FakeSearchSession>(),
                               .parser = QueryParser({}, {}, {}, libraryTime, Calendar("UTC", "en_US")),
                               .time = libraryTime};
        app->panel = PanelModel::make(std::move(services), app->preferences, {}, std::nullopt, main, clock);
        app->panel->appLock = app->appLock;
        app->panel->results.set({secret, plain});
        controller = make();
    }

    ~PanelRevealLibraryTest() override
    {
        // The controller goes before the model it works on, then the main queue is drained and the
        // library settled, so that leftover work runs while the repository and the library still
        // exist.
        controller.reset();
        app->panel.reset();
        main.runUntilIdle();
        library.settle();
    }

    ClipSummary ingest(const std::string& text, Sensitivity sensitivity)
    {
        return syncWait(clips->ingest(textCopy(text, ContentKind::text, sensitivity))).summary;
    }

    // Runs the main executor and the lock's authentication until the condition holds.
    bool settleUntil(const std::function<bool()>& condition)
    {
        // A load passes between executors, so the background queue is drained each time the
        // condition is tested while runUntil drives the main one. Draining one alone could leave
        // the load waiting for the other.
        return runUntil(main, [&] {
            background.runUntilIdle();
            return condition();
        });
    }

    bool hasText(const ClipID& clip) { return controller->revealedTexts.get().contains(clip); }

    std::int64_t sealedRepresentations(const ClipID& clip)
    {
        // Settles first, so the count includes writes the library still had pending. A count query
        // gives exactly one row even with no match, hence the single step.
        library.settle();
        return library.read([&](Connection& connection) {
            Statement rows = connection.query("SELECT count(*) FROM representation r JOIN clip c ON c.id = r.clip_id"
                                              " WHERE c.uuid = ? AND r.is_sealed = 1",
                                              clip.uuid().bytes());
            rows.step();
            return rows.int64(0);
        });
    }

    // The order of these members matters, as they are initialized from top to bottom: the
    // repository needs the library, and both ingests need the repository. The constructor body can
    // therefore use the two summaries.
    LibraryFixture library;
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    ClipSummary secret = ingest("hunter2", Sensitivity::sensitive);
    ClipSummary plain = ingest("plain words", Sensitivity::none);
};

TEST_F(PanelRevealLibraryTest, ASensitiveClipShowsItsStoredTextWhilePressedAndAPlainOneIsNeverLoaded)
{
    ASSERT_EQ(secret.sensitivity, Sensitivity::sensitive);
    // These checks secure the premise: without a sealed representation the reveal below would
    // prove nothing about unsealing.
    ASSERT_GT(sealedRepresentations(secret.id), 0) << "stored sealed";
    ASSERT_EQ(sealedRepresentations(plain.id), 0);
    EXPECT_EQ(secret.previewText.find("hunter2"), std::string::npos) << "the list never carries it";

    // The plain clip's press begins and ends before the sensitive one, so the wait for the
    // sensitive text also gives any load started for the plain clip time to show up.
    controller->beginPressReveal(plain.id, false);
    controller->endPressReveal();
    controller->beginPressReveal(secret.id, false);
    ASSERT_TRUE(settleUntil([&] { return hasText(secret.id); }));
    EXPECT_EQ(controller->revealedTexts.get().at(secret.id), "hunter2");
    EXPECT_FALSE(hasText(plain.id));

    controller->endPressReveal();
    EXPECT_FALSE(hasText(secret.id));
}

TEST_F(PanelRevealLibraryTest, ARefusedAuthenticationLeavesTheClipMasked)
{
    // Shared with the factory, which adds one entry for each context it makes, so the size tells
    // how often authentication was set up.
    auto context = std::make_shared<std::vector<std::string>>();
    app->appLock->authenticator = std::make_shared<LocalAuthenticator>([context] {
        auto made = std::make_unique<FakeAuthenticationContext>();
        made->answer = false;
        context->push_back("asked");
        return made;
    });
    // Puts the lock on the test's virtual clock, again without ownership, so that advance() below
    // counts as idle time.
    app->appLock->time = std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time);
    app->preferences->appLockTimeout.set(AppLockTimeout::oneMinute);
    app->preferences->appLockEnabled.set(true);
    app->appLock->noteActivity();
    // 120 seconds of idleness is past the one-minute timeout, yet the flag is still false. The
    // press must therefore work out the lock from the time and not rely on the flag.
    time.advance(Duration::seconds(120));
    ASSERT_FALSE(app->appLock->isLocked.get()) << "the stored flag has not caught up with the idle time";

    controller->beginPressReveal(secret.id, false);
    ASSERT_TRUE(settleUntil([&] { return !context->empty() && app->appLock->isLocked.get(); }));
    // Work may hop from main to background and back, so this order lets a late text arrive before
    // its absence is checked.
    main.runUntilIdle();
    background.runUntilIdle();
    main.runUntilIdle();
    // The press is still held, so the clip counts as revealed although no text came; views need
    // the text as well as this state.
    EXPECT_TRUE(controller->isRevealed(secret.id));
    EXPECT_FALSE(hasText(secret.id)) << "masked";
    EXPECT_EQ(context->size(), 1u);
}

} // namespace
} // namespace tavlo::testing
