// The panel controller's state: construction by the badge setting, the change rule, the blocked
// reaction, teardown of waiting work, the values derived from the panel model, the layout in
// effect, the memoised clip-area items and the palette's size.
#include "PanelControllerTesting.h"

#include "Platform/Text/Calendar.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloPanelUI/Clips/ClipAreaItemList.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloSettings/Preferences.h"

namespace tavlo::testing {
namespace {

// Most tests write the observable state of the panel model, the preferences or the organization
// and compare what the controller makes of it, often through a table of cases over one controller.
// Others write the controller's own state, to check who is notified, what blocking a reveal clears
// and what is left when the controller goes. The clock is virtual, so waiting work moves only when
// a test advances it. The tests of the clip area's items compare pointers and addresses, because
// the question there is whether a list was reused, extended or built again, and equal contents
// would not tell.
const AppIdentity mail{"org.example.Mail", "Mail"};

// Without a source the summary stands for a clip whose application is not known.
ClipSummary fromApp(std::uint32_t number, std::optional<AppIdentity> source)
{
    ClipSummary made = summary(number);
    made.sourceApp = std::move(source);
    return made;
}

// The sort is by hand for smart and manual boards alike, so in these tests the rule is what sets
// them apart.
Pinboard board(std::uint32_t number, std::optional<SmartRule> rule)
{
    return Pinboard{.id = PinboardID(numberedUUID(number)),
                    .name = "Board",
                    .colorToken = std::nullopt,
                    .symbolName = std::nullopt,
                    .sortOrder = static_cast<double>(number),
                    .rule = std::move(rule),
                    .sort = PinboardSort::manual};
}

TEST_F(PanelControllerTest, HintsStartVisibleOnlyWhenBadgesAreAlwaysShownAndTheCacheIsSharedWhenGiven)
{
    for (const auto& [setting, visible] :
         {std::pair{NumberBadgeVisibility::always, true}, std::pair{NumberBadgeVisibility::whileHoldingModifier, false},
          std::pair{NumberBadgeVisibility::never, false}}) {
        SCOPED_TRACE(static_cast<int>(setting));
        app->preferences->numberBadges.set(setting);
        // A new controller for each setting, because the setting is read for the starting value of
        // the hints.
        EXPECT_EQ(make()->hintsVisible.get(), visible);
    }
    // A cache that is handed in is used as it is, compared by pointer. A controller that gets none
    // makes its own, which is neither null nor the shared one.
    const auto shared = ClipPreviewCache::make(4, 4);
    EXPECT_EQ(PanelController::make(app, PanelTiming::standard(clock), platform(), shared)->previewCache, shared);
    controller = make();
    EXPECT_NE(controller->previewCache, nullptr);
    EXPECT_NE(controller->previewCache, shared);
    EXPECT_EQ(controller->layout(), PanelLayout::shelf) << "the setting's default";
    EXPECT_EQ(controller->focusedRegion.get(), PanelRegion::query);
    EXPECT_TRUE(controller->floatsLifts.get());
    EXPECT_FALSE(controller->organization->isPresenting());
}

TEST_F(PanelControllerTest, ComparableValuesNotifyOnChangeAndCallbacksAndLiftsOnEveryWrite)
{
    controller = make();
    int layouts = 0, shells = 0, presenters = 0, lifts = 0;
    // The subscriptions are held in named locals, so that they last through both rounds of writes.
    const Subscription layoutWatch = panel().layoutInEffect.observe([&](auto&) { ++layouts; });
    const Subscription shellWatch = controller->shellActions.observe([&](auto&) { ++shells; });
    const Subscription presenterWatch = controller->organizationPresenter.observe([&](auto&) { ++presenters; });
    const Subscription liftWatch = controller->lifts().state.observe([&](auto&) { ++lifts; });
    // Each round writes the same values again. The layout changes from shelf to palette in the
    // first round only and notifies once. The other three go through setNotifying, which reports a
    // write even when the value is the one already there, hence two each.
    for (int write = 0; write < 2; ++write) {
        panel().sessionLayout.set(PanelLayout::palette);
        controller->shellActions.setNotifying(controller->shellActions.get());
        controller->organizationPresenter.setNotifying({});
        controller->lifts().state.setNotifying(controller->lifts().state.get());
    }
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(shells, 2);
    EXPECT_EQ(presenters, 2);
    EXPECT_EQ(lifts, 2);
}

TEST_F(PanelControllerTest, EveryWriteOfBlockedEndsBothRevealsAndDropsTheTextsAndFalseChangesNothing)
{
    ClipSummary secret = summary(1, "••••");
    secret.sensitivity = Sensitivity::sensitive;
    panel().results.set({secret});
    // revealSensitive takes no clip, so the clip to reveal has to be the focused one.
    panel().focused.set(secret.id);
    controller = make();
    // The second round shows that blocking works again after it was lifted, and that lifting it
    // does not bring back or remove anything by itself.
    for (int write = 0; write < 2; ++write) {
        SCOPED_TRACE(write);
        controller->setRevealBlocked(false);
        controller->revealSensitive();
        controller->beginPressReveal(secret.id, false);
        // The text is put in directly, so that there is something to drop without loading a clip.
        controller->revealedTexts.set({{secret.id, "hunter2"}});
        EXPECT_TRUE(controller->isRevealed(secret.id));
        EXPECT_EQ(controller->revealedTexts.get().size(), 1u);

        controller->setRevealBlocked(true);
        EXPECT_FALSE(controller->revealsSensitive.get());
        EXPECT_EQ(controller->pressRevealID.get(), std::nullopt);
        EXPECT_TRUE(controller->revealedTexts.get().empty());
    }
    // The block is still on from the last round. Writing true over true must empty the texts too,
    // so the reaction belongs to the write and not to a change of the value; reacting to changes
    // only would leave this text in memory.
    controller->revealedTexts.set({{secret.id, "kept while blocked"}});
    controller->setRevealBlocked(true);
    EXPECT_TRUE(controller->revealedTexts.get().empty()) << "already true, still emptied";
}

TEST_F(PanelControllerTest, TeardownCancelsWaitingWorkAndNothingWakesAfterIt)
{
    ClipSummary secret = summary(1, "••••");
    secret.sensitivity = Sensitivity::concealed;
    panel().results.set({secret});
    controller = make();
    controller->beginPressReveal(secret.id, true);
    // Lets the task get as far as its sleep. The one timer counted next proves that there is
    // waiting work to cancel; without it the checks after the teardown would hold for nothing.
    main.runUntilIdle();
    EXPECT_EQ(clock.pendingTimerCount(), 1u);
    // The weak pointer tells whether the reset dropped the last owner. If the sleeping task owned
    // the controller, it would stay alive until the sleep ended.
    std::weak_ptr<PanelController> weak = controller;
    controller.reset();
    // Runs what the cancellation put on the main executor before the timers are counted again.
    main.runUntilIdle();
    EXPECT_TRUE(weak.expired()) << "a sleeping task holds the controller weakly";
    EXPECT_EQ(clock.pendingTimerCount(), 0u) << "its sleep was cancelled";
    // Moves the clock on after the teardown, so that anything still scheduled would wake here,
    // with the controller already gone.
    advance(Duration::seconds(1));
}

TEST_F(PanelControllerTest, DaysShowByScopeWhileTheSettingIsOn)
{
    const Pinboard smart = board(1, SmartRule::kind(ContentKind::link));
    const Pinboard manual = board(2, std::nullopt);
    app->organization->pinboards.set({smart, manual});
    controller = make();
    struct Case {
        const char* name;
        PanelScope scope;
        std::string query;
        bool setting;
        bool shows;
    };
    // The setting has to be on in any case. With it on, history and smart boards show days, manual
    // boards do not, and a board missing from the list counts as one without days. The pinned
    // scope shows them only while there is a query, and snippets not even then.
    const Case cases[] = {
        {"history", PanelScope::history(), "", true, true},
        {"history, setting off", PanelScope::history(), "", false, false},
        {"smart pinboard", PanelScope::pinboard(smart.id), "", true, true},
        {"smart pinboard, setting off", PanelScope::pinboard(smart.id), "", false, false},
        {"manual pinboard", PanelScope::pinboard(manual.id), "", true, false},
        {"unknown pinboard", PanelScope::pinboard(PinboardID(numberedUUID(9))), "", true, false},
        {"pinned, no query", PanelScope::pinned(), "", true, false},
        {"pinned, a query", PanelScope::pinned(), "mail", true, true},
        {"snippets, a query", PanelScope::snippets(), "mail", true, false},
    };
    // The setting, the scope and the query are all written for each case, so the order of the
    // table does not matter.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        app->preferences->showDayDividers.set(testCase.setting);
        panel().panelScope.set(testCase.scope);
        panel().queryText.set(testCase.query);
        EXPECT_EQ(controller->showsDays(), testCase.shows);
    }
}

TEST_F(PanelControllerTest, ApplicationNamesComeFromTheResultsBeforeTheFilterCounts)
{
    // The same identifier under another name: the name that comes back tells whether the results
    // or the counts were asked first.
    const AppIdentity renamed{mail.bundleID, "Mail (counted)"};
    const AppIdentity notes{"org.example.Notes", "Notes"};
    // The first result has no application, so the search for a name has to pass over it to reach
    // the second.
    panel().results.set({fromApp(1, std::nullopt), fromApp(2, mail)});
    panel().filterCounts.set(FilterCounts{.kinds = {}, .apps = {{renamed, 3}, {notes, 1}}});
    controller = make();

    EXPECT_EQ(controller->sourceAppName(mail.bundleID), "Mail");
    EXPECT_EQ(controller->sourceAppName(notes.bundleID), "Notes");
    EXPECT_EQ(controller->sourceAppName("org.example.Unknown"), std::nullopt);
    // The identifier differs from the known one only in its small "m".
    EXPECT_EQ(controller->sourceAppName("org.example.mail"), std::nullopt) << "identifiers compare exactly";
}

TEST_F(PanelControllerTest, QueryChipsStandForFilterWordsThatSomethingFollows)
{
    controller = make();
    // Ranges are given as start and end, with the end excluded: "sort:new" is eight characters
    // long, so it runs from 0 to 8.
    const auto sortToken = [](std::size_t from, std::size_t to) { return QueryToken::sort(SearchSort::recency, {from, to}); };
    const auto textToken = [](std::string word, std::size_t from, std::size_t to) { return QueryToken::text(std::move(word), {from, to}); };
    struct Case {
        const char* name;
        std::string query;
        std::vector<QueryToken> tokens;
        std::vector<std::string> sources;
        std::string typed;
    };
    // A filter word becomes a chip only when something follows it, be it just a space; at the very
    // end the user may still be typing it. In the last case "foo" takes 0 to 3 and the filter word
    // 4 to 12 of thirteen characters, so the final space follows it. The chip is taken out of the
    // middle and "foo " is left as typed text.
    const Case cases[] = {
        {"no tokens keeps the text as typed", "a  b ", {}, {}, "a  b "},
        {"a filter word at the very end stays text", "sort:new", {sortToken(0, 8)}, {}, "sort:new"},
        {"followed by a space it is a chip", "sort:new ", {sortToken(0, 8)}, {"sort:new"}, ""},
        {"typed text keeps its trailing space", "sort:new foo ", {sortToken(0, 8), textToken("foo", 9, 12)}, {"sort:new"}, "foo "},
        {"spaces between words collapse", "sort:new  foo   bar", {sortToken(0, 8)}, {"sort:new"}, "foo bar"},
        {"chip words after the typed ones", "foo sort:new ", {textToken("foo", 0, 3), sortToken(4, 12)}, {"sort:new"}, "foo "},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        panel().queryText.set(testCase.query);
        panel().tokens.set(testCase.tokens);
        const QueryChip::Chips chips = controller->queryChips();
        std::vector<std::string> sources;
        // The source is the word as it stands in the query, needed to put the query together
        // again; the display text is the label shown for it.
        for (const QueryChip& chip : chips.chips) {
            sources.push_back(chip.source);
            EXPECT_EQ(chip.displayText(), "Sort: Newest");
        }
        EXPECT_EQ(sources, testCase.sources);
        EXPECT_EQ(chips.typedText, testCase.typed);
        // Joining the chips and the typed text again must not lose the query: the result is empty
        // only if the query was.
        EXPECT_EQ(QueryChip::joinedQuery(sources, chips.typedText).empty(), testCase.query.empty());
    }
    EXPECT_EQ(QueryChip::joinedQuery({"type:image", "app:mail"}, "invoice"), "type:image app:mail invoice");
    // With nothing typed the joined query ends in a space. Without it "app:mail" would stand at
    // the very end and turn from a chip back into text.
    EXPECT_EQ(QueryChip::joinedQuery({"type:image", "app:mail"}, ""), "type:image app:mail ");
    // With no chips the typed text comes back unchanged, outer spaces included.
    EXPECT_EQ(QueryChip::joinedQuery({}, " typed "), " typed ");
}

TEST_F(PanelControllerTest, TheSessionLayoutWinsOverTheSetting)
{
    controller = make();
    struct Case {
        std::optional<PanelLayout> panelChoice;
        PanelLayout setting;
        PanelLayout layout;
    };
    // The first two rows have no session choice and follow the setting. In the last two the choice
    // and the setting disagree, so the result shows which one wins.
    const Case cases[] = {
        {std::nullopt, PanelLayout::shelf, PanelLayout::shelf},
        {std::nullopt, PanelLayout::palette, PanelLayout::palette},
        {PanelLayout::palette, PanelLayout::shelf, PanelLayout::palette},
        {PanelLayout::shelf, PanelLayout::palette, PanelLayout::shelf},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.layout));
        panel().sessionLayout.set(testCase.panelChoice);
        app->preferences->panelLayout.set(testCase.setting);
        EXPECT_EQ(controller->layout(), testCase.layout);
        EXPECT_EQ(controller->isShelf(), testCase.layout == PanelLayout::shelf);
        // The radius is 26 in the shelf and 24 in the palette.
        EXPECT_EQ(controller->glassCornerRadius(), testCase.layout == PanelLayout::shelf ? 26 : 24);
    }
}

