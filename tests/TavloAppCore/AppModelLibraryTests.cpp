// The root model end to end over a real library: the clip, search, organization, snippet, profile
// and ledger repositories and the real search session, with fakes for the desktop side.
#include "AppCoreTesting.h"
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakePasteKeyInterceptor.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakePrivacyController.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeStoreMaintenance.h"
#include "DomainFakes/FakeTextRecognizer.h"
#include "DomainFakes/FakeThumbnailProvider.h"
#include "DomainFakes/FakeTransforming.h"
#include "DomainFakes/SampleApps.h"
#include "DomainFakes/SampleSummaries.h"
#include "FakeShell.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakePermissionChecker.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/DataTransferModel.h"
#include "TavloAppCore/KnownApps.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/SnippetRepository.h"
#include "TestSupport/PendingTask.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::apps::editor;
using testing::apps::terminal;

// Builds a model through makeModel() on real repositories that share one database, then checks in
// the destructor that nothing of the model outlives it. The test thread drives `main` through
// runUntil, while the search session and the model are also given a pool of two threads, so
// results of background work have to be waited for and not read straight after a call.
class AppModelLibraryTest : public testing::AppCoreTest {
protected:
    // The members are still alive in this body, which makes it the last place where `main` can be
    // run for tasks that hold them. EXPECT is used because googletest's fatal assertions need a
    // function returning void, which a destructor is not.
    ~AppModelLibraryTest() override
    {
        // The model goes first: it has to let go of the session and of the repositories made for
        // it before either wait below can succeed.
        model.reset();
        EXPECT_TRUE(runUntil([&] { return session.expired(); }));
        // A read the model started may still be running on a reader thread; the task awaiting
        // it holds a repository, and it resumes on this test's executor, so it must finish here.
        EXPECT_TRUE(runUntil([&] { return library.database.use_count() <= databaseHoldersBeforeModel; }))
            << "a read of the closed model never came to rest";
    }

    // Writes to the fixture's member once the awaited launch ends, so the fixture has to stay
    // alive until then; makeModel() waits for exactly that.
    Task<void> keep(Task<std::shared_ptr<AppModel>> making) { model = co_await std::move(making); }

    // Call it after arranging what the launch should find, such as the frontmost application.
    // Organization, snippet and profile repositories are created here and handed over, so they
    // raise the database's use count for as long as the model's graph lives.
    void makeModel()
    {
        AppEnvironment env{.paths = library.paths};
        env.clips = clips;
        // One repository serves as both clip store and archive, so an export sees the clips that a
        // test ingests through `clips`.
        env.archive = clips;
        env.search = search;
        env.organization = std::make_shared<OrganizationRepository>(library.database, library.blobs, library.time);
        env.snippetsStore = std::make_shared<SnippetRepository>(library.database, library.time);
        env.profiles = std::make_shared<ProfileRepository>(library.database, library.time);
        env.ledger = ledger;
        env.maintenance = std::make_shared<testing::FakeStoreMaintenance>();
        env.capture = std::make_shared<testing::FakeCaptureEngine>();
        env.privacy = std::make_shared<testing::FakePrivacyController>();
        env.paste = paste;
        env.queue = std::make_shared<testing::FakeQueueController>();
        env.interceptor = std::make_shared<testing::FakePasteKeyInterceptor>();
        env.transforms = std::make_shared<testing::FakeTransforming>();
        env.templates = std::make_shared<TemplateEngine>("UTC");
        env.thumbnails = std::make_shared<testing::FakeThumbnailProvider>();
        env.textRecognizer = std::make_shared<testing::FakeTextRecognizer>();
        env.permissionsChecker = std::make_shared<testing::FakePermissionChecker>();
        env.frontmost = frontmost;
        env.time = libraryTime;
        QueryParser parser{{}, {}, {}, libraryTime, Calendar("UTC", "en_US")};
        auto built = SearchSession::make(search, parser, 60, Duration::zero(), libraryTime, pool, clock);
        // Kept as a weak pointer: the local `built` ends with this method, and from then on the
        // session's expiry shows that the model's side has released it.
        session = built;
        spawnDetached(
            main,
            keep(AppModel::make(std::move(env), preferences, std::nullopt, AppModel::LiveOptions{.session = built}, {main, clock, pool})));
        ASSERT_TRUE(runUntil([&] { return model != nullptr; }));
        // The shell is attached once the model exists; the fixture's own pointer keeps the fake
        // alive for the whole test.
        model->setShell(shell);
    }

