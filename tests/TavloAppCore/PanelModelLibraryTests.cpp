// The panel model over a real library: the clip repository, the search repository behind the real
// search session and parser, the ledger, profile and organization repositories.
#include "DomainFakes/FakeCaptureEngine.h"
#include "DomainFakes/FakeContentClassifier.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeQueueController.h"
#include "DomainFakes/FakeTransforming.h"
#include "DomainFakes/SampleApps.h"
#include "DomainFakes/SampleSummaries.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloAppCore/AppCoreTesting.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloCapture/ContentHashing.h"
#include "TavloSearch/SearchSession.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/Clips/ClipTesting.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloTransforms/TransformEngine.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::apps::browser;
using testing::apps::editor;

// The application model's part: every change of the store goes to the panel, in order.
Task<void> forwardChanges(std::weak_ptr<PanelModel> weak, AsyncStream<ClipChange> changes)
{
    // The model is held strongly only while one change is handled and let go before the next wait,
    // so this loop does not keep it alive. It ends when the stream gives no further change or when
    // the model is gone.
    while (auto change = co_await changes.next()) {
        auto model = weak.lock();
        if (!model)
            co_return;
        model->handleClipChanges(*change);
    }
}

// Joins real repositories, search and parser to fake paste, queue and transform services, so that
// a test can follow an action from the panel into the database. The usual course is to ingest
// clips, call makeModel, open the panel, act, and then read the result back through the
// repositories. Work on the pool ends at no fixed moment, so its effects are awaited with runUntil
// and not checked at once.
class PanelModelLibraryTest : public testing::AppCoreTest {
protected:
    ~PanelModelLibraryTest() override
    {
        // The forwarding is stopped and the model released first, because both would otherwise
        // keep work going while the destructor waits for the session to disappear.
        forwarding.cancel();
        model.reset();
        // The session's last search may still be on the pool; its continuation comes back to the
        // main executor, and left unrun it would keep the session's tasks alive past the test.
        EXPECT_TRUE(runUntil([&] { return session.expired(); }));
        // So may a remembered shape's read on the library's reader threads.
        EXPECT_TRUE(runUntil([&] { return profiles.use_count() == 1; }));
    }

    ClipSummary ingest(const std::string& text, Sensitivity sensitivity = Sensitivity::none, ContentKind kind = ContentKind::text,
                       AppIdentity app = editor)
    {
        // The clip is stored before this returns, so the order of the calls in a test is the order
        // of the copies. The default application is `editor`, which the searches by application
        // rely on.
        CapturedClip copy = testing::textCopy(text, kind, sensitivity);
        copy.provenance.app = std::move(app);
        return syncWait(clips->ingest(std::move(copy))).summary;
    }

    // `engine` stands in for the fake transforms where the real joining of texts matters.
    void makeModel(std::optional<AppIdentity> frontmost = std::nullopt, std::shared_ptr<Transforming> engine = nullptr)
    {
        // The model gets the real repositories and session, while paste, queue and capture are
        // fakes. Services left null here are ones these tests do without.
        PanelServices services{
            .clips = clips,
            .search = search,
            .session = SearchSession::make(search, parser, 60, Duration::zero(), libraryTime, pool, clock),
            .parser = parser,
            .profiles = profiles,
            .organization = organization,
            .paste = paste,
            .queue = queue,
            .transforms = transforms,
            .thumbnails = nullptr,
            .ledger = ledger,
            .capture = std::make_shared<testing::FakeCaptureEngine>(),
            .frontmost = nullptr,
            .activity = nullptr,
            .time = libraryTime,
            .trimThumbnailCache = nullptr,
            .trimDelay = Duration::seconds(60),
        };
        if (engine)
            services.transforms = std::move(engine);
        services.makeClassifier = [] { return std::make_shared<testing::FakeContentClassifier>(); };
        services.contentHash = [](const PasteboardSnapshot& snapshot) { return ContentHashing::contentHash(snapshot); };
        // Only a weak reference is kept, taken before the services are moved away. The destructor
        // can therefore see when the last owner has let go of the session.
        session = services.session;
        // Clips ingested before makeModel reach the panel through this list, and later ones
        // through the forwarded changes. A test picks the path it exercises by the moment at which
        // it ingests.
        const auto recent = syncWait(clips->recentSummaries(200));
        model = PanelModel::make(std::move(services), preferences, recent, std::move(frontmost), main, clock);
        forwarding = spawn(main, forwardChanges(model, clips->changes()));
        main.runUntilIdle();
    }