TEST_F(PanelControllerTest, TheClipAreaItemsAreBuiltAgainOnlyWhenAnInputOrTheDayChanges)
{
    const Calendar utc("UTC", "en_US");
    const std::int64_t noon = utc.instant({{2026, 3, 17}, 12, 0}).value();
    const std::int64_t evening = utc.instant({{2026, 3, 17}, 23, 0}).value();
    const std::int64_t nextMorning = utc.instant({{2026, 3, 18}, 8, 0}).value();
    ClipSummary first = summary(1);
    // One hour before noon, given in milliseconds, so the clip was last used at 11:00 of the same
    // day.
    first.lastUsedAt = Timestamp(noon - 3'600'000);
    panel().results.set({first, summary(2)});
    controller = make();
    Locale shownIn("en_US");

    const auto built = controller->clipAreaItems(noon, shownIn);
    ASSERT_FALSE(built->empty());
    // Compares the pointers: the very same list has to come back, not an equal one.
    EXPECT_EQ(controller->clipAreaItems(noon, shownIn), built) << "equal inputs reuse the list";
    // Eleven hours later but on the same date. The time passed in counts only by its calendar day,
    // so the list need not be built for each new moment.
    EXPECT_EQ(controller->clipAreaItems(evening, shownIn), built) << "the same day";

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The changes add up, as nothing is reset between them. The second one therefore takes the
    // first summary from the current results, which keeps its new title, and differs from the
    // state before by the third clip alone.
    const Change changes[] = {
        {"a changed field of one summary",
         [&] {
             ClipSummary renamed = first;
             renamed.title = "Renamed";
             panel().results.set({renamed, summary(2)});
         }},
        {"a page more of results",
         [&] {
             panel().results.set({panel().results.get()[0], summary(2), summary(3)});
         }},
        {"the best match", [&] { panel().bestMatch.set(BestMatch{summary(2).id}); }},
        {"the pinned section",
         [&] {
             panel().pinnedSectionRange.set(MergedHistory::Range{0, 1});
         }},
        {"the snippets",
         [&] {
             panel().snippetResults.set(
                 {Snippet{.id = SnippetID(numberedUUID(5)), .title = "Hi", .body = "Hi", .useCount = 0, .modifiedAt = Timestamp(0)}});
         }},
        {"the day dividers", [&] { app->preferences->showDayDividers.set(false); }},
        {"the locale", [&] { shownIn = Locale("tr_TR"); }},
    };
    // The last list is held while the next is made. It stays allocated, so a new list cannot take
    // over its address and pass for the old one.
    auto previous = built;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        const auto rebuilt = controller->clipAreaItems(evening, shownIn);
        EXPECT_NE(rebuilt, previous);
        // After each rebuild the same inputs must find the new list again, which shows that it
        // replaced the remembered one.
        EXPECT_EQ(controller->clipAreaItems(evening, shownIn), rebuilt);
        previous = rebuilt;
    }
    // Nothing but the date has changed since the last call, from the 17th to the 18th.
    EXPECT_NE(controller->clipAreaItems(nextMorning, shownIn), previous) << "the next calendar day";
}

