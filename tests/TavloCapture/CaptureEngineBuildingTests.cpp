// Building the captured clip (provenance, cleaned link, hashes, expiry) and merging a quick
// repeated copy into the previous clip.
#include "TavloCapture/CaptureEngineFixture.h"

#include "TavloCapture/CleanedLink.h"
#include "TavloCapture/ContentHashing.h"
#include "TestSupport/StreamRecorder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator, which keeps glibc's statistics empty.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace tavlo {
namespace {

// The bytes the process has allocated and not freed.
std::size_t allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // A large block gets its own mapping, which glibc leaves out of uordblks and counts in hblkhd.
    // The sum is needed for the 900 KiB text measured below to show up whichever way it was
    // allocated.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

using testing::CaptureEngineTest;
using testing::itemOf;
using testing::textItem;

// Each row copies A, then B, then B again. Only the third copy can merge: it folds B into A's clip
// and removes the clip B had made for itself.
TEST_F(CaptureEngineTest, ARepeatedCopyAppendsToThePreviousClipWithinTheMergeWindow)
{
    struct Case {
        std::string name;
        Duration repeatedAfter;
        bool nextChange = true; // the repeat is the very next pasteboard change
        bool appends = true; // doubleCopyAppends
        bool sensitive = false; // the repeated copy is sensitive
        bool merges;
    };
    // The window includes its last millisecond: 400 ms merges and 401 ms does not. The other rows
    // repeat after 100 ms, well inside the window, so only the one condition they change can
    // prevent the merge.
    const std::vector<Case> cases{
        {.name = "at 400 ms", .repeatedAfter = Duration::milliseconds(400), .merges = true},
        {.name = "at 401 ms", .repeatedAfter = Duration::milliseconds(401), .merges = false},
        {.name = "another change between", .repeatedAfter = Duration::milliseconds(100), .nextChange = false, .merges = false},
        {.name = "appending switched off", .repeatedAfter = Duration::milliseconds(100), .appends = false, .merges = false},
        {.name = "a sensitive copy", .repeatedAfter = Duration::milliseconds(100), .sensitive = true, .merges = false},
    };
    start();
    // One recorder listens across all the rows, so the count after the loop also shows that the
    // rows without a merge announced nothing.
    testing::StreamRecorder<CopyMerge> merges(executor, engine->copyMerges());
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        configure([&](CaptureConfiguration& configuration) { configuration.doubleCopyAppends = testCase.appends; });
        // The row's name goes into both texts, so no row copies a text that an earlier row has
        // already stored.
        const std::string first = "A " + testCase.name;
        const std::string second = "B " + testCase.name;
        // The answer is looked up by text, so it must be in place before B is first copied, and it
        // applies to both copies of B.
        if (testCase.sensitive)
            classifier->answer(second, testing::classifiedAs(ContentKind::text, Sensitivity::sensitive));
        // A full second is longer than the 400 ms window, so neither A nor the first copy of B can
        // count as following quickly on the copy before it.
        time->advance(Duration::seconds(1));
        copy({textItem(first)});
        const ClipID previous = history().front().id;
        time->advance(Duration::seconds(1));
        copy({textItem(second)});
        const ClipID duplicate = history().front().id;
        time->advance(testCase.repeatedAfter);
        // This puts an extra change on the pasteboard without the fixture's copy step, so the
        // repeat captured next is no longer the change right after B, although its text and timing
        // still fit.
        if (!testCase.nextChange)
            pasteboard->copy({textItem(second)});
        copy({textItem(second)});
        settle();

        // B's own clip goes exactly when its text has moved into A's clip.
        EXPECT_EQ(isLive(duplicate), !testCase.merges);
        const ClipSummary top = history().front();
        if (testCase.merges) {
            // The earlier clip keeps its id and takes the second text on a new line: in the first
            // row "A at 400 ms" becomes "A at 400 ms\nB at 400 ms".
            EXPECT_EQ(top.id, previous);
            EXPECT_EQ(top.previewText, first + "\n" + second);
            EXPECT_EQ(top.copyCount, 2);
            ASSERT_FALSE(merges.values().empty());
            // The clock has not moved since the repeat, so the announcement must carry the
            // repeat's time and not that of A or of the first B.
            EXPECT_EQ(merges.last(), (CopyMerge{previous, CopyMerge::Kind::text(), time->now()}));
        } else {
            // Without a merge the repeat adds no third clip: B's existing clip stays on top and
            // A's lies below it with its text unchanged.
            EXPECT_EQ(top.id, duplicate);
            EXPECT_EQ(history()[1].previewText, first);
        }
    }
    // Only the 400 ms row merges, so one announcement is right for the whole table.
    EXPECT_EQ(merges.values().size(), 1u);
}