    std::vector<ClipID> shown() const { return testing::idsOf(model->results.get()); }

    // Members are destroyed in reverse order, so the pool, declared first, outlives the library
    // and everything below it that may still have work on its threads.
    ThreadPool pool{2};
    testing::LibraryFixture library;
    // Shares a pointer to the library's clock without owning it: the empty owner means that
    // nothing is freed through it. It stays valid because `library` is declared earlier and is
    // destroyed later.
    std::shared_ptr<const TimeSource> libraryTime{std::shared_ptr<void>(), &library.time};
    // The repositories are built over one database, so what a test writes through one of them is
    // visible to the others and to the search.
    std::shared_ptr<ClipRepository> clips = std::make_shared<ClipRepository>(library.database, library.blobs, library.time, library.sealer);
    std::shared_ptr<SearchRepository> search = std::make_shared<SearchRepository>(library.database, library.time);
    std::shared_ptr<LedgerRepository> ledger = std::make_shared<LedgerRepository>(library.database);
    // The destructor waits until this is the only reference left, so another member that kept a
    // copy would make that wait fail.
    std::shared_ptr<ProfileRepository> profiles = std::make_shared<ProfileRepository>(library.database, library.time);
    std::shared_ptr<OrganizationRepository> organization =
        std::make_shared<OrganizationRepository>(library.database, library.blobs, library.time);
    std::shared_ptr<testing::FakeTransforming> transforms = std::make_shared<testing::FakeTransforming>();
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    std::shared_ptr<testing::FakeQueueController> queue = std::make_shared<testing::FakeQueueController>();
    // The parser reads this list through its callback and not as a copy made at construction. A
    // test can therefore fill it later, as long as it does so before the query that needs it.
    std::vector<Tag> knownTags;
    QueryParser parser{{}, {}, [this] { return knownTags; }, libraryTime, Calendar("UTC", "en_US")};
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<PanelModel> model;
    std::weak_ptr<SearchSessionProtocol> session;
    TaskHandle forwarding;
};

// Two lists are involved: the one on screen, which follows the query, and the warm list of recent
// clips. A new copy has to enter the second without touching the first while a search is showing.
TEST_F(PanelModelLibraryTest, ATypedWordShowsTheLibrarysFirstPageAndNewCopiesReachTheWarmList)
{
    const ClipSummary alpha = ingest("alpha note");
    const ClipSummary beta = ingest("beta report");
    makeModel();
    EXPECT_EQ(shown(), (std::vector<ClipID>{beta.id, alpha.id}));

    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    model->setQueryText("report");
    ASSERT_TRUE(runUntil([&] { return !model->isSearching.get(); }));
    EXPECT_EQ(shown(), std::vector<ClipID>{beta.id});

    const ClipSummary gamma = ingest("gamma");
    // The change travels through the stream and the main executor, so the test waits for gamma to
    // appear at the front of the warm list.
    ASSERT_TRUE(runUntil([&] { return !model->warm().empty() && model->warm().front().id == gamma.id; }));
    EXPECT_EQ(shown(), std::vector<ClipID>{beta.id}) << "a search list is not disturbed";
}

TEST_F(PanelModelLibraryTest, ClosingCommitsDeletionsIntoTheLibraryAndTheLedger)
{
    const ClipSummary alpha = ingest("alpha note");
    const ClipSummary beta = ingest("beta report");
    makeModel();
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // This only hides the clip; the library still holds it until the panel closes.
    model->hideForDeletion({alpha.id});
    model->close(PanelCloseReason::escape);
    // The hidden set becomes empty when the deletion has been carried out, which makes it the
    // signal that the library and the ledger can be read.
    ASSERT_TRUE(runUntil([&] { return model->hiddenIDs().empty(); }));

    EXPECT_EQ(testing::idsOf(syncWait(clips->recentSummaries(10))), std::vector<ClipID>{beta.id});
    const auto entries = syncWait(ledger->entries(Timestamp(0), 10));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, LedgerEntry::Kind::deleted);
    EXPECT_EQ(entries[0].clip, alpha.id);
    EXPECT_EQ(entries[0].detail, "user");
}