// A page more of results adds a page to the items: those listed before are shared, not copied, and
// the whole reads as the list built afresh from all the results, forwards and backwards.
TEST_F(PanelControllerTest, APageOfResultsExtendsTheClipAreaItemsWithoutCopyingThem)
{
    const Calendar utc("UTC", "en_US");
    const std::int64_t noon = utc.instant({{2026, 3, 17}, 12, 0}).value();
    std::vector<ClipSummary> results;
    // Clips 1 to 3 were used at 11:00 on the 17th and clip 4 at noon the day before. The first
    // page holds clips 1 and 2, so the added page continues a day already begun and then starts
    // another one.
    for (std::uint32_t number = 1; number <= 4; ++number) {
        ClipSummary clip = summary(number);
        // Two days, the second beginning inside the page added.
        clip.lastUsedAt = Timestamp(noon - (number <= 3 ? 3'600'000 : 86'400'000));
        results.push_back(clip);
    }
    panel().results.set({results[0], results[1]});
    controller = make();
    const Locale english("en_US");
    const auto before = controller->clipAreaItems(noon, english);

    // Adds clips 3 and 4 at the end and leaves those before them untouched, which is the condition
    // for extending the list.
    panel().results.editNotifying([&](std::vector<ClipSummary>& shown) { shown.insert(shown.end(), results.begin() + 2, results.end()); });
    const auto grown = controller->clipAreaItems(noon, english);
    // Growing gives a new list; the one handed out earlier keeps its size and can still be read by
    // whoever holds it.
    ASSERT_NE(grown, before);
    EXPECT_TRUE(grown->grewFrom(*before));
    // Equal addresses mean that both lists hold the same item objects. Comparing values would
    // accept copies as well.
    for (std::size_t index = 0; index < before->size(); ++index)
        EXPECT_EQ(&(*grown)[index], &(*before)[index]) << "item " << index << " is shared";

    // All four clips built in one go serve as the reference. A day heading repeated or missing
    // where the pages meet would show as a difference.
    const std::vector<ClipAreaItem> afresh = ClipAreaItem::build(results, {}, std::nullopt, true, noon, utc, english, std::nullopt);
    EXPECT_EQ(std::vector<ClipAreaItem>(grown->begin(), grown->end()), afresh);
    // Walks the list from its end, so that stepping back from one page into the one before is
    // covered too.
    EXPECT_EQ(std::vector<ClipAreaItem>(std::make_reverse_iterator(grown->end()), std::make_reverse_iterator(grown->begin())),
              std::vector<ClipAreaItem>(afresh.rbegin(), afresh.rend()));
    EXPECT_EQ(grown->back(), afresh.back());

    // The number of clips is the same and only the first title differs. Items from the earlier
    // list would show the old title, so none of it may be carried over.
    ClipSummary renamed = results[0];
    renamed.title = "Renamed";
    panel().results.set({renamed, results[1], results[2], results[3]});
    EXPECT_FALSE(controller->clipAreaItems(noon, english)->grewFrom(*grown)) << "a changed clip lists the items anew";
}