// The engine needs the last copy's text to recognise a repeat, but only while a repeat could still
// merge. The test watches the process's allocated bytes on both sides of the window's end.
TEST_F(CaptureEngineTest, TheLastCopysTextIsLetGoOnceItsMergeWindowHasPassed)
{
    start();
    // 900 << 10 is 921,600 bytes, large enough to stand out against the small allocations a poll
    // makes.
    constexpr std::size_t textBytes = 900 << 10;
    copy({textItem(std::string(textBytes, 'x'))});
    // At exactly 400 ms a repeat would still merge, so this poll must not drop the text, and the
    // reading that follows includes it.
    time->advance(Duration::milliseconds(400));
    poll();
    const std::size_t withinTheWindow = allocatedBytes();

    // One more millisecond makes it 401 ms, just past the window, and the poll is what gives the
    // engine its chance to let go.
    time->advance(Duration::milliseconds(1));
    poll();

    // The sizes are unsigned, so the minimum keeps the difference at zero if memory has grown,
    // where a plain subtraction would wrap to a huge number and pass. Asking for half the text,
    // 460,800 bytes, leaves room for unrelated allocations.
    EXPECT_GT(withinTheWindow - std::min(withinTheWindow, allocatedBytes()), textBytes / 2);
}

// A terminal's double- then triple-click with select-to-clipboard: the word, then its line.
TEST_F(CaptureEngineTest, ASelectionThatGrowsFromTheSameOwnerWithinTheMergeWindowIsOneClip)
{
    // The numbers only have to differ: each stands for a selection owner's window, and the calls
    // below map it to an application, or to none for the nameless one.
    constexpr std::uint32_t editorWindow = 7, helperWindow = 8, namelessWindow = 9;
    frontmost->setOwnerApplication(editorWindow, testing::editor);
    frontmost->setOwnerApplication(helperWindow, testing::helper);
    frontmost->setOwnerApplication(namelessWindow, std::nullopt);
    struct Case {
        std::string name;
        Duration grownAfter = Duration::milliseconds(80);
        std::uint32_t firstOwner = editorWindow;
        std::uint32_t grownOwner = editorWindow;
        bool extends = true; // the second text holds the first
        bool sensitive = false; // the grown copy is sensitive
        bool lineStoredBefore = false;
        bool oneClip;
    };
    // The defaults describe a selection that does merge: 80 ms, the editor's window both times,
    // and a line that holds the word. The rows that stay two clips each break one of these
    // conditions. Two unknown owners do not count as the same owner.
    const std::vector<Case> cases{
        {.name = "the line after its word", .oneClip = true},
        {.name = "at 400 ms", .grownAfter = Duration::milliseconds(400), .oneClip = true},
        {.name = "a line already in the history", .lineStoredBefore = true, .oneClip = true},
        {.name = "another owner", .grownOwner = helperWindow, .oneClip = false},
        {.name = "both owners unknown", .firstOwner = namelessWindow, .grownOwner = namelessWindow, .oneClip = false},
        {.name = "at 401 ms", .grownAfter = Duration::milliseconds(401), .oneClip = false},
        {.name = "not an extension", .extends = false, .oneClip = false},
        {.name = "a sensitive line", .sensitive = true, .oneClip = false},
    };
    start();
    testing::StreamRecorder<CopyMerge> merges(executor, engine->copyMerges());
    // The recorder is shared by all the rows, so the expected count has to grow along with it.
    std::size_t expectedMerges = 0;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& testCase = cases[index];
        SCOPED_TRACE(testCase.name);
        const std::string word = "word" + std::to_string(index);
        // The word sits in the middle of the line, as in "$ echo word0 && done", so growing means
        // containing the first text and not merely starting with it.
        const std::string line = testCase.extends ? "$ echo " + word + " && done" : "$ echo something else";
        if (testCase.sensitive)
            classifier->answer(line, testing::classifiedAs(ContentKind::text, Sensitivity::sensitive));
        // The line gets a clip of its own before the word is copied. The grown copy then finds
        // that clip in the history and must still remove the word's. The one-second steps keep
        // this first copy outside the merge window.
        if (testCase.lineStoredBefore) {
            time->advance(Duration::seconds(1));
            copy({textItem(line)});
        }
        time->advance(Duration::seconds(1));
        // The owner is set before the copy, so that the change is already attributed to the right
        // window when the engine takes it.
        pasteboard->setOwnerWindow(testCase.firstOwner);
        copy({textItem(word)});
        const ClipID wordClip = history().front().id;
        time->advance(testCase.grownAfter);
        pasteboard->setOwnerWindow(testCase.grownOwner);
        copy({textItem(line)});
        settle();

        // The word's clip disappears when the line replaces it and stays in the rows where the two
        // are separate copies.
        EXPECT_EQ(isLive(wordClip), !testCase.oneClip);
        const ClipSummary top = history().front();
        // Here the later clip survives, unlike a repeated copy, which is folded into the earlier
        // one. The line already holds the word, so nothing needs joining, and the line is on top
        // whether or not the two merged.
        EXPECT_NE(top.id, wordClip);
        if (testCase.oneClip) {
            ++expectedMerges;
            // An exact count shows that this row announced once and that the rows before it added
            // nothing; it also makes reading the last value below valid.
            ASSERT_EQ(merges.values().size(), expectedMerges);
            EXPECT_EQ(merges.last(), (CopyMerge{top.id, CopyMerge::Kind::text(), time->now()}));
        }
    }
    // The last rows do not merge, so an announcement from one of them would be noticed only here.
    EXPECT_EQ(merges.values().size(), expectedMerges);
}