// The ordinary note is there to show that only the code is removed: two clips become one.
TEST_F(PanelModelLibraryTest, AnExpiredCodesClipIsDeleted)
{
    ingest("note");
    const ClipSummary code = ingest("Your code is 123456", Sensitivity::oneTimeCode);
    makeModel();
    ASSERT_EQ(model->oneTimeCode.get(), code);
    // Two clocks have to move: the library's time, which the model reads as the present, and the
    // clock that its delays run on. The library's time goes first, so that work falling due in the
    // next line already sees five minutes gone.
    library.time.advance(Duration::minutes(5));
    clock.advance(Duration::minutes(5), main);
    ASSERT_TRUE(runUntil([&] { return syncWait(clips->recentSummaries(10)).size() == 1; }));
    EXPECT_EQ(model->oneTimeCode.get(), std::nullopt);
}

// The profile asks for a code block, but the quote shape was remembered for text in this
// application, and the remembered shape wins.
TEST_F(PanelModelLibraryTest, ShapesComeFromTheTargetsProfileAndTheStoredContent)
{
    const ClipSummary note = ingest("alpha note");
    syncWait(profiles->saveProfile(AppProfile{editor.bundleID, false, PasteShape::codeBlock, std::nullopt, {}, {}, {}}));
    syncWait(profiles->rememberShape(PasteShape::quote, ContentKind::text, editor.bundleID));
    // Sets the shapes that the fake offers for text. Their order matters, because stepping through
    // the shapes below follows it.
    transforms->shapes[ContentKind::text] = {PasteShape::original, PasteShape::plainText, PasteShape::quote};
    makeModel(editor);
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    ASSERT_TRUE(runUntil([&] { return model->shapeResolution.get() && model->shapeResolution.get()->shape == PasteShape::quote; }));
    EXPECT_EQ(model->shapeResolution.get()->reason, ShapeResolution::Reason::remembered(editor));

    // The active shape is quote, the last of the three, and this step lands on plainText, the
    // entry before it.
    run(model->shapes().next(false));
    EXPECT_EQ(model->availableShapes.get(), transforms->shapes[ContentKind::text]) << "refined from the snapshot";
    EXPECT_EQ(model->activeShape.get(), PasteShape::plainText);
    // The prefix comes from the fake transform; the rest is the text from the library, so the
    // stored content was really read.
    EXPECT_EQ(run(model->renderShape(note.id, PasteShape::quote)), "quote: alpha note");
}

// Each query is run twice, once as typed text and once as the rule of a saved pinboard, and the
// two must find the same clips.
TEST_F(PanelModelLibraryTest, ASavedSearchListsTheSameClipsAsTheQuery)
{
    const Tag urgent{TagID(testing::numberedUUID(5)), "urgent", std::nullopt};
    syncWait(organization->saveTag(urgent));
    // The tag is needed in two places: saved in the library so that a clip can carry it, and
    // listed here so that the parser can recognise "#urgent".
    knownTags = {urgent};
    const ClipSummary report = ingest("alpha report");
    ingest("https://example.com/report", Sensitivity::none, ContentKind::link, browser);
    const ClipSummary note = ingest("beta note", Sensitivity::none, ContentKind::text, browser);
    ingest("reporting gamma");
    syncWait(clips->apply(ClipMutation{ClipMutation::SetPinned{true}}, note.id));
    syncWait(clips->apply(ClipMutation{ClipMutation::SetTags{{urgent.id}}}, report.id));
    makeModel();
    const auto boards = OrganizationModel::make(organization, libraryTime, {}, {}, main);
    model->organizationModel = boards;
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});

    // The clips are compared as sets, since a search and a pinboard may list them in a different
    // order. Sorting by the id's text gives both the same order.
    const auto sorted = [](std::vector<ClipID> ids) {
        std::ranges::sort(ids, {}, [](const ClipID& id) { return id.uuid().uuidString(); });
        return ids;
    };
    for (const std::string query :
         {"type:link", "app:org.example.Editor", "today report", "#urgent", "in:pinned", "report", "type:text app:org.example.Browser"}) {
        SCOPED_TRACE(query);
        // The round before ended in a pinboard, so the scope goes back to the history before the
        // next query is typed.
        model->setPanelScope(PanelScope::history());
        model->setQueryText(query);
        ASSERT_TRUE(runUntil([&] { return !model->isSearching.get(); }));
        const std::vector<ClipID> matches = shown();
        // Two empty lists would compare equal and prove nothing, so each query has to match
        // something. For "in:pinned" that is the beta note, the one pinned clip.
        EXPECT_FALSE(matches.empty());

        const std::optional<PinboardID> saved = run(model->saveSearchAsPinboard(query));
        ASSERT_TRUE(saved);
        // The new pinboard is expected last in the list, and it must carry a rule; without one it
        // would be an ordinary board with no clips of its own.
        ASSERT_TRUE(syncWait(organization->pinboards()).back().rule);
        // The text is cleared so that the list below comes from the pinboard's rule alone and not
        // from the rule and the typed query together.
        model->setQueryText("");
        model->setPanelScope(PanelScope::pinboard(*saved));
        ASSERT_TRUE(runUntil([&] { return !model->isSearching.get(); }));
        EXPECT_EQ(sorted(shown()), sorted(matches));
    }
}