    ThreadPool pool{2};
    testing::LibraryFixture library;
    // Shares the library's clock without owning it: the aliasing constructor gets an empty owner,
    // so this pointer keeps nothing alive and is valid only while `library` is.
    std::shared_ptr<const TimeSource> libraryTime{std::shared_ptr<void>(), &library.time};
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<SearchRepository> search = std::make_shared<SearchRepository>(library.database, library.time);
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(library.database);
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<testing::FakeShell> shell = std::make_shared<testing::FakeShell>();
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<AppModel> model;
    std::weak_ptr<SearchSessionProtocol> session;
    // The library's holders before any model: this fixture and its repositories.
    const long databaseHoldersBeforeModel = library.database.use_count();
};

TEST_F(AppModelLibraryTest, AnIngestedCopyReachesEveryFollowerIsFoundByItsBeginningAndPasted)
{
    // Two applications are kept apart here: the terminal is frontmost and becomes the paste
    // target, while the editor is the source of the copy. Mixing them up would fail the target
    // check or the known-apps check.
    frontmost->activate(RunningAppHandle{12, terminal});
    makeModel();
    CapturedClip copy = testing::textCopy("hello", ContentKind::text, Sensitivity::none);
    copy.provenance.app = editor;
    // The ingest is waited for on this thread, but the followers hear of it only when `main` runs,
    // hence the runUntil that comes next.
    const ClipSummary hello = syncWait(clips->ingest(std::move(copy))).summary;

    ASSERT_TRUE(runUntil([&] { return !model->panel->warm().empty(); })) << "reaches the warm list";
    EXPECT_EQ(model->panel->warm().front().id, hello.id);
    // The application is noted last, after the scanner took the new window.
    ASSERT_TRUE(runUntil([&] { return !model->knownApps->apps().empty(); }));
    EXPECT_EQ(model->knownApps->apps(), std::vector<AppIdentity>{editor});
    EXPECT_EQ(model->scanWindow->entries().front()->id, hello.id);

    model->panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->panel->setQueryText("hel");
    // Results are read after the search flag drops, since before that the list may still belong to
    // an earlier query.
    ASSERT_TRUE(runUntil([&] { return !model->panel->isSearching.get(); }));
    EXPECT_EQ(testing::idsOf(model->panel->results.get()), std::vector<ClipID>{hello.id});

    const ActionResult pasted = run(model->panel->perform(ClipAction::paste(), std::vector<ClipID>{hello.id}));
    EXPECT_EQ(pasted, ActionResult::pasted(PasteOutcome::pasted()));
    ASSERT_EQ(paste->requests().size(), 1u);
    const PasteRequest sent = paste->requests().front();
    EXPECT_EQ(sent.target, terminal);
    ASSERT_EQ(sent.payload.items.size(), 1u);
    ASSERT_EQ(sent.payload.items.front().representations.size(), 1u);
    EXPECT_EQ(sent.payload.items.front().representations.front().type, "public.utf8-plain-text");
    // The bytes are compared exactly, so an added terminator or a changed encoding would fail.
    EXPECT_EQ(sent.payload.items.front().representations.front().data, (std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(model->panel->phase.get(), PanelModel::Phase::hidden);
    // The ledger is polled, because the entry may land after the paste has returned its result.
    // Other kinds of entries may stand beside it, so one match is enough.
    ASSERT_TRUE(runUntil([&] {
        const auto entries = syncWait(ledger->entries(Timestamp{0}, 10));
        return std::ranges::any_of(entries, [&](const LedgerEntry& entry) {
            return entry.kind == LedgerEntry::Kind::pasted && entry.appBundleID == terminal.bundleID;
        });
    })) << "a pasted entry naming the target";
}

// The root hands the data-transfer model the archive's writer: an export of the library from the
// running application writes a package instead of being refused as unavailable.
TEST_F(AppModelLibraryTest, TheLibraryExportsFromTheRunningModel)
{
    makeModel();
    syncWait(clips->ingest(testing::textCopy("hello")));
    testing::TemporaryDirectory exports;

    // Run as a pending task so that `main` can be driven until the export ends; the result is
    // empty when no package was written, and the issue's detail then becomes the failure message.
    testing::Pending<std::optional<std::filesystem::path>> written(main, model->dataTransfer->export_(exports.path(), std::nullopt, false));
    testing::runUntilEnded(main, written);
    const std::optional<std::filesystem::path> package = written.result();
    ASSERT_TRUE(package) << (model->dataTransfer->issue.get() ? model->dataTransfer->issue.get()->detail.value_or("") : "");
    EXPECT_TRUE(std::filesystem::exists(*package / "manifest.json"));
}

} // namespace
} // namespace tavlo