// Two different files are copied, the second one twice within 200 ms. Untitled, both end up in one
// new clip; a title on the first clip keeps both clips as they are.
TEST_F(CaptureEngineTest, RepeatedFilesMergeIntoOneFileClipUnlessThePreviousOneIsTitled)
{
    classifier->setDefaultAnswer(testing::classifiedAs(ContentKind::file));
    configure([](CaptureConfiguration& configuration) { configuration.doubleCopyAppends = true; });
    start();
    testing::StreamRecorder<CopyMerge> merges(executor, engine->copyMerges());
    // The untitled row runs first and makes the single announcement; the titled row must then
    // leave the count at one.
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "titled" : "untitled");
        // The suffix gives the titled row its own paths, so its copies do not meet files stored by
        // the row before.
        const std::string suffix = titled ? "-titled" : "";
        time->advance(Duration::seconds(1));
        copy({itemOf({{"public.file-url", "file:///tmp/one" + suffix + ".txt"}})});
        const ClipID previous = history().front().id;
        // The clip is renamed after its capture and before the repeat, so the title is there when
        // the engine decides whether to merge.
        if (titled)
            syncWait(clips->apply(ClipMutation{ClipMutation::Rename{"Mine"}}, previous));
        time->advance(Duration::seconds(1));
        const PasteboardItemSnapshot two = itemOf({{"public.file-url", "file:///tmp/two" + suffix + ".txt"}});
        copy({two});
        const ClipID duplicate = history().front().id;
        time->advance(Duration::milliseconds(200));
        copy({two});
        settle();

        // In the untitled row neither clip survives: unlike a text merge, which extends the
        // earlier clip, a file merge puts a third clip in place of both. In the titled row both
        // stay live.
        EXPECT_EQ(isLive(previous), titled);
        EXPECT_EQ(isLive(duplicate), titled);
        if (!titled) {
            const ClipSummary merged = history().front();
            // The merged clip refers to both files, and the announcement below gives the same
            // number.
            EXPECT_EQ(detail(merged.id)->fileReferences.size(), 2u);
            ASSERT_EQ(merges.values().size(), 1u);
            EXPECT_EQ(merges.last(), (CopyMerge{merged.id, CopyMerge::Kind::files(2), time->now()}));
        }
    }
    EXPECT_EQ(merges.values().size(), 1u) << "no text merge follows a copy of files";
}

// The classifier shares the items capture read; the clip takes them only from a share nobody else
// holds, so a classifier that keeps its share still has the copy whole, and so has the clip.
TEST_F(CaptureEngineTest, AClassifierThatKeepsTheSnapshotItJudgedKeepsItWhole)
{
    classifier->setDefaultAnswer(testing::classifiedAs(ContentKind::file));
    start();
    const std::vector<PasteboardItemSnapshot> files{itemOf({{"public.file-url", "file:///tmp/one.txt"}}),
                                                    itemOf({{"public.file-url", "file:///tmp/two.txt"}})};
    copy(files);

    ASSERT_EQ(classifier->questions().size(), 1u);
    // The comparison is made after the clip has been built and stored. Had the engine moved the
    // items out of the snapshot they share, the classifier's copy would no longer equal the files.
    EXPECT_EQ(classifier->questions()[0].snapshot->items, files);
    const std::optional<ClipDetail> stored = detail(history().front().id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->fileReferences.size(), 2u);
    // Checking the second file shows that the clip received the whole list in its order, not only
    // the first item.
    EXPECT_EQ(stored->fileReferences[1].url.text(), "file:///tmp/two.txt");
}