TEST_F(PanelControllerTest, ThePaletteSizeFollowsItsSettingAndTheScreen)
{
    controller = make();
    // The choice for the session selects the palette whatever the setting says, so panelSize
    // answers for the palette throughout.
    controller->app->panel->sessionLayout.set(PanelLayout::palette);
    struct Case {
        PaletteSize setting;
        ui::Rect frame;
        ui::Size size;
    };
    const auto frame = [](double width, double height) { return ui::Rect{{0, 0}, {width, height}}; };
    // The setting is a wish that the screen can overrule. Regular gives 820 by 500 on 1440 by 900
    // but 560 by 420 on 960 by 640, and large falls to that same smallest size on 1300 by 900.
    // Width alone does not decide: at 1024 wide, a height of 640 gives 760 by 440 and a height of
    // 700 gives 560 by 420.
    const Case cases[] = {
        {PaletteSize::compact, frame(1440, 900), {560, 420}}, {PaletteSize::regular, frame(1440, 900), {820, 500}},
        {PaletteSize::large, frame(1920, 1080), {1040, 680}}, {PaletteSize::regular, frame(1024, 640), {760, 440}},
        {PaletteSize::regular, frame(960, 640), {560, 420}},  {PaletteSize::regular, frame(1100, 700), {820, 500}},
        {PaletteSize::regular, frame(1024, 700), {560, 420}}, {PaletteSize::large, frame(1300, 900), {560, 420}},
        {PaletteSize::compact, frame(640, 480), {560, 420}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.setting));
        app->preferences->paletteSize.set(testCase.setting);
        EXPECT_EQ(controller->panelSize(testCase.frame), testCase.size) << testCase.frame.width() << "x" << testCase.frame.height();
    }
    // Asking for the size in the palette leaves the shelf's density unset.
    EXPECT_EQ(controller->activeShelfDensity.get(), std::nullopt) << "the palette writes nothing";
}

TEST_F(PanelControllerTest, SoundsPlayOnlyWhileEnabledAndNotSuppressed)
{
    struct Counting final : PanelSoundPlaying {
        void play(PanelSound) override { ++played; }
        int played = 0;
    };
    const auto player = std::make_shared<Counting>();
    controller = PanelController::make(app, PanelTiming::standard(clock), platform(), nullptr, player);
    // Three plays and one count: the first comes while sounds are off, the second is heard, and
    // the third is suppressed.
    controller->sounds->play(PanelSound::paste());
    app->preferences->soundsEnabled.set(true);
    controller->sounds->play(PanelSound::paste());
    // The function is set after the controller was made and still takes effect, as it is asked
    // when a sound is about to play.
    controller->sounds->isSuppressed = [] { return true; };
    controller->sounds->play(PanelSound::paste());
    EXPECT_EQ(player->played, 1);
}

} // namespace
} // namespace tavlo::testing
