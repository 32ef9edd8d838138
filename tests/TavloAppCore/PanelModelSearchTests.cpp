/*
 * Follows a query from the text field to the rows shown, and the warm list of recent clips that
 * appears when there is no query. Most search tests set a text, drain `main` so that the fake
 * session receives the request, publish a reply by hand and drain again before reading the rows. A
 * reply is applied only if it answers the current text and scope. The warm list is fed by clip
 * changes and by pages read from the store, and the rows on screen may differ from it on purpose.
 */
#include "PanelModelTesting.h"

#include "DomainFakes/FakePagedSearch.h"
#include "TavloSearch/SearchSession.h"

namespace tavlo::testing {
namespace {

// Text and scope name the query that the reply claims to answer, and the model compares them with
// its own state. A test that changes scope must therefore mind the default, which is the history.
SearchResults resultsFor(std::string text, std::vector<ClipSummary> items, bool complete = true,
                         SearchScope scope = SearchScope(SearchScope::Case::history))
{
    return SearchResults{.query = SearchQuery{.text = std::move(text),
                                              .filters = {},
                                              .scope = std::move(scope),
                                              .limit = 60,
                                              .cursor = std::nullopt,
                                              .sort = SearchSort::relevance,
                                              .scopeSort = std::nullopt},
                         .items = std::move(items),
                         .isComplete = complete,
                         .elapsed = Duration::milliseconds(5),
                         .isLimitedToRecent = false,
                         .substringMatchCount = 0};
}

ClipSummary titled(std::uint32_t number, std::string title)
{
    ClipSummary clip = summary(number);
    clip.title = std::move(title);
    return clip;
}

TEST_F(PanelModelTest, OnlyTheFirstAndNewestOfFastKeystrokesReachTheSearchSession)
{
    auto model = makeModel(recentClips(3));
    // With the gate closed the session stays busy with "a" while the other texts arrive.
    session->gate.close();
    model->setQueryText("a");
    main.runUntilIdle();
    // No drain between these two, so "ab" is already out of date when the queued work runs and
    // must not reach the session.
    model->setQueryText("ab");
    model->setQueryText("abc");
    main.runUntilIdle();
    // This reply is late: the field now says "abc", so it must not end the search.
    session->publish(resultsFor("a", {summary(1)}));
    main.runUntilIdle();
    EXPECT_TRUE(model->isSearching.get()) << "the first text's results were applied";

    session->gate.open();
    main.runUntilIdle();
    ASSERT_EQ(session->calls().size(), 2u);
    EXPECT_EQ(session->calls()[0].text, "a");
    EXPECT_EQ(session->calls()[1].text, "abc");
    session->publish(resultsFor("abc", {summary(2)}));
    main.runUntilIdle();
    EXPECT_FALSE(model->isSearching.get());
    EXPECT_EQ(shownIDs(*model), std::vector<ClipID>{clip(2)});
}

TEST_F(PanelModelTest, ATypedQueryIsParsedOnceOnItsWayToTheShownResults)
{
    int parses = 0;
    // The services are changed before the model is built, which is why `PanelModel::make` is
    // called directly here.
    PanelServices counting = services();
    // A tag word asks for the tags once per parse.
    counting.parser = QueryParser(
        {}, {},
        [&parses] {
            ++parses;
            return std::vector<Tag>{};
        },
        time, Calendar("UTC", "en_US"));
    auto model = PanelModel::make(std::move(counting), preferences, recentClips(3), std::nullopt, main, clock);
    main.runUntilIdle();

    model->setQueryText("#work report");
    main.runUntilIdle();
    ASSERT_EQ(session->calls().size(), 1u);
    // The reply repeats the text that the session recorded, so it matches the current query
    // however the model passed it on. The count below covers the whole way, including the check
    // that accepts the reply.
    session->publish(resultsFor(session->calls()[0].text, {summary(7)}));
    main.runUntilIdle();
    EXPECT_EQ(shownIDs(*model), std::vector<ClipID>{clip(7)});
    EXPECT_EQ(parses, 1);
}

TEST_F(PanelModelTest, YesterdayTypedJustBeforeMidnightIsSearchedAsTheDayItWasTyped)
{
    // 2023-11-14T23:59:59.900Z; the search session only runs after midnight.
    const Timestamp typedAt(1'700'006'399'900);
    const Timestamp dayBefore(1'699'833'600'000); // 2023-11-13T00:00:00Z
    const Timestamp typedDay(1'699'920'000'000); // 2023-11-14T00:00:00Z
    const auto search = std::make_shared<FakePagedSearch>();
    search->setClips(SearchScope(SearchScope::Case::history), {summary(8)});
    PanelServices live = services();
    live.search = search;
    // A real session runs over a fake search here, so the parsed filters that arrive at the search
    // can be inspected.
    live.session = SearchSession::make(search, live.parser, 60, Duration::zero(), time, main, clock);
    time->set(typedAt);
    auto model = PanelModel::make(std::move(live), preferences, recentClips(3), std::nullopt, main, clock);
    main.runUntilIdle();

    model->setQueryText("yesterday");
    // The text is typed 100 ms before midnight, and the queued work runs 100 ms after it. Parsing
    // only then would take 15 November as today and search the 14th.
    time->set(typedAt.advanced(Duration::milliseconds(200)));
    main.runUntilIdle();
    ASSERT_EQ(search->queries().size(), 1u);
    // The range includes its end, hence the last millisecond of 13 November: 1,699,920,000,000 -
    // 1.
    EXPECT_EQ(search->queries()[0].filters, std::vector{SearchFilter::created(dayBefore, Timestamp(typedDay.milliseconds - 1))});
    EXPECT_EQ(shownIDs(*model), std::vector<ClipID>{clip(8)});
}

TEST_F(PanelModelTest, ResultsOfAnotherScopeOrOfAClearedQueryAreDropped)
{
    auto model = makeModel(recentClips(3));
    model->setQueryText("word");
    model->setPanelScope(PanelScope::pinned());
    main.runUntilIdle();
    // The text fits but the reply is for the history while the panel shows the pinned scope. The
    // earlier rows stay until a fitting reply arrives.
    session->publish(resultsFor("word", {summary(9)}));
    main.runUntilIdle();
    EXPECT_EQ(shownIDs(*model), (std::vector<ClipID>{clip(1), clip(2), clip(3)}));

    model->setPanelScope(PanelScope::history());
    model->setQueryText("");
    // Now the scope fits again but the text is gone, so a late reply must not push out the warm
    // list.
    session->publish(resultsFor("word", {summary(9)}));
    main.runUntilIdle();
    EXPECT_EQ(model->source(), PanelModel::ResultSource::warm);
    EXPECT_EQ(shownIDs(*model), (std::vector<ClipID>{clip(1), clip(2), clip(3)}));
}

// The footer's "keep typing" note follows a one-character search and goes with it: an emptied
// field shows the recent list, which searched nothing.
TEST_F(PanelModelTest, ResultsLimitedToRecentClipsStopBeingSoOnceTheQueryIsCleared)
{
    auto model = makeModel(recentClips(3));
    model->setQueryText("a");
    main.runUntilIdle();
    SearchResults limited = resultsFor("a", {summary(4)});
    // The flag arrives with the reply; the model takes it over and has to reset it itself once no
    // search is behind the rows.
    limited.isLimitedToRecent = true;
    session->publish(limited);
    main.runUntilIdle();
    ASSERT_TRUE(model->isLimitedToRecent.get());

    model->setQueryText("");
    main.runUntilIdle();
    EXPECT_EQ(model->source(), PanelModel::ResultSource::warm);
    EXPECT_FALSE(model->isLimitedToRecent.get());
}

TEST_F(PanelModelTest, AClipWhoseTitleEqualsTheQueryBecomesTheBestMatchUnlessSwitchedOff)
{
    for (bool showBestMatch : {true, false}) {
        SCOPED_TRACE(showBestMatch);
        preferences->showBestMatch.set(showBestMatch);
        auto model = makeModel(recentClips(3));
        model->setQueryText("creme");
        main.runUntilIdle();
        // Clip 5 matches because case and accents are ignored: "Crème" equals "creme". Clip 4
        // merely contains the word in its preview, so it loses its first place when the best match
        // is on. With the preference off, the order of the reply stands.
        session->publish(resultsFor("creme", {summary(4, "creme brulee"), titled(5, "Crème")}));
        main.runUntilIdle();
        const auto expected = showBestMatch ? std::vector<ClipID>{clip(5), clip(4)} : std::vector<ClipID>{clip(4), clip(5)};
        EXPECT_EQ(shownIDs(*model), expected);
        EXPECT_EQ(model->bestMatch.get(), showBestMatch ? std::optional<BestMatch>(BestMatch{clip(5)}) : std::nullopt);
        EXPECT_EQ(model->focused.get(), expected.front());
    }
}

TEST_F(PanelModelTest, CodesAndHiddenClipsNeverShowAndAFocusedClipThatStaysKeepsTheFocus)
{
    clips->add(summary(7));
    auto model = makeModel(recentClips(3));
    // The deletion is still pending, so a search can go on returning clip 2. The model has to
    // filter it from the reply, as it does the code.
    model->hideForDeletion({clip(2)});
    model->setQueryText("clip");
    main.runUntilIdle();
    ClipSummary code = summary(6);
    code.sensitivity = Sensitivity::oneTimeCode;
    session->publish(resultsFor("clip", {summary(1), summary(2), code, summary(3)}));
    main.runUntilIdle();
    EXPECT_EQ(shownIDs(*model), (std::vector<ClipID>{clip(1), clip(3)}));

    // Clip 3 is in the next reply and keeps the focus although clip 4 ranks above it. Once a reply
    // lacks clip 3, the focus falls to the first row.
    model->setFocused(clip(3));
    session->publish(resultsFor("clip", {summary(4), summary(3)}));
    main.runUntilIdle();
    EXPECT_EQ(model->focused.get(), clip(3));
    session->publish(resultsFor("clip", {summary(4)}));
    main.runUntilIdle();
    EXPECT_EQ(model->focused.get(), clip(4));
}

TEST_F(PanelModelTest, AFurtherSearchPageIsAskedForFromTheTenthRowBeforeTheEnd)
{
    std::vector<ClipSummary> thirty = recentClips(30);
    auto model = makeModel(recentClips(3));
    model->setQueryText("clip");
    main.runUntilIdle();
    // The reply is marked incomplete, for only then is there a further page to ask for.
    session->publish(resultsFor("clip", thirty, false));
    main.runUntilIdle();
    model->loadMore(clip(20)); // row 19
    main.runUntilIdle();
    EXPECT_EQ(session->loadMoreCount(), 0u);
    // With 30 rows the limit is row 30 - 10 = 20, counted from zero. Clip 20 sits on row 19 and
    // asks for nothing; clip 21 does. The call for clip 22 finds a page under way and must not
    // start a second one.
    model->loadMore(clip(21)); // row 20
    model->loadMore(clip(22)); // already loading
    main.runUntilIdle();
    EXPECT_EQ(session->loadMoreCount(), 1u);
}

TEST_F(PanelModelTest, AWarmPageAsksForSixtyMoreAndCompletesWhenShort)
{
    for (std::uint32_t number = 230; number >= 1; --number)
        clips->add(summary(number));
    auto model = makeModel(clips->live());
    EXPECT_FALSE(model->warmIsComplete());
    // The page reaches 60 past the 200 rows shown, up to 260. Only 230 clips exist, so it comes
    // back short and the list is known to be complete.
    model->loadMoreIfNeeded();
    main.runUntilIdle();
    EXPECT_EQ(model->results.get().size(), 230u);
    EXPECT_TRUE(model->isComplete.get());
    EXPECT_FALSE(model->isLoadingMore());
    EXPECT_EQ(model->warm().size(), 200u) << "a page does not extend the stored warm list";
}

TEST_F(PanelModelTest, AWarmPageAddsTheRowsNotShownInItsOrderButNoHiddenClipOrCode)
{
    // Clips 1...230 are stored newest first and the first 200 are shown; 205 is hidden and 210 is
    // a code. A clip copied meanwhile (999) heads the page without having been shown.
    for (const bool copiedMeanwhile : {false, true}) {
        SCOPED_TRACE(copiedMeanwhile ? "a clip copied meanwhile heads the page" : "the page repeats the shown rows first");
        // Each round needs its own store, made before the model; otherwise the second round would
        // add the 230 clips again to a store that has them.
        clips = std::make_shared<FakeClipStore>();
        for (std::uint32_t number = 230; number >= 1; --number) {
            ClipSummary stored = summary(number);
            if (number == 210)
                stored.sensitivity = Sensitivity::oneTimeCode;
            clips->add(stored);
        }
        auto model = makeModel(clips->live());
        model->hideForDeletion({clip(205)});
        // Only the store learns of this clip. The model gets no change for it and first meets it
        // in the page.
        if (copiedMeanwhile)
            clips->add(summary(999));
        model->loadMoreIfNeeded();
        main.runUntilIdle();

        std::vector<ClipID> expected;
        for (std::uint32_t number = 1; number <= 200; ++number)
            expected.push_back(clip(number));
        // Though newest, 999 goes below the 200 rows already shown, so nothing on screen moves.
        // The rest follows in page order: 30 clips less the hidden one and the code, 28 rows.
        if (copiedMeanwhile)
            expected.push_back(clip(999));
        for (std::uint32_t number = 201; number <= 230; ++number)
            if (number != 205 && number != 210)
                expected.push_back(clip(number));
        EXPECT_EQ(shownIDs(*model), expected);
    }
}

TEST_F(PanelModelTest, WarmPagesOnlyGrowTheResultsUntilAnotherWriteReplacesThem)
{
    // Two pages give 200 + 60 + 60 = 320 rows and leave 10 clips over, so the page asked for after
    // the replacement still has something to add.
    for (std::uint32_t number = 330; number >= 1; --number)
        clips->add(summary(number));
    auto model = makeModel(clips->live());
    const std::vector<ClipSummary> opened = model->results.get();
    const std::uint64_t beforePages = model->results.revision();
    for (int page = 0; page < 2; ++page) {
        model->loadMoreIfNeeded();
        main.runUntilIdle();
    }
    // The test must stop here if rows are missing: the `std::equal` below reads as many elements
    // as were opened, without checking where the second list ends.
    ASSERT_EQ(model->results.get().size(), 320u);
    EXPECT_TRUE(std::equal(opened.begin(), opened.end(), model->results.get().begin()));
    EXPECT_TRUE(model->resultsOnlyGrewSince(beforePages));

    // Three revisions are compared. The rename lies after `beforePages` and `paged`, so from
    // either of them the rows did more than grow. After `replaced` there is only another page.
    const std::uint64_t paged = model->results.revision();
    std::vector<ClipSummary> renamed = model->results.get();
    renamed.front().title = "Renamed";
    model->results.set(std::move(renamed));
    const std::uint64_t replaced = model->results.revision();
    model->loadMoreIfNeeded();
    main.runUntilIdle();
    EXPECT_FALSE(model->resultsOnlyGrewSince(paged));
    EXPECT_FALSE(model->resultsOnlyGrewSince(beforePages));
    EXPECT_TRUE(model->resultsOnlyGrewSince(replaced));
}

TEST_F(PanelModelTest, NewClipsAreHeldBackWhileTheUserLooksAtTheWarmList)
{
    auto model = makeModel(recentClips(3));
    model->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    for (std::uint32_t number = 10; number < 13; ++number)
        model->handleClipChanges({ClipChange::Inserted{summary(number)}});
    // The warm list takes new clips at once while the rows stay as they are; the counter holds the
    // difference. Deleting clip 11, which was never shown, brings it from 3 to 2.
    EXPECT_EQ(model->newClipCount.get(), 3);
    EXPECT_EQ(shownIDs(*model), (std::vector<ClipID>{clip(1), clip(2), clip(3)}));
    EXPECT_EQ(model->warm().front().id, clip(12));
    model->handleClipChanges({ClipChange::Deleted{{clip(11)}}});
    EXPECT_EQ(model->newClipCount.get(), 2);

    model->setKeepOpen(true);
    // The panel stays open but is no longer key. Held clips now enter the rows, the counter
    // returns to zero and the focus goes to the newest. From then on a new clip shows directly.
    model->setIsKey(false);
    EXPECT_EQ(model->newClipCount.get(), 0);
    EXPECT_EQ(model->focused.get(), clip(12));
    model->handleClipChanges({ClipChange::Inserted{summary(13)}});
    EXPECT_EQ(model->results.get().front().id, clip(13));
    EXPECT_EQ(model->newClipCount.get(), 0);
}

TEST_F(PanelModelTest, TheTwoHundredAndFirstClipDropsTheOldestWarmClip)
{
    auto model = makeModel(recentClips(199));
    // This makes 200 clips and the list is still complete, since nothing was dropped. A model
    // constructed with 200 clips could not know that.
    model->handleClipChanges({ClipChange::Inserted{summary(500)}});
    EXPECT_TRUE(model->warmIsComplete());
    // At 201 the oldest, clip 199, falls out and 198 becomes the last. The list no longer covers
    // everything.
    model->handleClipChanges({ClipChange::Inserted{summary(501)}});
    EXPECT_EQ(model->warm().size(), 200u);
    EXPECT_EQ(model->warm().back().id, clip(198));
    EXPECT_FALSE(model->warmIsComplete());

    ClipSummary code = summary(600);
    code.sensitivity = Sensitivity::oneTimeCode;
    // A recent time keeps the code live, since it has no expiry of its own here.
    code.lastUsedAt = time->now();
    model->handleClipChanges({ClipChange::Lifted{code}});
    EXPECT_EQ(model->oneTimeCode.get(), code);
    EXPECT_EQ(model->warm().front().id, clip(501));
    model->handleClipChanges({ClipChange::Deleted{{clip(600)}}});
    EXPECT_EQ(model->oneTimeCode.get(), std::nullopt);
}

TEST_F(PanelModelTest, DeletingTheFocusedClipFocusesItsNeighbour)
{
    struct Case {
        const char* name;
        std::uint32_t focus;
        std::vector<ClipID> deleted;
        std::optional<ClipID> focusAfter;
    };
    // The row that follows takes the focus; without one, the row before it does. With no rows left
    // there is no focus. The deleted clip must also leave the selection.
    const std::vector<Case> cases{
        {"middle", 2, {clip(2)}, clip(3)},
        {"last", 3, {clip(3)}, clip(2)},
        {"every row", 1, {clip(1), clip(2), clip(3)}, std::nullopt},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        auto model = makeModel(recentClips(3));
        model->focusClip(clip(item.focus));
        model->toggleSelection(clip(item.focus));
        model->handleClipChanges({ClipChange::Deleted{item.deleted}});
        EXPECT_EQ(model->focused.get(), item.focusAfter);
        EXPECT_TRUE(model->selection.get().empty());
    }
}

TEST_F(PanelModelTest, AnUpdatedClipReplacesItsRowInPlace)
{
    auto model = makeModel(recentClips(3));
    int notified = 0;
    auto watch = model->results.observe([&](const auto&) { ++notified; });
    // A clip outside the list must cause no write at all, or observers would redraw for nothing.
    model->handleClipChanges({ClipChange::Updated{summary(9, "not shown")}});
    EXPECT_EQ(notified, 0);
    // An update keeps the row's position and reaches both the rows shown and the warm list, with
    // one notification for the rows.
    model->handleClipChanges({ClipChange::Updated{summary(2, "edited")}});
    EXPECT_EQ(model->results.get()[1].previewText, "edited");
    EXPECT_EQ(model->warm()[1].previewText, "edited");
    EXPECT_EQ(notified, 1);
}

} // namespace
} // namespace tavlo::testing