TEST_F(CaptureEngineTest, ACleanedLinkIsStoredWithItsOriginalAndHashedAsCleaned)
{
    // The cleaner cuts the link at its first question mark. A link without one comes back whole,
    // because find then returns npos and substr runs to the end.
    const CleanedLink::Cleaner cleaner = [](const std::string& link) { return link.substr(0, link.find('?')); };
    configure([&](CaptureConfiguration& configuration) { configuration.cleanLink = cleaner; });
    start();
    const std::string copied = "https://example.com/page?utm_source=news";
    copy({textItem(copied)});

    ASSERT_EQ(history().size(), 1u);
    const ClipSummary clip = history()[0];
    EXPECT_EQ(clip.previewText, "https://example.com/page");
    const std::vector<RepresentationRef> stored = detail(clip.id)->representations;
    ASSERT_EQ(stored.size(), 2u);
    // The link as copied is kept as a second representation under a type of its own, so cleaning
    // loses nothing while the preview shows the short form.
    EXPECT_EQ(stored[1].type, CleanedLink::originalLinkType);
    const std::vector<std::uint8_t> original = syncWait(clips->representationData(stored[1]));
    EXPECT_EQ(std::string(original.begin(), original.end()), copied);

    // The expected hash is computed from the same copy passed through the same cleaner, so it
    // covers exactly the items the engine should have hashed.
    const PasteboardSnapshot cleaned = *CleanedLink::cleanedSnapshot(PasteboardSnapshot{1, {textItem(copied)}, {}}, copied, cleaner);
    // The hashes are read straight from the clip's row, so the test checks what was stored and not
    // a value computed on the way out.
    const auto [contentHash, textHash] = library.read([&](Connection& connection) {
        Statement row = connection.query("SELECT content_hash, text_hash FROM clip WHERE uuid = ?", clip.id.uuid().bytes());
        row.step();
        return std::pair(row.blob(0), row.blob(1));
    });
    // Both hashes must come from the cleaned form; hashing the link with its utm_source query
    // would give other digests.
    EXPECT_EQ(Digest(contentHash), ContentHashing::contentHash(cleaned));
    EXPECT_EQ(Digest(textHash), ContentHashing::textHash("https://example.com/page"));
}

// Three sources are combined: the front window's context, a source address the browser adds to the
// copy, and a marker for copies from another device.
TEST_F(CaptureEngineTest, ProvenanceComesFromTheWindowThePageAndTheDevice)
{
    windows->setContext(testing::editorPID,
                        WindowContext{.windowTitle = "Docs",
                                      .url = URL::parse("https://window.example/"),
                                      .documentPath = "/home/user/notes.txt",
                                      .display = "HDMI-1"});
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> markers;
        std::optional<std::string> url;
        std::optional<std::string> display;
        std::optional<std::string> remoteDevice;
    };
    // The browser's own page address wins over the window's. A remote copy keeps the window's
    // address but loses the display, and its device gets a fixed name, since the marker's data is
    // empty.
    const std::vector<Case> cases{
        {"a local copy", {}, "https://window.example/", "HDMI-1", std::nullopt},
        {"a browser's copy",
         {{"org.chromium.source-url", "https://page.example/article"}},
         "https://page.example/article",
         "HDMI-1",
         std::nullopt},
        {"a copy from another device",
         {{"com.apple.is-remote-clipboard", ""}},
         "https://window.example/",
         std::nullopt,
         "universal-clipboard"},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The row's name is the copied text, so each row makes its own clip; the markers are added
        // as further representations of the same item.
        std::vector<std::pair<std::string, std::string>> representations{{"public.utf8-plain-text", testCase.name}};
        representations.insert(representations.end(), testCase.markers.begin(), testCase.markers.end());
        copy({itemOf(representations)});
        const Provenance provenance = detail(history().front().id)->provenance;
        EXPECT_EQ(provenance.app, testing::editor);
        EXPECT_EQ(provenance.windowTitle, "Docs");
        EXPECT_EQ(provenance.documentPath, "/home/user/notes.txt");
        EXPECT_EQ(provenance.url ? std::optional(provenance.url->text()) : std::nullopt, testCase.url);
        EXPECT_EQ(provenance.display, testCase.display);
        EXPECT_EQ(provenance.remoteDevice, testCase.remoteDevice);
    }
    // The parentheses make a list of three equal entries: the window's context is asked for once
    // per copy, always for the editor's process.
    EXPECT_EQ(windows->askedPids(), std::vector<std::int32_t>(cases.size(), testing::editorPID));
}

