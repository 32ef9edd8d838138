// Dragging clips out of the panel: which clips go in which mode with which badge for each set of
// held keys, one drag per gesture, details loaded before the drag and no drag once the button
// was let go meanwhile, a started drag ended by its own end alone, what the drag's one data
// object offers, and the loading of at most 200 entries.
#include "PanelCommandTesting.h"

#include "Platform/UI/DragDrop/DragContent.h"
#include "TavloAppCore/PanelModelShapes.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloPanelUI/Clips/ClipChrome.h"
#include "TavloPanelUI/Drag/ClipDragPlan.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Drag/ClipDragSession.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Drag/PanelDragState.h"
#include "Platform/Concurrency/VirtualClock.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

using Mods = ui::EventModifiers;

// Stands in for the desktop's drag: it keeps each request and starts nothing. A test reads the
// content from the stored request and plays the end of the drag by calling its ended callback.
class RecordingStarter final : public ui::DragStarter {
public:
    void beginDrag(ui::DragRequest request) override { requests.push_back(std::move(request)); }
    std::vector<ui::DragRequest> requests;
};

// Opens the panel over clips 1 to 3 and gives each drag the same recording starter, so that a test
// can count how many drags really began.
class ClipDragTest : public PanelCommandTest {
protected:
    ClipDragTest() { openOver(numberedClips(3)); }

    // The summary is made here and not taken from the panel; it matches the panel's clip by its
    // number.
    ClipChrome chromeOf(std::uint32_t number) { return ClipChrome::make(controller, summary(number, "clip " + std::to_string(number))); }

    // Selects clips 3, 1, 2 in that order.
    void selectThree()
    {
        panel().setSelection({clip(1), clip(2), clip(3)});
        panel().selectionOrder.set({clip(3), clip(1), clip(2)});
    }

    // The answer about the button is fixed when the window is made. Passing false plays a release
    // that came before the drag could start.
    ClipChrome::DragWindow window(bool buttonDown = true)
    {
        return {.starter = starter, .isButtonDown = [buttonDown] { return buttonDown; }, .render = nullptr};
    }

    std::shared_ptr<RecordingStarter> starter = std::make_shared<RecordingStarter>();
};