TEST_F(PanelModelLibraryTest, PastingAStoredClipHandsOverItsStoredPayload)
{
    const ClipSummary alpha = ingest("alpha note");
    makeModel(editor);
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    const ActionResult result = run(model->perform(ClipAction::paste(), std::vector{alpha.id}));
    EXPECT_EQ(result, ActionResult::pasted(PasteOutcome::pasted()));
    ASSERT_EQ(paste->requests().size(), 1u);
    // The payload is compared with the library's own snapshot and not with a text written here, so
    // a representation lost or added on the way would show.
    EXPECT_EQ(paste->requests().front().payload, syncWait(clips->snapshot(alpha.id)));
    EXPECT_EQ(paste->requests().front().target, editor);
}

// The deletion of alpha is undone before the panel closes, so only beta's becomes final. The
// single ledger entry shows that the undone deletion was not written down either.
TEST_F(PanelModelLibraryTest, DeletionsUndoneAndDoneAgainReachTheLibraryOnceTheyAreFinal)
{
    const ClipSummary alpha = ingest("alpha note");
    const ClipSummary beta = ingest("beta report");
    makeModel();
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    run(model->perform(ClipAction::simple(ClipAction::Simple::delete_), std::vector{alpha.id}));
    run(model->undo());
    run(model->perform(ClipAction::simple(ClipAction::Simple::delete_), std::vector{beta.id}));
    model->close(PanelCloseReason::escape);
    ASSERT_TRUE(runUntil([&] { return model->hiddenIDs().empty(); }));

    EXPECT_EQ(testing::idsOf(syncWait(clips->recentSummaries(10))), std::vector<ClipID>{alpha.id});
    const auto entries = syncWait(ledger->entries(Timestamp(0), 10));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].clip, beta.id);
    EXPECT_EQ(entries[0].detail, "user");
}

// Each of the three changes is a step of its own in the undo history, so three undos are needed to
// return to the clip as it was copied.
TEST_F(PanelModelLibraryTest, TagsTitlesAndNotesAreUndoneThroughTheRepository)
{
    const ClipSummary alpha = ingest("alpha note");
    const Tag work{TagID(testing::numberedUUID(500)), "work", std::nullopt};
    // The tag is saved before the clip is given it, so that the detail read back below can return
    // the whole tag and not just its id.
    syncWait(organization->saveTag(work));
    makeModel();
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    const std::vector<ClipID> target{alpha.id};
    ASSERT_TRUE(run(model->perform(ClipAction{ClipAction::SetTags{{work.id}}}, target)).isDone());
    ASSERT_TRUE(run(model->perform(ClipAction{ClipAction::Rename{"Alpha"}}, target)).isDone());
    ASSERT_TRUE(run(model->perform(ClipAction{ClipAction::Annotate{"a note"}}, target)).isDone());
    // The values are first confirmed in the library; otherwise the empty fields after the undos
    // could also mean that nothing had ever been written.
    ClipDetail changed = syncWait(clips->detail(alpha.id)).value();
    EXPECT_EQ(changed.summary.title, "Alpha");
    EXPECT_EQ(changed.note, "a note");
    EXPECT_EQ(changed.tags, std::vector{work});

    for (int step = 0; step < 3; ++step)
        run(model->undo());
    const ClipDetail restored = syncWait(clips->detail(alpha.id)).value();
    EXPECT_EQ(restored.summary.title, std::nullopt);
    EXPECT_EQ(restored.note, std::nullopt);
    EXPECT_TRUE(restored.tags.empty());
}

