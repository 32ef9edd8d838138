// The end of the capture road: what ingest records in the ledger, and concealed copies: stored
// for their keep time, held in memory, or not kept; removed at exactly their time or when the
// machine sleeps or locks; and never taking a clip the user protects with them.
#include "TavloCapture/CaptureEngineFixture.h"

namespace tavlo {
namespace {

using testing::CaptureEngineTest;
using testing::itemOf;
using testing::textItem;

const std::string concealedType = "org.nspasteboard.ConcealedType";

// The marker carries no data; its presence beside the text is what makes the copy concealed.
PasteboardItemSnapshot concealedItem(const std::string& secret)
{
    return itemOf({{"public.utf8-plain-text", secret}, {concealedType, ""}});
}

// The first setting chooses between a stored clip and memory. The keep time governs both, despite
// its field's name: a stored concealed clip expires by it too, and zero means that nothing is
// kept.
void keepConcealed(CaptureEngineTest& test, bool store, Duration keepTime)
{
    test.configure([&](CaptureConfiguration& configuration) {
        configuration.storeConcealed = store;
        configuration.keepConcealedInMemory = keepTime;
    });
}

// The stream is passed by pointer and used while the coroutine runs, so the caller must keep it
// alive until the task is done.
Task<std::optional<DroppedSensitiveCopy>> nextDropped(AsyncStream<DroppedSensitiveCopy>* stream)
{
    co_return co_await stream->next();
}

// With no key to seal them (the keyring locked or silent), sensitive copies are never kept in the
// clear: each is dropped, counted, announced and written to the ledger without its text; a
// concealed one only by the concealed road's own skip. Plain copies go on being stored.
TEST_F(CaptureEngineTest, ACopyThatCannotBeSealedIsDroppedCountedAnnouncedAndRecorded)
{
    // The stream is opened before the copies are made, so it is already there when the first drop
    // is announced.
    AsyncStream<DroppedSensitiveCopy> dropped = engine->droppedSensitiveCopies();
    library.keys->setFailing(true);
    // Storing is switched on, so it is the missing key and not the configuration that keeps the
    // concealed copy out of the history.
    keepConcealed(*this, true, Duration::seconds(30));
    start();
    classifier->answer("card 4111", testing::classifiedAs(ContentKind::text, Sensitivity::sensitive));
    copy({textItem("card 4111")});
    copy({concealedItem("hunter2")});
    copy({textItem("plain after")});

    EXPECT_EQ(historyTexts(), std::vector<std::string>{"plain after"});
    // The sensitive copy's entry gives the failed sealing as its reason. The concealed one adds
    // only its usual memoryOnly skip, with no second sealingFailed line for the same copy.
    EXPECT_EQ(ledgerLines(), (std::vector<std::string>{"skippedConcealed sealingFailed", "skippedConcealed memoryOnly", "captured"}));
    // No clip came of the copy, so its entry names none, but it still says which application
    // copied.
    EXPECT_EQ(ledger->appended().front().clip, std::nullopt);
    EXPECT_EQ(ledger->appended().front().appBundleID, testing::editor.bundleID);
    // Both the sensitive and the concealed copy count as dropped, although only one has a
    // sealingFailed entry; the plain copy does not count.
    EXPECT_EQ(run(engine->diagnostics()).droppedSensitiveCopies, 2);
    // A listener that fell behind has the newest announcement.
    const std::optional<DroppedSensitiveCopy> announced = run(nextDropped(&dropped));
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->at, startTime);
    EXPECT_EQ(announced->app, testing::editor);
}

TEST_F(CaptureEngineTest, IngestRecordsACaptureAndMasksSensitiveClips)
{
    struct Case {
        std::string text;
        Sensitivity sensitivity;
        std::vector<std::string> expected;
    };
    // The classifier's verdict alone decides here, as the copies carry no marker. A one-time code
    // is recorded like plain text; only sensitive and concealed clips get the extra masked entry.
    const std::vector<Case> cases{
        {"none", Sensitivity::none, {"captured"}},
        {"one-time code", Sensitivity::oneTimeCode, {"captured"}},
        {"sensitive", Sensitivity::sensitive, {"captured", "masked"}},
        {"concealed", Sensitivity::concealed, {"captured", "masked"}},
    };
    start();
    for (const Case& testCase : cases) {
        const std::string& text = testCase.text;
        SCOPED_TRACE(text);
        classifier->answer(text, testing::classifiedAs(ContentKind::text, testCase.sensitivity));
        // The ledger keeps growing from row to row, so its length before the copy marks where this
        // row's entries begin.
        const std::size_t before = ledger->appended().size();
        copy({textItem(text)});
        const std::vector<LedgerEntry> all = ledger->appended();
        const std::vector<LedgerEntry> entries(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        std::vector<std::string> kinds;
        for (const LedgerEntry& entry : entries) {
            kinds.emplace_back(rawValue(entry.kind));
            // The masked entry must point at the same new clip as the captured one, with the same
            // time and application.
            EXPECT_EQ(entry.clip, history().front().id);
            EXPECT_EQ(entry.at, startTime);
            EXPECT_EQ(entry.appBundleID, testing::editor.bundleID);
        }
        EXPECT_EQ(kinds, testCase.expected);
    }

    // A lift records nothing; a copy without an application in front records none.
    const std::size_t before = ledger->appended().size();
    // The text "none" was stored by the first row, so this copy only brings that clip back to the
    // top and leaves the ledger's length unchanged.
    copy({textItem("none")});
    EXPECT_EQ(ledger->appended().size(), before);
    frontmost->activate(std::nullopt);
    copy({textItem("from nowhere")});
    EXPECT_EQ(ledger->appended().back().appBundleID, std::nullopt);
}

// The rows cover the three fates of a concealed copy, plus one that has nothing to keep. Each row
// checks the ledger, the history and the memory together, so a copy cannot land in two places
// unnoticed.
TEST_F(CaptureEngineTest, AConcealedCopyIsStoredKeptInMemoryOrSkipped)
{
    struct Case {
        std::string name;
        bool store;
        Duration keepTime;
        PasteboardItemSnapshot item;
        std::vector<std::string> ledger;
        bool stored;
        bool keptInMemory;
    };
    // In this order: a keep time of zero would drop what the rows before it kept.
    const std::vector<Case> cases{
        {"not kept", true, Duration::zero(), concealedItem("first secret"), {"skippedConcealed"}, false, false},
        {"nothing but markers",
         true,
         Duration::seconds(30),
         itemOf({{concealedType, ""}, {"org.nspasteboard.source", "org.example.Vault"}}),
         {"skippedConcealed"},
         false,
         false},
        {"stored for 30 s", true, Duration::seconds(30), concealedItem("second secret"), {"captured", "masked"}, true, false},
        {"held in memory", false, Duration::seconds(30), concealedItem("third secret"), {"skippedConcealed memoryOnly"}, false, true},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        keepConcealed(*this, testCase.store, testCase.keepTime);
        // The earlier rows have left entries and clips behind, so both are counted before the copy
        // and only what this row adds is compared.
        const std::size_t entries = ledger->appended().size();
        const std::size_t clipCount = history().size();
        copy({testCase.item});

        const std::vector<std::string> lines = ledgerLines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(entries), lines.end()), testCase.ledger);
        EXPECT_EQ(history().size(), clipCount + (testCase.stored ? 1 : 0));
        if (testCase.stored) {
            const ClipSummary clip = history().front();
            EXPECT_EQ(clip.sensitivity, Sensitivity::concealed);
            // A stored concealed clip gets the keep time as its expiry: 30 s after the start,
            // since the clock does not move in this test.
            EXPECT_EQ(clip.expiresAt, startTime.advanced(testCase.keepTime));
        }
        const std::vector<ConcealedCapture> kept = run(engine->concealedCaptures());
        // This is the full number held and not a difference: only the last row keeps anything in
        // memory, so the rows before it must find it empty.
        EXPECT_EQ(kept.size(), testCase.keptInMemory ? 1u : 0u);
        if (testCase.keptInMemory) {
            EXPECT_EQ(kept[0].plainText, "third secret");
            EXPECT_EQ(kept[0].expiresAt, startTime.advanced(testCase.keepTime));
            EXPECT_EQ(kept[0].provenance.app, testing::editor);
        }
    }
}