// The selection's owner says who copied; the window in front only lends its title and page to a
// copy its own application made.
TEST_F(CaptureEngineTest, ACopyIsCreditedToTheSelectionOwnerAndTitledOnlyFromItsWindows)
{
    windows->setContext(testing::editorPID, WindowContext{.windowTitle = "Docs", .url = URL::parse("https://window.example/")});
    // Two of these windows belong to known applications; the third maps to none and stands for an
    // owner that cannot be identified.
    constexpr std::uint32_t editorHelper = 7, helperWindow = 8, xclipWindow = 9;
    frontmost->setOwnerApplication(editorHelper, testing::editor);
    frontmost->setOwnerApplication(helperWindow, testing::helper);
    frontmost->setOwnerApplication(xclipWindow, std::nullopt);
    struct Case {
        std::string name;
        std::uint32_t owner;
        std::optional<AppIdentity> app;
        std::optional<std::string> windowTitle;
    };
    const std::vector<Case> cases{
        {"a helper window of the application in front", editorHelper, testing::editor, "Docs"},
        {"another application's window", helperWindow, testing::helper, std::nullopt},
        {"a window that names no program", xclipWindow, std::nullopt, std::nullopt},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        pasteboard->setOwnerWindow(testCase.owner);
        // The owner's number makes each link different, so no row finds the clip of an earlier
        // one.
        copy({itemOf({{"public.utf8-plain-text", "https://example.com/" + std::to_string(testCase.owner)}})});
        const Provenance provenance = detail(history().front().id)->provenance;
        EXPECT_EQ(provenance.app, testCase.app);
        EXPECT_EQ(provenance.windowTitle, testCase.windowTitle);
        // The page follows the title: a copy that gets no window title must not get the window's
        // address either.
        EXPECT_EQ(provenance.url ? std::optional(provenance.url->text()) : std::nullopt,
                  testCase.windowTitle ? std::optional<std::string>("https://window.example/") : std::nullopt);
    }
    // The list has one entry for three copies: the windows are asked only when the owner belongs
    // to the application in front. For the other two the question is never put, not asked and then
    // discarded.
    EXPECT_EQ(windows->askedPids(), std::vector<std::int32_t>{testing::editorPID});
}

// Either source may leave the expiry open. With both set the shorter wins, whichever side it comes
// from; with one set, that one applies. The rule is checked for pasteboard copies and for text
// captured on demand.
TEST_F(CaptureEngineTest, TheShorterOfTheClassifiersAndTheProfilesExpiryApplies)
{
    struct Case {
        std::string name;
        std::optional<Duration> classified;
        std::optional<Duration> profiled;
        bool onDemandText; // captureText instead of a copy
        std::optional<Duration> expected;
    };
    const std::vector<Case> cases{
        {"hour and day", Duration::hours(1), Duration::days(1), false, Duration::hours(1)},
        {"profile only", std::nullopt, Duration::days(1), false, Duration::days(1)},
        {"classifier only", Duration::days(1), std::nullopt, false, Duration::days(1)},
        {"text, day and hour", Duration::days(1), Duration::hours(1), true, Duration::hours(1)},
        {"text, profile only", std::nullopt, Duration::hours(1), true, Duration::hours(1)},
        // A profile's expiry has no upper bound; the store must still get a time it can add.
        {"beyond any date", std::nullopt, Duration::seconds(INT64_MAX), false, CaptureEngine::longestExpiry},
    };
    start();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The profile is saved under the same identifier in each row, so a row without a profile
        // expiry also clears the one saved before it.
        syncWait(profiles->saveProfile(AppProfile{"org.example.Editor", false, {}, {}, {}, testCase.profiled, {}}));
        classifier->answer(testCase.name, testing::classifiedAs(ContentKind::text, Sensitivity::none, testCase.classified));
        if (testCase.onDemandText)
            run(engine->captureText(testCase.name, testing::editor));
        else
            copy({textItem(testCase.name)});
        const ClipSummary clip = history().front();
        // The top clip must be this row's own before its expiry says anything; otherwise a failed
        // capture would be judged by the clip of the row before.
        ASSERT_EQ(clip.previewText, testCase.name);
        // The clock stands still in this test, so each expiry counts from the start time: "hour
        // and day" gives the start plus one hour.
        EXPECT_EQ(clip.expiresAt, testCase.expected ? std::optional(startTime.advanced(*testCase.expected)) : std::nullopt);
    }
}

} // namespace
} // namespace tavlo