// Pasting a one-time code uses it up: its clip leaves the library, and the ledger records a reason
// different from that of a deletion by the user.
TEST_F(PanelModelLibraryTest, APastedOneTimeCodesRowIsGone)
{
    const ClipSummary code = ingest("123456", Sensitivity::oneTimeCode);
    makeModel(editor);
    ASSERT_TRUE(model->oneTimeCode.get());
    EXPECT_TRUE(run(model->pasteOneTimeCode()) == ActionResult::pasted(PasteOutcome::pasted()));
    // The paste result comes back before the deletion is certain to be done, so the store is asked
    // until the clip is gone.
    ASSERT_TRUE(runUntil([&] { return syncWait(clips->summaries({code.id})).empty(); }));
    const auto entries = syncWait(ledger->entries(Timestamp(0), 10));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].detail, "oneTimeCodePasted");
}

// The separator used for a merge becomes the preference for the next one. Two different separators
// are tried in turn, so a preference that happened to be right already could not pass both rounds.
TEST_F(PanelModelLibraryTest, AMergeIsStoredWithItsPartsAndRemembersItsSeparatorByMeaning)
{
    const ClipSummary a = ingest("alpha");
    const ClipSummary b = ingest("beta");
    const ClipSummary c = ingest("gamma");
    // The real engine is used because the joined text itself is checked below.
    makeModel(std::nullopt, std::make_shared<TransformEngine>(LinkCleaningRules::bundled(), std::nullopt, "UTC"));
    for (const auto& [separator, remembered] : {std::pair{MergeOptions::Separator::Case::comma, MergeSeparatorPreference::Case::comma},
                                                std::pair{MergeOptions::Separator::Case::space, MergeSeparatorPreference::Case::space}}) {
        const MergeOptions options{MergeOptions::Separator(separator), MergeOptions::Order::selection};
        // With the order set to selection, the targets decide the sequence: gamma, alpha, beta,
        // although they were copied as alpha, beta, gamma.
        ASSERT_TRUE(run(model->perform(ClipAction{ClipAction::Merge{options}}, std::vector{c.id, a.id, b.id})).isDone());
        EXPECT_EQ(preferences->mergeSeparator.get().kind(), remembered);
    }
    // The newest clip is the one from the second round, joined with spaces. Its parts are the ids
    // in the order of the selection.
    const ClipSummary merged = syncWait(clips->recentSummaries(1)).front();
    EXPECT_EQ(merged.previewText, "gamma alpha beta");
    EXPECT_EQ(syncWait(clips->detail(merged.id))->parts, (std::vector{c.id, a.id, b.id}));
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::SavedClips{1}}));
}

// The text has four lines, "first", one with a space, an empty one and "second". The two blank
// ones are dropped, which leaves two parts.
TEST_F(PanelModelLibraryTest, SplitPartsAreStoredWithoutBlanksOrQueuedWithoutStoring)
{
    const ClipSummary lines = ingest("first\n \n\nsecond");
    const ClipSummary solo = ingest("solo");
    makeModel();
    const std::size_t before = syncWait(clips->recentSummaries(10)).size();

    // The flag set to true sends the parts to the queue. They get labels there, but the library
    // keeps its two clips.
    run(model->perform(ClipAction{ClipAction::Split{SplitRule(SplitRule::Case::lines), true}}, std::vector{lines.id}));
    EXPECT_EQ(syncWait(clips->recentSummaries(10)).size(), before) << "queued parts are not stored";
    ASSERT_EQ(queue->enqueued().size(), 2u);
    EXPECT_EQ(queue->enqueued()[1].label, "second");

    // "solo" has a single line, so its one part has the same content as the clip itself. The
    // library already holds that content, and the count stays the same.
    run(model->perform(ClipAction{ClipAction::Split{SplitRule(SplitRule::Case::lines), false}}, std::vector{solo.id}));
    EXPECT_EQ(syncWait(clips->recentSummaries(10)).size(), before) << "a part equal to its source lifts it";

    // Now the two parts are stored, so two clips become four. They are stored in the order of the
    // text, which puts the later part, "second", at the front of the list.
    run(model->perform(ClipAction{ClipAction::Split{SplitRule(SplitRule::Case::lines), false}}, std::vector{lines.id}));
    const std::vector<ClipSummary> after = syncWait(clips->recentSummaries(10));
    EXPECT_EQ(after.size(), before + 2);
    EXPECT_EQ(after[0].previewText, "second");
    EXPECT_EQ(after[1].previewText, "first");
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::SavedClips{2}}));
}

