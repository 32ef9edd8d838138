// Commands on the picked clips and snippets: what a paste hands the paste service, the refused
// paste of a missing file, snippets pasted or filled in, pin toggling, the locked delete and its
// confirmation, and the shape commands' announcement and shape row.
#include "PanelCommandTesting.h"

#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloPanelUI/Sounds/PanelSoundPlaying.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"

namespace tavlo::testing {
namespace {

// The commands run through the controller, and the tests read what reached the recording fakes:
// paste requests, sounds, announcements and the clips hidden by a delete. The shared fixture opens
// the panel over clips 1 to 3 with clip 2 focused, so a command that took the first row instead
// would show. Performing a command also runs the main executor until idle, which is why the checks
// can follow directly. The recorders are not emptied within a test, so counts and indexes run from
// its start. A second fixture separates typing from the arrival of results, letting a test choose
// the order of the two.
class RecordingSoundPlayer final : public PanelSoundPlaying {
public:
    void play(PanelSound sound) override { played.push_back(sound); }
    std::vector<PanelSound> played;
};

// The snippets the test lists; writes are accepted and forgotten.
class ListedSnippetStore final : public SnippetStore {
public:
    explicit ListedSnippetStore(std::vector<Snippet> listed) : listed_(std::move(listed)) { }
    Task<std::vector<Snippet>> snippets() override { co_return listed_; }
    // The text and the limit are ignored: a search finds the whole list.
    Task<std::vector<Snippet>> searchSnippets(std::string, std::int64_t) override { co_return listed_; }
    Task<void> saveSnippet(Snippet) override { co_return; }
    Task<void> deleteSnippet(SnippetID) override { co_return; }
    Task<void> recordSnippetUse(SnippetID) override { co_return; }
    Task<void> setSnippetOrder(SnippetID, std::int64_t) override { co_return; }

private:
    std::vector<Snippet> listed_;
};

class PanelClipCommandTest : public PanelCommandTest {
protected:
    PanelClipCommandTest()
    {
        // The controller is made before the panel opens because openOver makes one only when there
        // is none, and that one would not have the recording player.
        controller = PanelController::make(app, PanelTiming::standard(clock), platform(), nullptr, player);
        openOver(numberedClips(3));
        panel().focusClip(clip(2));
    }

    // Reads the clip store and not the panel's rows, so a pin counts only once it was written. An
    // id the store does not list reads as not pinned.
    bool isPinned(const ClipID& clip) const
    {
        for (const ClipSummary& live : clips->live())
            if (live.id == clip)
                return live.isPinned;
        return false;
    }