TEST_F(ClipDragTest, IdsModeAndBadgeFollowTheHeldKeys)
{
    // Badge "shape" is a marker and not the expected text: the loop replaces it with the name of
    // the shape that the panel resolves for the clip.
    struct Case {
        const char* name;
        bool selection;
        Mods held;
        std::vector<ClipID> ids;
        ClipDragMode mode;
        std::optional<std::string> badge;
    };
    // Shift merges only when more than one clip is dragged, and then it wins over Alt. With one
    // clip Shift alone changes nothing.
    const std::vector<Case> cases{
        {"one clip, nothing held", false, Mods(), {clip(1)}, ClipDragMode::stored, std::nullopt},
        {"one clip, Shift: no merge", false, Mods(Mods::shift), {clip(1)}, ClipDragMode::stored, std::nullopt},
        {"one clip, Alt: its shape", false, Mods(Mods::alt), {clip(1)}, ClipDragMode::shape, "shape"},
        {"three, Shift: merged", true, Mods(Mods::shift), {clip(3), clip(1), clip(2)}, ClipDragMode::merged, "Merged"},
        {"three, Shift and Alt: merged wins",
         true,
         Mods(Mods::shift) | Mods::alt,
         {clip(3), clip(1), clip(2)},
         ClipDragMode::merged,
         "Merged"},
        {"three, Alt: shaped", true, Mods(Mods::alt), {clip(3), clip(1), clip(2)}, ClipDragMode::shape, "shape"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Clears what the case before selected; otherwise the single-clip cases would drag three
        // clips.
        panel().clearSelection();
        if (each.selection)
            selectThree();
        const ClipChrome chrome = chromeOf(1);
        EXPECT_EQ(chrome.dragClipIDs(), each.ids);
        // The mode depends on the held keys and the number of clips alone, so it can be checked
        // without a panel.
        EXPECT_EQ(ClipDragPlan::mode(each.held, each.ids.size()), each.mode);
        const ClipDragPreview preview = chrome.dragPreview(each.held);
        // "shape": the name of the resolved paste shape of the clip under the pointer.
        const std::optional<std::string> badge = each.badge == "shape"
            ? std::optional(shapeName(panel().shapes().resolve(chrome.clip).shape, controller->locale()))
            : each.badge;
        EXPECT_EQ(preview.badge, badge);
        // Stops here on a wrong count, since front() below needs at least one clip.
        ASSERT_EQ(preview.clips.size(), each.ids.size());
        EXPECT_EQ(preview.clips.front().id, each.ids.front()) << "the preview lists the clips in selection order";
    }
}

TEST_F(ClipDragTest, ASecondGestureChangeStartsNoSecondDrag)
{
    // With the details loaded beforehand, the drags below have nothing to wait for.
    for (const std::uint32_t number : {1u, 2u, 3u})
        spawnDetached(main, controller->loadDetail(clip(number)));
    main.runUntilIdle();
    const ClipChrome chrome = chromeOf(2);
    chrome.beginDrag(window(), Mods());
    // Comes before the executor has run, as a second change of the same gesture would. It must not
    // lead to a second request.
    chrome.beginDrag(window(), Mods());
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    EXPECT_EQ(controller->dragState->clips.get(), std::vector{clip(2)});
    // The test has to end the drag itself, as the starter only records it.
    starter->requests.front().ended(true);
    main.runUntilIdle();
    EXPECT_TRUE(controller->dragState->clips.get().empty()) << "the drag's end resets the drag state";
}

TEST_F(ClipDragTest, OnceTheDesktopDragHasStartedOnlyItsEndEndsTheDragThoughTheServerSawTheRelease)
{
    spawnDetached(main, controller->loadDetail(clip(2)));
    main.runUntilIdle();
    chromeOf(2).beginDrag(window(), Mods());
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    // Under load the server knows of the release long before the drag handles it and drops on the
    // rail: the rail must still be there then.
    controller->dragState->isButtonDown = [] { return false; };
    // Gives a timed check of the button the chance to run. The button now reads as up, and still
    // the clip must stay in the drag state.
    advance(Duration::milliseconds(200));
    EXPECT_EQ(controller->dragState->clips.get(), std::vector{clip(2)});
    starter->requests.front().ended(true);
    // Checked without running the executor: the end callback clears the state at once.
    EXPECT_TRUE(controller->dragState->clips.get().empty());
}

TEST_F(ClipDragTest, LoadsMissingDetailsFirstAndStartsNothingOnceTheButtonIsUp)
{
    // Makes sure the detail is really missing, as the test would otherwise not show that beginDrag
    // loads it.
    ASSERT_FALSE(controller->details.contains(clip(1)));
    // The button is up from the start, but the load still runs to its end; just the drag is left
    // out.
    chromeOf(1).beginDrag(window(/*buttonDown=*/false), Mods());
    main.runUntilIdle();
    EXPECT_TRUE(controller->details.contains(clip(1))) << "the detail was loaded";
    EXPECT_TRUE(starter->requests.empty()) << "released meanwhile: no drag";

    // Drops what the first attempt left in the drag state, so that the next drag is not taken for
    // a second change of the same gesture.
    controller->dragState->reset();
    chromeOf(2).beginDrag(window(), Mods());
    // Checked before the executor runs: with the detail missing, beginDrag returns without a
    // request, and the request follows once the detail is there.
    EXPECT_TRUE(starter->requests.empty()) << "waits for the detail";
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    const ui::DragContent& content = *starter->requests.front().content;
    EXPECT_EQ(content.publicTypes(), std::vector<std::string>{std::string(ClipDragPlan::plainTextMIME)});
    EXPECT_EQ(content.publicData(ClipDragPlan::plainTextMIME), "clip 2") << "the stored text";
    // The private data holds the same clip in two forms, the id as a plain line and the encoded
    // reference.
    EXPECT_EQ(content.privateData(ClipDragReference::idLinesTypeName), clip(2).uuid().uuidString());
    EXPECT_EQ(ClipDragReference::decoded(*content.privateData(ClipDragReference::typeName)), ClipDragReference{{clip(2)}});
}

TEST_F(ClipDragTest, WhileLockedBothDragFormsCarryTheReferencesAlone)
{
    // The detail is loaded before the lock is set, so a missing text below is due to the lock and
    // not to a detail that was never there.
    spawnDetached(main, controller->loadDetail(clip(2)));
    main.runUntilIdle();
    app->preferences->appLockEnabled.set(true);
    app->appLock->isLocked.set(true);
    const ClipChrome chrome = chromeOf(2);

    chrome.beginDrag(window(), Mods());
    main.runUntilIdle();
    ASSERT_EQ(starter->requests.size(), 1u);
    const ui::DragContent& content = *starter->requests.front().content;
    EXPECT_TRUE(content.publicTypes().empty()) << "no preview text, no path";
    EXPECT_EQ(ClipDragReference::decoded(*content.privateData(ClipDragReference::typeName)), ClipDragReference{{clip(2)}});
    // Ends the first drag, this time with false, before the same chrome makes the other drag form.
    starter->requests.front().ended(false);
    main.runUntilIdle();

    // The provider must follow the same rule as the desktop drag: no public types, but the
    // reference is still on offer.
    const ui::ItemProvider provider = chrome.itemProvider(Mods());
    EXPECT_TRUE(provider.publicTypeNames().empty());
    EXPECT_TRUE(provider.hasType(ClipDragReference::typeName));
}

// A detail with just the parts a plan looks at: the representations and the files.
ClipDetail detailOf(const ClipSummary& clip, std::vector<RepresentationRef> representations, std::vector<FileReference> files = {})
{
    return ClipDetail{.summary = clip, .representations = std::move(representations), .fileReferences = std::move(files)};
}

// The item number matters to the tests: types of item 0 are offered, those of later items are not.
RepresentationRef stored(std::uint32_t number, std::int64_t item, std::string type)
{
    return RepresentationRef{clip(number), item, std::move(type), 10};
}

FileReference file(const char* path, bool reachable)
{
    return FileReference{.url = *URL::parse(std::string("file://") + path),
                         .bookmark = std::nullopt,
                         .contentType = std::nullopt,
                         .byteSize = std::nullopt,
                         .snapshotAvailable = false,
                         .isReachable = reachable};
}

TEST(ClipDragPlanTest, EntriesFollowTheModeSensitivityAndFiles)
{
    using Kind = ClipDragPlan::Entry::Kind;
    ClipSummary concealed = summary(2, "hidden");
    concealed.sensitivity = Sensitivity::concealed;
    // Clip 9 is left out on purpose, for the case of an id without a summary.
    const std::unordered_map<ClipID, ClipSummary> summaries{{clip(1), summary(1, "one")},
                                                            {clip(2), concealed},
                                                            {clip(3), summary(3, "three")},
                                                            {clip(4), summary(4, "files")},
                                                            {clip(5), summary(5, "gone")}};
    // Clips 1 and 2 have no detail. Clip 1 therefore offers plain text alone, with the text of its
    // summary.
    const std::unordered_map<ClipID, ClipDetail> details{
        {clip(4), detailOf(summary(4, "files"), {}, {file("/a", true), file("/b", false), file("/c", true)})},
        {clip(5), detailOf(summary(5, "gone"), {}, {file("/x", false)})},
        {clip(3),
         detailOf(summary(3, "three"),
                  {stored(3, 0, "public.html"), stored(3, 0, "com.example.own"), stored(3, 0, "public.html"), stored(3, 1, "public.rtf")})},
    };
    const std::vector<std::string> plainOnly{std::string(ClipDragPlan::plainTextType)};
    struct Case {
        const char* name;
        std::vector<ClipID> ids;
        ClipDragMode mode;
        std::vector<ClipDragPlan::Entry> entries;
    };
    // In the stored case clip 3 keeps "public.html" once, loses the type without a MIME name and
    // the type of item 1, and gets plain text added at the end. A merge is one entry with its
    // texts joined by a line break, while the shaped mode makes one entry per clip. A concealed
    // clip drops out of both stored and merged drags.
    const Case cases[] = {
        {"no summary", {clip(9)}, ClipDragMode::stored, {}},
        {"the concealed middle clip is left out",
         {clip(1), clip(2), clip(3)},
         ClipDragMode::stored,
         {{Kind::stored, {clip(1)}, plainOnly, "one"},
          {Kind::stored, {clip(3)}, {"public.html", std::string(ClipDragPlan::plainTextType)}, "three"}}},
        {"merged with one shareable clip", {clip(2), clip(1)}, ClipDragMode::merged, {{Kind::merged, {clip(1)}, {}, "one"}}},
        {"merged in drag order", {clip(3), clip(1)}, ClipDragMode::merged, {{Kind::merged, {clip(3), clip(1)}, {}, "three\none"}}},
        {"shaped", {clip(3), clip(1)}, ClipDragMode::shape, {{Kind::shaped, {clip(3)}, {}, "three"}, {Kind::shaped, {clip(1)}, {}, "one"}}},
        {"reachable files only, in order",
         {clip(4)},
         ClipDragMode::stored,
         {{Kind::file, {clip(4)}, {}, "file:///a"}, {Kind::file, {clip(4)}, {}, "file:///c"}}},
        {"no reachable file, no entry", {clip(5)}, ClipDragMode::stored, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ClipDragPlan::entries(test.ids, test.mode, summaries, details), test.entries) << test.name;
    EXPECT_EQ(ClipDragPlan::mimeType("public.html"), "text/html");
    EXPECT_EQ(ClipDragPlan::mimeType("public.utf8-plain-text"), "text/plain;charset=utf-8");
    // A type without a known MIME name gives nullopt, which is why such types are left out of the
    // entries.
    EXPECT_EQ(ClipDragPlan::mimeType("com.example.own"), std::nullopt);
}

TEST(ClipDragPlanTest, TheOneDataObjectKeepsOneEntrysTypesJoinsSeveralAndAlwaysCarriesTheReferences)
{
    using Kind = ClipDragPlan::Entry::Kind;
    const std::string plain(ClipDragPlan::plainTextType);
    const ClipDragPlan::Entry html{Kind::stored, {clip(1)}, {"public.html", plain}, "preview"};
    std::vector<ClipDragPlan::Entry> one{html};
    // One entry but two ids: the reference lists the dragged clips, not the entries, so a clip
    // that offers no data is still named.
    const std::shared_ptr<ui::DragContent> single = ClipDragPlan::content(one, {clip(1), clip(2)});
    EXPECT_EQ(single->publicTypes(), (std::vector<std::string>{"text/html", std::string(ClipDragPlan::plainTextMIME)}));
    // The type is announced before its data is there, so that a target can see it while the
    // loading goes on.
    EXPECT_TRUE(single->isPending("text/html"));
    EXPECT_EQ(single->publicData(ClipDragPlan::plainTextMIME), "preview") << "asked before the fill: the preview text";
    EXPECT_EQ(single->privateData(ClipDragReference::idLinesTypeName), clip(1).uuid().uuidString() + "\n" + clip(2).uuid().uuidString());
    // The 0 is the index of the entry whose data has arrived. The data is keyed by the stored
    // type, and the content files it under the MIME name.
    ClipDragPlan::fill(*single, one, 0, {{"public.html", "<b>x</b>"}});
    EXPECT_EQ(single->publicData("text/html"), "<b>x</b>");
    EXPECT_EQ(single->publicData(ClipDragPlan::plainTextMIME), "preview") << "no text loaded: the preview stays";
    ClipDragPlan::fill(*single, one, 0, {{plain, "full"}});
    EXPECT_EQ(single->publicData(ClipDragPlan::plainTextMIME), "full");

    // With several entries "text/html" is no longer offered. Texts go into one joined plain text,
    // and files into a URI list.
    std::vector<ClipDragPlan::Entry> several{html, {Kind::shaped, {clip(2)}, {}, "two"}, {Kind::file, {clip(3)}, {}, "file:///a"}};
    const std::shared_ptr<ui::DragContent> joined = ClipDragPlan::content(several, {clip(1), clip(2), clip(3)});
    EXPECT_EQ(joined->publicTypes(),
              (std::vector<std::string>{std::string(ClipDragPlan::plainTextMIME), std::string(ClipDragPlan::uriListMIME)}));
    // Fills the second entry alone: "two" becomes "TWO", and the first line keeps its preview
    // text.
    ClipDragPlan::fill(*joined, several, 1, {{plain, "TWO"}});
    EXPECT_EQ(joined->publicData(ClipDragPlan::plainTextMIME), "preview\nTWO");
    // The file goes into the URI list and not into the joined text; its line ends with CR and LF,
    // as the format asks.
    EXPECT_EQ(joined->publicData(ClipDragPlan::uriListMIME), "file:///a\r\n");

    // Without entries there is nothing to offer other programs, but the ids are still passed on.
    const std::shared_ptr<ui::DragContent> none = ClipDragPlan::content({}, {clip(1)});
    EXPECT_TRUE(none->publicTypes().empty()) << "nothing leaves the process";
    EXPECT_TRUE(none->hasPrivate(ClipDragReference::typeName)) << "the panel's own targets still take it";
}

TEST(ClipDragPlanTest, AnImageClipDraggedAloneAsStoredIsNamedByTheTimeOfTheDragInTheLocalZone)
{
    constexpr std::int64_t morningInUTC = 1797327690000; // 2026-12-15T09:41:30Z
    constexpr std::int64_t eveningBeforeInLA = 1797300300000; // 2026-12-15T02:05Z, the 14th at 18:05 in Los Angeles
    // The seconds are dropped, not rounded: 09:41:30 gives 09.41. The dot stands where a time
    // would have a colon, which not every file system allows in a name.
    EXPECT_EQ(ClipDragPlan::imageName(morningInUTC, "UTC"), "Image 2026-12-15 at 09.41");
    EXPECT_EQ(ClipDragPlan::imageName(eveningBeforeInLA, "America/Los_Angeles"), "Image 2026-12-14 at 18.05");

    ClipSummary picture = summary(1, "picture");
    // The kind is what sets this clip apart; its title plays no part in the name.
    picture.kind = ContentKind::image;
    const std::unordered_map<ClipID, ClipSummary> summaries{{clip(1), picture}, {clip(2), summary(2, "two")}};
    const std::unordered_map<ClipID, ClipDetail> details{{clip(1), detailOf(picture, {stored(1, 0, "public.png")})},
                                                         {clip(2), detailOf(summary(2, "two"), {stored(2, 0, "public.utf8-plain-text")})}};
    struct Case {
        const char* name;
        std::vector<ClipID> ids;
        ClipDragMode mode;
        bool detailKnown;
        bool named;
    };
    // A name is given to one image dragged alone as stored, and only once its detail is known.
    // Each of the other cases breaks one of these conditions.
    const Case cases[] = {
        {"the image alone", {clip(1)}, ClipDragMode::stored, true, true},
        {"before its detail is known", {clip(1)}, ClipDragMode::stored, false, false},
        {"with Alt, as text in a shape", {clip(1)}, ClipDragMode::shape, true, false},
        {"beside a text clip", {clip(1), clip(2)}, ClipDragMode::stored, true, false},
        {"a text clip", {clip(2)}, ClipDragMode::stored, true, false},
    };
    for (const Case& test : cases) {
        // An empty map stands for details that are not loaded yet, while the summaries still know
        // the clip as an image.
        const auto entries = ClipDragPlan::entries(test.ids, test.mode, summaries, test.detailKnown ? details : decltype(details){});
        const std::optional<std::string> name = ClipDragPlan::suggestedName(entries, test.ids.size(), morningInUTC, "UTC");
        EXPECT_EQ(name, test.named ? std::optional<std::string>("Image 2026-12-15 at 09.41") : std::nullopt) << test.name;
    }
}

TEST(ClipDragPlanTest, RepresentationTypesTakeTheFirstItemsKnownTypesOnce)
{
    ClipSummary secret = summary(1, "s");
    secret.sensitivity = Sensitivity::sensitive;
    // A detail that is not loaded is passed as null and gives no types.
    EXPECT_TRUE(ClipDragPlan::representationTypes(nullptr).empty());
    // The detail does hold a known type, so the empty result comes from the sensitivity alone.
    const ClipDetail sensitive = detailOf(secret, {stored(1, 0, "public.html")});
    EXPECT_TRUE(ClipDragPlan::representationTypes(&sensitive).empty());
    const ClipDetail mixed = detailOf(summary(1, "m"),
                                      {stored(1, 0, "public.png"), stored(1, 0, "com.example.own"), stored(1, 1, "public.html"),
                                       stored(1, 0, "public.utf8-plain-text"), stored(1, 0, "public.png")});
    // From the five representations above, the type without a MIME name, the one of item 1 and the
    // second "public.png" drop out. The rest keep their order.
    EXPECT_EQ(ClipDragPlan::representationTypes(&mixed), (std::vector<std::string>{"public.png", "public.utf8-plain-text"}));
}

// Runs a session without a panel, with a manual executor and a clock that moves only when a test
// advances it. The loads come from slowLoad(), whose counters show how many loaders run at once
// and how many have finished.
class ClipDragSessionTest : public ::testing::Test {
protected:
    // Loads one entry after 10 ms, counting how many run at once.
    Task<ClipDragPlan::Loaded> slowLoad(ClipDragPlan::Entry entry)
    {
        ++running;
        // Updated before the wait, so the highest number is caught even if loaders start and
        // finish between two checks.
        maxRunning = std::max(maxRunning, running);
        co_await clock.sleep(Duration::milliseconds(10));
        --running;
        ++finished;
        // The text starts with "loaded " and so differs from the preview text "p"; that is how the
        // tests tell a filled entry from an untouched one.
        co_return ClipDragPlan::Loaded{
            {std::string(ClipDragPlan::plainTextType), "loaded " + std::to_string(entry.clips.front().uuid().uuidString().size())}};
    }

    // The controller is an empty weak pointer, as the loader passed in start() does the work. The
    // entries and the ids have the same order.
    std::shared_ptr<ClipDragSession> sessionOf(std::size_t count)
    {
        std::vector<ClipDragPlan::Entry> entries;
        std::vector<ClipID> ids;
        for (std::uint32_t number = 1; number <= count; ++number) {
            ids.push_back(clip(number));
            entries.push_back(ClipDragPlan::Entry{.kind = ClipDragPlan::Entry::Kind::stored, .clips = {clip(number)}, .text = "p"});
        }
        return std::make_shared<ClipDragSession>(std::weak_ptr<PanelController>(), entries, ids);
    }

    void start(ClipDragSession& session)
    {
        // The loader captures the fixture, so the fixture must outlive the loads that are still
        // running. Once the executor is idle, the first loaders have started and wait for the
        // clock.
        session.startLoading(main, [this](ClipDragPlan::Entry entry) { return slowLoad(std::move(entry)); });
        main.runUntilIdle();
    }

    ManualExecutor main;
    VirtualClock clock;
    int running = 0;
    int maxRunning = 0;
    int finished = 0;
};

TEST_F(ClipDragSessionTest, FillsTheFirst200EntriesAtMostFourAtATime)
{
    // More entries than the limit of 200, so that 50 are left over.
    const std::shared_ptr<ClipDragSession> session = sessionOf(250);
    start(*session);
    // The clock has not moved yet, so the four loaders are all still waiting.
    EXPECT_EQ(running, 4);
    clock.advance(Duration::milliseconds(10), main);
    main.runUntilIdle();
    EXPECT_EQ(finished, 4);
    EXPECT_EQ(running, 4) << "each finished loader made room for the next";
    // Four at a time, 200 entries take 50 rounds of 10 ms. One round is done above, so 60 more
    // leave some to spare, and a loader started beyond the limit would have time to finish and be
    // counted.
    for (int step = 0; step < 60; ++step) {
        clock.advance(Duration::milliseconds(10), main);
        main.runUntilIdle();
    }
    EXPECT_EQ(maxRunning, 4);
    EXPECT_EQ(finished, 200);
    const std::vector<ClipDragPlan::Entry> entries = session->entries();
    // Counts the entries whose text changed, which shows that the loaded data reached the session
    // and was not just fetched.
    EXPECT_EQ(std::ranges::count_if(entries, [](const ClipDragPlan::Entry& entry) { return entry.text != "p"; }), 200);
    // Index 200 is the first entry past the limit.
    EXPECT_EQ(entries[200].text, "p") << "the rest keep their preview texts";
}

TEST_F(ClipDragSessionTest, AfterTheEndNoFurtherLoaderStartsButRunningOnesStillFill)
{
    const std::shared_ptr<ClipDragSession> session = sessionOf(10);
    start(*session);
    // Ends the drag while four of the ten loaders are waiting and six have not started.
    session->ended();
    // Long enough for ten entries, which would need three rounds of 10 ms, so a count of four
    // shows that no new loader began.
    clock.advance(Duration::milliseconds(50), main);
    main.runUntilIdle();
    EXPECT_EQ(finished, 4);
    // The joined text begins with the first entry, one of the four that were running, and its
    // preview has been replaced although the drag had ended.
    EXPECT_EQ(session->content()->publicData(ClipDragPlan::plainTextMIME)->substr(0, 7), "loaded ");
}

} // namespace
} // namespace tavlo::testing