// Saving goes through the same check for known content as a copy does, so an existing text adds no
// clip. The application is recorded only where the caller names one.
TEST_F(PanelModelLibraryTest, ASavedTextIsStoredOnceAndNamesOnlyAGivenApplication)
{
    const ClipSummary existing = ingest("kept note");
    // A newer clip puts the kept note in second place, so its return to the front can be seen
    // after the save.
    ingest("newer");
    makeModel();

    ASSERT_EQ(run(model->saveText("kept note")), ActionResult::done());
    std::vector<ClipSummary> stored = syncWait(clips->recentSummaries(10));
    ASSERT_EQ(stored.size(), 2u) << "a text the library holds lifts its clip";
    EXPECT_EQ(stored.front().id, existing.id);
    EXPECT_FALSE(model->status.get().has_value());

    ASSERT_EQ(run(model->saveText("fresh text")), ActionResult::done());
    // A local identity that hides the file's `editor`. Its bundle identifier is written
    // differently, so it cannot be mistaken for the default that ingest sets.
    const AppIdentity editor{"org.example.editor", "Editor"};
    const PasteboardPayload payload{{PasteboardItemSnapshot{{PasteboardRepresentation{"public.utf8-plain-text", {'p', 'a', 'i', 'd'}}}}}};
    ASSERT_EQ(run(model->storePayload(payload, editor)), ActionResult::done());

    stored = syncWait(clips->recentSummaries(10));
    // The two clips from before and the two saves make four, with the payload, saved last, at the
    // front.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].previewText, "paid");
    EXPECT_EQ(syncWait(clips->detail(stored[0].id))->provenance.app, editor);
    EXPECT_EQ(stored[1].previewText, "fresh text");
    // saveText is given no application, so none is stored, not even the one that was used for the
    // other clips.
    EXPECT_EQ(syncWait(clips->detail(stored[1].id))->provenance.app, std::nullopt);
    EXPECT_TRUE(syncWait(clips->detail(stored[1].id))->parts.empty());
}

// Choosing another order re-sorts the pinned clips where the panel shows them, with no search or
// reopening in between: the pinned block of the recent list, and the Pinned scope's own list.
TEST_F(PanelModelLibraryTest, ANewPinnedOrderReSortsTheBlockAndThePinnedListAtOnce)
{
    std::vector<ClipID> pinned;
    for (const std::string text : {"alpha", "beta", "gamma"}) {
        pinned.push_back(ingest(text).id);
        // The copies are one second apart, so the order by last copy has no ties: alpha at 0, beta
        // at 1 and gamma at 2 seconds.
        library.time.advance(Duration::seconds(1));
        syncWait(clips->apply(ClipMutation{ClipMutation::SetPinned{true}}, pinned.back()));
    }
    // The loose clip is the newest of all and still expected last, which shows that the pinned
    // block stands above the rest of the history.
    const ClipID loose = ingest("not pinned").id;
    preferences->pinnedInHistory.set(PinnedHistorySection::top);
    makeModel();
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    // The order made by hand starts out as the order of pinning, the reverse of newest first. The
    // two orders therefore differ in their outer clips and cannot be confused.
    const std::vector<ClipID> handMade{pinned[0], pinned[1], pinned[2], loose};
    ASSERT_TRUE(runUntil([&] { return shown() == handMade; })) << shown().size();

    // The choice is written to the preferences at once, while the list follows after its own work,
    // so the first is checked directly and the second awaited.
    model->setPinnedSort(PinboardSort::lastCopied);
    EXPECT_EQ(preferences->pinnedSort.get(), PinboardSort::lastCopied);
    const std::vector<ClipID> newestFirst{pinned[2], pinned[1], pinned[0], loose};
    EXPECT_TRUE(runUntil([&] { return shown() == newestFirst; })) << "the block re-sorts in the open panel";

    model->setPanelScope(PanelScope::pinned());
    // The pinned scope shows the same order without the loose clip, which is the last element and
    // is cut off here.
    ASSERT_TRUE(runUntil([&] { return shown() == std::vector<ClipID>(newestFirst.begin(), newestFirst.end() - 1); }));
    // Changing back to the order made by hand while this scope is open tests the second place,
    // where the list consists of pinned clips alone.
    model->setPinnedSort(PinboardSort::manual);
    EXPECT_TRUE(runUntil([&] { return shown() == std::vector<ClipID>(handMade.begin(), handMade.end() - 1); }))
        << "the Pinned list re-sorts without a new query";
}

} // namespace
} // namespace tavlo