    // Initialised before the constructor body runs, which already hands it to the controller.
    std::shared_ptr<RecordingSoundPlayer> player = std::make_shared<RecordingSoundPlayer>();
};

TEST_F(PanelClipCommandTest, ThePasteCommandsHandTheFocusedClipOn)
{
    // Sounds start switched off here; without this the player would record nothing.
    app->preferences->soundsEnabled.set(true);
    perform(PanelCommand::Case::paste);
    // An assertion that stops the test, because the next line takes the last request and there
    // must be one.
    ASSERT_EQ(pastedTexts(), std::vector<std::string>{"clip 2"});
    EXPECT_EQ(paste->requests().back().mode, PasteRequest::Mode::direct);
    EXPECT_EQ(player->played, std::vector{PanelSound::paste()});

    // The setting changes what the plain paste command does. The paste as plain text keeps its
    // direct mode, as the third request shows.
    app->preferences->returnAction.set(ReturnKeyAction::copy);
    panel().focusClip(clip(2));
    perform(PanelCommand::Case::paste);
    perform(PanelCommand::Case::pastePlain);
    ASSERT_EQ(paste->requests().size(), 3u);
    EXPECT_EQ(paste->requests()[1].mode, PasteRequest::Mode::copyOnly) << "Return only copies";
    EXPECT_EQ(paste->requests()[2].mode, PasteRequest::Mode::direct) << "Shift+Return still pastes";
    EXPECT_EQ(paste->requests()[2].shape, PasteShape::plainText);

    // Badges count from 1 in result order, so 3 is the last of the three clips. The numbers on
    // either side of the range, 0 and 4, add no request: the count stays at three plus this one.
    perform(PanelCommand::pasteAt(3));
    EXPECT_EQ(pastedTexts().back(), "clip 3");
    perform(PanelCommand::pasteAt(4));
    perform(PanelCommand::pasteAt(0));
    EXPECT_EQ(paste->requests().size(), 4u) << "no clip carries badge 4 or 0";
}

// Typing, as the query field hands each edit on, and the results the search session publishes
// for a text later.
class TypedAheadTest : public PanelClipCommandTest {
protected:
    void typeQuery(const std::string& text)
    {
        panel().setQueryText(text);
        main.runUntilIdle();
    }
    // The text is a parameter and not read from the panel, so that a test can deliver the results
    // of an earlier query late. The order of the numbers is the order of the rows.
    void publishResults(const std::string& text, const std::vector<std::uint32_t>& numbers)
    {
        std::vector<ClipSummary> items;
        for (const std::uint32_t number : numbers)
            items.push_back(summary(number, "clip " + std::to_string(number)));
        // Only the text differs between the queries published here, so it is what tells awaited
        // results from outdated ones.
        SearchQuery query{.text = text,
                          .filters = {},
                          .scope = SearchScope(SearchScope::Case::history),
                          .limit = SearchQuery::defaultLimit,
                          .cursor = std::nullopt,
                          .sort = SearchSort::recency,
                          .scopeSort = std::nullopt};
        session->publish(SearchResults{.query = std::move(query),
                                       .items = std::move(items),
                                       .isComplete = true,
                                       .elapsed = Duration::milliseconds(5),
                                       .isLimitedToRecent = false,
                                       .substringMatchCount = 0});
        main.runUntilIdle();
    }
};

// Return pressed before the results of what was typed arrived pastes the first of those results,
// though the clip highlighted in the rows they replace is among them too; the results of a text
// typed before arrive first and are not the ones it waits for.
TEST_F(TypedAheadTest, AReturnTypedAheadOfTheResultsPastesTheFirstOfThem)
{
    typeQuery("cli");
    typeQuery("clip");
    perform(PanelCommand::Case::paste);
    EXPECT_TRUE(paste->requests().empty()) << "the rows on screen are about to be replaced";
    publishResults("cli", {1, 2, 3});
    EXPECT_TRUE(paste->requests().empty()) << "those are the results of a text typed before";
    // Clip 3 comes first and the highlighted clip 2 second, so the pasted text tells which of the
    // two rules was followed.
    publishResults("clip", {3, 2});
    EXPECT_EQ(pastedTexts(), std::vector<std::string>{"clip 3"}) << "clip 2 stayed highlighted, but the user never saw it there";
}

// The query the Return was pressed for is gone when the user typed on, another command came, or
// the panel hid: whatever results come next, nothing is pasted.
TEST_F(TypedAheadTest, AWaitingPasteIsDroppedWhenTheQueryTheKeysOrThePanelMoveOn)
{
    // The functions capture by reference and are called within this test, so the first one reads
    // the query as it stands at that moment and adds to it.
    const std::vector<std::pair<std::string, std::function<void()>>> interruptions{
        {"typing on", [&] { typeQuery(panel().queryText.get() + "0"); }},
        {"a later key", [&] { perform(PanelCommand::move(FocusMove::by(1))); }},
        {"the panel hiding", [&] { controller->panelDidHide(); }},
    };
    int round = 0;
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        // A new number each round makes the text differ from the one before, so the rows on screen
        // do not answer it yet and the paste has to wait.
        typeQuery("clip " + std::to_string(++round));
        perform(PanelCommand::Case::paste);
        interrupt();
        // Results are published for the query now in the field, "clip 10" in the first round. They
        // match it, so only the dropped wait can keep the paste from happening.
        publishResults(panel().queryText.get(), {1});
        // The message is evaluated only when the check fails, and then there is a first text to
        // take.
        EXPECT_TRUE(paste->requests().empty()) << pastedTexts().front();
    }
}

// Rows that answer the query as typed are what the user sees: Return acts on the highlighted one at
// once, even while the same query is searched again behind them.
TEST_F(TypedAheadTest, AReturnOverResultsOfTheQueryAsTypedPastesTheHighlightedRowAtOnce)
{
    typeQuery("clip");
    publishResults("clip", {1, 2, 3});
    // The second row is highlighted, so pasting the first one would be noticed.
    panel().focusClip(clip(2));
    panel().requery();
    // Makes sure that the second search is still running; otherwise the paste would not be tested
    // against one.
    ASSERT_TRUE(panel().isSearching.get());
    perform(PanelCommand::Case::paste);
    EXPECT_EQ(pastedTexts(), std::vector<std::string>{"clip 2"});
}

// Enter in a panel with no clips has nothing to paste: no paste, and no status saying a clip is
// gone.
TEST_F(PanelCommandTest, EnterInAnEmptyPanelDoesNothing)
{
    // Uses the base fixture, since the derived one has already opened over three clips. No cache
    // and no sound player are given.
    controller = PanelController::make(app, PanelTiming::standard(clock), platform(), nullptr, nullptr);
    openOver({});
    perform(PanelCommand::Case::paste);
    perform(PanelCommand::Case::pastePlain);
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_FALSE(panel().status.get());
}

TEST_F(PanelClipCommandTest, AMissingFileRefusesThePasteWithoutStatusOrSound)
{
    ClipDetail detail{.summary = summary(2, "clip 2")};
    // Neither the file nor a snapshot of it can be had, so there is nothing left to paste.
    detail.fileReferences.push_back(
        FileReference{.url = *URL::parse("file:///gone/report.pdf"), .snapshotAvailable = false, .isReachable = false});
    // With sounds on, the silence checked below comes from the refusal and not from the setting.
    app->preferences->soundsEnabled.set(true);
    controller->details.store(clip(2), detail);
    perform(PanelCommand::Case::paste);
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_FALSE(panel().status.get());
    EXPECT_TRUE(player->played.empty());

    // The same clip is pasted once its detail is gone. The refusal rests on what a loaded detail
    // says; an absent one does not block.
    controller->details.clear();
    perform(PanelCommand::Case::paste);
    EXPECT_EQ(paste->requests().size(), 1u) << "a detail never loaded does not refuse";
}

TEST_F(PanelClipCommandTest, ABestMatchSnippetIsPastedOrFilledIn)
{
    const Snippet plain{
        .id = SnippetID(numberedUUID(0x5001)), .title = "Sign-off", .body = "Best, Ada", .useCount = 0, .modifiedAt = Timestamp(0)};
    const Snippet form{
        .id = SnippetID(numberedUUID(0x5002)), .title = "Hello", .body = "Hello {input:Name}", .useCount = 0, .modifiedAt = Timestamp(0)};
    // Points at the fixture's clock without owning it: the empty owner means nothing is deleted.
    // The fixture declares the time before the app, so it outlives the models that hold this
    // pointer.
    const std::shared_ptr<const TimeSource> timeSource(std::shared_ptr<void>(), &time);
    // The panel model asks the app for its snippets model through a link, so the replacement is
    // made on the app and the panel need not be built again. It gets the recording paste service,
    // which is where the text is looked for below.
    app->snippets = SnippetsModel::make({std::make_shared<ListedSnippetStore>(std::vector{plain, form}),
                                         std::make_shared<TemplateEngine>("UTC"), paste, nullptr, timeSource, clips},
                                        app->preferences, {plain, form}, SnippetsModel::Links{.panel = app->panel});
    panel().snippetResults.set({plain, form});
    // The fixture focused clip 2; without a focused clip the best match is what Return acts on.
    panel().setFocused(std::nullopt);

    // The body contains an input field, so Return opens the form for this snippet and the panel
    // stays open.
    panel().bestMatch.set(BestMatch{form.id});
    perform(PanelCommand::Case::paste);
    EXPECT_EQ(panel().lift.get(), (PanelLift{PanelLift::Case::fillIn, form.id}));
    EXPECT_TRUE(paste->requests().empty()) << "a snippet with inputs waits for its form";
    EXPECT_EQ(panel().phase.get(), PanelModel::Phase::visible);

    // The form is closed first, so that the second Return reaches the panel and not the open Lift.
    panel().closeLift();
    panel().bestMatch.set(BestMatch{plain.id});
    perform(PanelCommand::Case::paste);
    EXPECT_EQ(pastedTexts(), std::vector<std::string>{"Best, Ada"}) << "the snippet wins over the listed clips";
    EXPECT_NE(panel().phase.get(), PanelModel::Phase::visible);
}

TEST_F(PanelClipCommandTest, PinTogglesTheWholeSelection)
{
    struct Case {
        const char* name;
        std::vector<ClipID> pinnedBefore;
        bool pinnedAfter;
    };
    // The selection is unpinned only when all of it is pinned. One clip that is not pinned, as
    // clip 2 in the second case, makes the command pin both.
    const Case cases[] = {
        {"two pinned are unpinned", {clip(1), clip(2)}, false},
        {"one pinned, one not: both pinned", {clip(1)}, true},
        {"none pinned: pinned", {}, true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        std::vector<ClipSummary> listed = numberedClips(3);
        for (ClipSummary& each : listed)
            each.isPinned = std::ranges::find(item.pinnedBefore, each.id) != item.pinnedBefore.end();
        panel().results.set(listed);
        // Focusing clip 1 and then toggling clip 2 picks both, as the focused clip belongs to the
        // selection.
        panel().focusClip(clip(1));
        panel().toggleSelection(clip(2));
        perform(PanelCommand::Case::pin);
        EXPECT_EQ(isPinned(clip(1)), item.pinnedAfter);
        EXPECT_EQ(isPinned(clip(2)), item.pinnedAfter);
    }
}

TEST_F(PanelClipCommandTest, ALockedClipInTheSelectionAsksBeforeDeleting)
{
    std::vector<ClipSummary> listed = numberedClips(3);
    // Clip 1 is locked, while the focused clip 2 is not: one locked clip anywhere in the selection
    // is enough to ask.
    listed[0].isLocked = true;
    panel().results.set(listed);
    panel().toggleSelection(clip(1));
    panel().toggleSelection(clip(3));

    perform(PanelCommand::Case::delete_);
    // The whole selection waits, unlocked clips included, and nothing is hidden yet. The ids stand
    // in the order they were picked, with the focused clip first, not in row order.
    EXPECT_EQ(controller->pendingLockedDelete.get(), (std::vector<ClipID>{clip(2), clip(1), clip(3)}));
    EXPECT_TRUE(panel().hiddenIDs().empty());

    controller->confirmLockedDelete();
    main.runUntilIdle();
    EXPECT_FALSE(controller->pendingLockedDelete.get());
    EXPECT_EQ(panel().hiddenIDs(), (std::unordered_set<ClipID>{clip(1), clip(2), clip(3)}));
    EXPECT_TRUE(announcer->messages.empty()) << "the confirmed delete is not announced";

    // An unlocked clip is deleted at once and announced. Comparing the full list of messages also
    // shows that this is the only one.
    panel().focusClip(clip(2));
    panel().results.set(numberedClips(2));
    perform(PanelCommand::Case::delete_);
    EXPECT_EQ(announcer->messages, std::vector<std::string>{"Deleted 1 clip"});
}

TEST_F(PanelClipCommandTest, ShapeChangesAnnounceInThePaletteAndShowTheRowInTheShelf)
{
    controller->app->panel->sessionLayout.set(PanelLayout::palette);
    perform(PanelCommand::cycleShape(true));
    // Stops the test if nothing was announced, as the next line reads the first message.
    ASSERT_EQ(announcer->messages.size(), 1u);
    EXPECT_TRUE(announcer->messages.front().starts_with("Shape: "));
    EXPECT_FALSE(controller->shapeRowVisible.get());

    controller->app->panel->sessionLayout.set(PanelLayout::shelf);
    controller->chooseShape(PasteShape::plainText);
    advance(Duration::seconds(1));
    // The second choice restarts the time the row stays. It comes at 1 s, so the row ends at 2.5
    // s. The check at 2.4 s lies beyond the 1.5 s counted from the first choice and would fail if
    // that one still held.
    controller->chooseShape(PasteShape::original);
    advance(Duration::milliseconds(1400));
    EXPECT_TRUE(controller->shapeRowVisible.get()) << "1.5 s after the last change, not the first";
    advance(Duration::milliseconds(100));
    EXPECT_FALSE(controller->shapeRowVisible.get());
    EXPECT_EQ(announcer->messages.size(), 1u) << "choosing a shape says nothing";
}

TEST_F(PanelClipCommandTest, RenameStartsFromTheTitle)
{
    perform(PanelCommand::Case::rename);
    EXPECT_EQ(controller->renaming.get(), clip(2));
    // The clip has preview text, "clip 2", but no title, and the text is not offered in its place.
    EXPECT_EQ(controller->renameText.get(), "");
    // Committing nothing but spaces still ends the renaming.
    controller->renameText.set("   ");
    controller->commitRename();
    main.runUntilIdle();
    EXPECT_FALSE(controller->renaming.get());
}

} // namespace
} // namespace tavlo::testing