// One secret is stored and another held in memory, both at the same moment with 30 s to live, so
// one clock checks both kinds.
TEST_F(CaptureEngineTest, ConcealedCopiesGoAtExactlyTheirTime)
{
    start();
    keepConcealed(*this, true, Duration::seconds(30));
    copy({concealedItem("stored secret")});
    const ClipID stored = history().front().id;
    // Switching storing off affects only the copies that follow; the clip stored above must live
    // out its own time.
    keepConcealed(*this, false, Duration::seconds(30));
    copy({concealedItem("remembered secret")});

    // 29,999 ms is one short of the keep time. The poll and the settling give a removal that comes
    // too early the chance to happen before the checks.
    time->advance(Duration::milliseconds(29'999));
    poll();
    settle();
    EXPECT_TRUE(isLive(stored));
    EXPECT_EQ(run(engine->concealedCaptures()).size(), 1u);

    time->advance(Duration::milliseconds(1));
    // The memory is read before any poll: at 30,000 ms an expired secret must already be left out
    // of the answer. The stored clip does need the poll, and its removal is waited for.
    EXPECT_TRUE(run(engine->concealedCaptures()).empty());
    poll();
    EXPECT_TRUE(settleUntil([&] { return !isLive(stored); }));
}

// A concealed copy with the text of an existing clip lifts that clip instead of adding one. When
// the keep time ends, the clip goes too, unless the user has pinned, locked or titled it or put it
// on a pinboard.
TEST_F(CaptureEngineTest, AConcealedCopyTakesOnlyAnUnprotectedClipItLiftedWithIt)
{
    struct Case {
        std::string name;
        std::function<void(CaptureEngineTest&, const ClipID&)> protect;
        bool deleted;
    };
    const std::vector<Case> cases{
        {"unprotected", [](CaptureEngineTest&, const ClipID&) {}, true},
        {"pinned",
         [](CaptureEngineTest& test, const ClipID& clip) {
             syncWait(test.clips->apply(ClipMutation{ClipMutation::SetPinned{true}}, clip));
         },
         false},
        {"locked",
         [](CaptureEngineTest& test, const ClipID& clip) {
             syncWait(test.clips->apply(ClipMutation{ClipMutation::SetLocked{true}}, clip));
         },
         false},
        {"titled",
         [](CaptureEngineTest& test, const ClipID& clip) { syncWait(test.clips->apply(ClipMutation{ClipMutation::Rename{"Mine"}}, clip)); },
         false},
        {"on a pinboard", [](CaptureEngineTest& test, const ClipID& clip) { test.putOnPinboard(clip); }, false},
    };
    start();
    keepConcealed(*this, true, Duration::seconds(30));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string secret = "shared " + testCase.name;
        // The clip is first made as ordinary text and then protected, so the concealed copy that
        // follows meets a clip that is already the user's own.
        const ClipID existing = run(engine->captureText(secret, testing::editor))->summary.id;
        testCase.protect(*this, existing);

        copy({concealedItem(secret)});
        EXPECT_EQ(history().front().id, existing) << "the copy lifted the clip";
        // Exactly the keep time passes, so the removal is due at this poll; a protected clip has
        // to stay live through it.
        time->advance(Duration::seconds(30));
        poll();
        EXPECT_TRUE(settleUntil([&] { return isLive(existing) != testCase.deleted; }));
    }
}

TEST_F(CaptureEngineTest, SleepLockAndAZeroKeepTimeDropEveryConcealedCopyAndStopOnlyTheRemembered)
{
    struct Case {
        std::string name;
        std::function<void(CaptureEngineTest&)> trigger;
        bool storedDeleted;
    };
    // The first three triggers remove both the stored and the remembered secret at once, with no
    // time passing. Stopping the engine clears only its memory and leaves the stored clip in the
    // history.
    const std::vector<Case> cases{
        {"keep time zero", [](CaptureEngineTest& test) { keepConcealed(test, true, Duration::zero()); }, true},
        {"sleep", [](CaptureEngineTest& test) { test.send(SystemActivityEvent::willSleep); }, true},
        {"lock", [](CaptureEngineTest& test) { test.send(SystemActivityEvent::screensLocked); }, true},
        {"stop", [](CaptureEngineTest& test) { test.run(test.engine->stop()); }, false},
    };
    // Each row overwrites this, so after the loop it holds the clip of the stop row, the one row
    // whose clip is still live.
    std::optional<ClipID> storedBeforeStop;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each row ends with the engine stopped, so each must start it again. In the stop row the
        // closing stop is the second in a row.
        start();
        keepConcealed(*this, true, Duration::seconds(30));
        copy({concealedItem("stored " + testCase.name)});
        const ClipID stored = history().front().id;
        storedBeforeStop = stored;
        // The stored clip is already in place, so from here on the same engine holds one secret of
        // each kind for the trigger to act on.
        keepConcealed(*this, false, Duration::seconds(30));
        copy({concealedItem("remembered " + testCase.name)});
        ASSERT_EQ(run(engine->concealedCaptures()).size(), 1u);

        testCase.trigger(*this);
        EXPECT_TRUE(run(engine->concealedCaptures()).empty());
        EXPECT_TRUE(settleUntil([&] { return isLive(stored) != testCase.storedDeleted; }));
        run(engine->stop());
    }
    // The clip stored before the stop goes when a later pass finds its time over.
    start();
    // The clock stood still through all the rows, so 30 s brings the clip to exactly its expiry,
    // and the newly started engine has to find it in the store.
    time->advance(Duration::seconds(30));
    poll();
    EXPECT_TRUE(settleUntil([&] { return !isLive(*storedBeforeStop); }));
}

} // namespace
} // namespace tavlo
