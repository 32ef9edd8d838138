// The pinboard editor's state over a real organization model on the fake store and a profiles
// model on the fake profile store: every save path (create with and without a shortcut, edit
// binding only what changed, a refused update, a pinboard gone meanwhile, a second press), the
// colour arrows wrapping and reversed right to left, and the emoji field with a fake palette.
#include "PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakeProfileStore.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloPanelUI/Overlays/CharacterPalette.h"
#include "TavloPanelUI/Organization/PinboardEditorModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using testing::namedBoard;

// Counts the requests to open the palette and shows nothing, so the emoji test can tell a request
// made at once from one made a loop turn later.
class RecordingPalette final : public CharacterPalette {
public:
    void orderFront() override { ++openings; }
    int openings = 0;
};

// Work and Home start out in both the organization store and the organization model. Work is also
// bound to a shortcut in the profiles model. Saves are asynchronous: a test calls save, then runs
// `main` until idle before it looks at the outcome, and anything checked before that sees the save
// still under way.
class PinboardEditorModelTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        Pinboard work = namedBoard(1, "Work");
        // Takes red, so the colour offered to a new pinboard must be the next one, orange.
        work.colorToken = "red";
        boards = {work, namedBoard(2, "Home")};
        for (const Pinboard& board : boards)
            run(store->savePinboard(board));
        // The aliasing constructor with an empty owner gives a shared_ptr that points at the
        // fixture's `time` but never deletes it. `time` therefore has to outlive the model.
        app->organization =
            OrganizationModel::make(store, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), boards, {}, main);
        // The store also holds a binding the model has not loaded: any binding call reloads it.
        run(profileStore->saveHotkeyBindings(HotkeyAction::openPinboard(boards[1].id), KeyCombo{41, KeyCombo::Modifiers(0x100 | 0x800)}));
        // The store now holds two bindings, and the model is given just this one below. That
        // difference is what reloadedBindings() looks for.
        run(profileStore->saveHotkeyBindings(HotkeyAction::openPinboard(boards[0].id), bound));
        app->profiles->store = profileStore;
        app->profiles->hotkeyBindings.set({{HotkeyAction::openPinboard(boards[0].id), bound}});
    }

    // Runs a task to its end on the test's loop and drops its result, so one helper serves tasks
    // of every result type.
    template <typename T> void run(Task<T> task)
    {
        // The task goes in as a parameter, not as a capture: a coroutine keeps its parameters in
        // its own frame, while captures would live in the temporary lambda, which is gone before
        // the loop resumes the coroutine.
        spawnDetached(main, [](Task<T> inner) -> Task<void> { co_await std::move(inner); }(std::move(task)));
        main.runUntilIdle();
    }

    // Puts the card on screen in the shared state and makes its editor. A save that succeeds
    // resets `state->pinboardEditor` to nullopt, and one that fails leaves it set, which is how
    // the tests tell the two apart.
    std::shared_ptr<PinboardEditorModel> open(OrganizationUIState::PinboardEditing editing)
    {
        // Must come before the line below, which moves `editing` away.
        state->pinboardEditor.set(editing);
        return PinboardEditorModel::make({.app = app, .state = state, .main = main, .palette = palette}, std::move(editing));
    }

    // The draft is replaced as a whole: copied out, changed, and set again, as a change to the
    // copy alone would not reach the editor.
    void edit(const std::shared_ptr<PinboardEditorModel>& editor, const std::function<void(PinboardDraft&)>& change)
    {
        PinboardDraft next = editor->draft.get();
        change(next);
        editor->draft.set(next);
    }

    // True once the profiles model has picked up Home's binding, which SetUp saved in the store
    // alone. A false result therefore means that no binding call was made.
    bool reloadedBindings() const { return app->profiles->hotkeyBindings.get().contains(HotkeyAction::openPinboard(boards[1].id)); }

    // Looks in the organization model, not in the store, and gives nullopt when no pinboard has
    // that name.
    std::optional<Pinboard> stored(const std::string& name) const
    {
        // A named copy keeps the iterator valid until the pinboard is copied out of it.
        const std::vector<Pinboard> all = app->organization->pinboards.get();
        const auto found = std::ranges::find(all, name, &Pinboard::name);
        return found != all.end() ? std::optional(*found) : std::nullopt;
    }

    const Locale english{"en_US"};
    // `bound`, `other` and Home's combination share their modifiers but differ in the first number
    // (35, 40 and 41), so a mix-up between them fails a comparison.
    const KeyCombo bound{35, KeyCombo::Modifiers(0x100 | 0x800)};
    const KeyCombo other{40, KeyCombo::Modifiers(0x100 | 0x800)};
    std::vector<Pinboard> boards;
    std::shared_ptr<testing::FakeOrganizationStore> store = std::make_shared<testing::FakeOrganizationStore>();
    std::shared_ptr<testing::FakeProfileStore> profileStore = std::make_shared<testing::FakeProfileStore>();
    std::shared_ptr<RecordingPalette> palette = std::make_shared<RecordingPalette>();
    std::shared_ptr<OrganizationUIState> state = std::make_shared<OrganizationUIState>();
};

TEST_F(PinboardEditorModelTest, CreatingStoresThePinboardOnceThenBindsItsShortcut)
{
    // The clips to pin come in with the request and must end up as the members of the new
    // pinboard.
    const std::vector<ClipID> clips{ClipID(testing::numberedUUID(50))};
    auto editor = open(OrganizationUIState::NewPinboard{clips});
    EXPECT_EQ(editor->draft.get().color, TavloPinboardColor::orange) << "red is taken";
    EXPECT_FALSE(editor->recorderAction()) << "a pinboard not made yet has no own binding";
    // The spaces around the name check trimming: "  Projects " has to be stored as "Projects".
    edit(editor, [&](PinboardDraft& draft) {
        draft.name = "  Projects ";
        draft.shortcut = other;
    });
    editor->save(english);
    // The second press comes before the loop has run, while the first save is still pending, and
    // must not create a second pinboard.
    editor->save(english);
    EXPECT_FALSE(editor->canSave()) << "saving";
    main.runUntilIdle();

    // The call is matched together with the pinboard's name, so the pinboards saved in SetUp do
    // not count towards the one expected.
    const std::vector<std::string> calls = store->calls();
    EXPECT_EQ(std::ranges::count_if(calls, [](const std::string& call) { return call == "savePinboard Projects"; }), 1)
        << ::testing::PrintToString(calls);
    std::vector<Pinboard> created;
    // The test cannot know the new pinboard's id beforehand, so it picks it out by a sort order
    // above 2. The ASSERT after it keeps created[0] from being read when nothing was made.
    std::ranges::copy_if(app->organization->pinboards.get(), std::back_inserter(created),
                         [&](const Pinboard& board) { return board.sortOrder > 2; });
    ASSERT_EQ(created.size(), 1U);
    EXPECT_EQ(created[0].name, "Projects");
    EXPECT_EQ(created[0].colorToken, "orange");
    EXPECT_EQ(store->members(created[0].id), clips);
    // The binding is keyed by the id of the created pinboard, so it can be made only after the
    // creation has given one.
    EXPECT_EQ(app->profiles->hotkeyBindings.get().at(HotkeyAction::openPinboard(created[0].id)), other);
    EXPECT_EQ(state->pinboardEditor.get(), std::nullopt);
    EXPECT_FALSE(editor->isSaving.get());
}

TEST_F(PinboardEditorModelTest, CreatingWithoutAShortcutBindsNothingAndABlankNameIsUntitled)
{
    auto editor = open(OrganizationUIState::NewPinboard{});
    edit(editor, [](PinboardDraft& draft) { draft.name = "   "; });
    // A new pinboard can be saved with a blank name, which becomes "Untitled Pinboard". The editor
    // on a missing pinboard in a later test refuses an empty name.
    ASSERT_TRUE(editor->canSave());
    editor->save(english);
    main.runUntilIdle();
    EXPECT_TRUE(stored("Untitled Pinboard"));
    EXPECT_FALSE(reloadedBindings()) << "a binding call was made";
}

TEST_F(PinboardEditorModelTest, AFailedCreationKeepsTheCardOpenAndBindsNothing)
{
    // Set after SetUp, whose own saves had to succeed.
    store->failOperation("savePinboard");
    auto editor = open(OrganizationUIState::NewPinboard{});
    // With a shortcut in the draft, an editor that ignored the failure would go on to bind it, and
    // reloadedBindings() would turn true.
    edit(editor, [&](PinboardDraft& draft) { draft.shortcut = other; });
    editor->save(english);
    main.runUntilIdle();
    EXPECT_TRUE(state->pinboardEditor.get().has_value());
    // The saving state has to end after a failure too, so that the user can press Save again.
    EXPECT_TRUE(editor->canSave());
    EXPECT_FALSE(reloadedBindings());
}

TEST_F(PinboardEditorModelTest, SavingAnEditBindsOnlyAChangedShortcut)
{
    // `binding` is what Work must be bound to afterwards, nullopt for nothing. `calls` says
    // whether the save had to make a binding call at all, which the final binding alone cannot
    // show for an untouched shortcut.
    struct Case {
        const char* what;
        std::function<void(PinboardDraft&)> change;
        std::optional<KeyCombo> binding; // afterwards
        bool calls;
    };
    const std::vector<Case> cases{
        {"shortcut untouched", [](PinboardDraft& draft) { draft.name = "Office"; }, bound, false},
        {"shortcut removed", [](PinboardDraft& draft) { draft.shortcut.reset(); }, std::nullopt, true},
        {"shortcut replaced", [&](PinboardDraft& draft) { draft.shortcut = other; }, other, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // The cases share one fixture, so both sides are put back. Setting the model to Work's
        // binding alone also drops Home's, which makes reloadedBindings() false again; the store
        // needs `bound` back because a later reload reads from there.
        app->profiles->hotkeyBindings.set({{HotkeyAction::openPinboard(boards[0].id), bound}});
        run(profileStore->saveHotkeyBindings(HotkeyAction::openPinboard(boards[0].id), bound));
        // Taken from the model and not from `boards`, because the first case renames Work to
        // "Office". The later cases leave the name alone, so the check after the loop also shows
        // that their saves kept it.
        auto editor = open(app->organization->pinboards.get()[0]);
        EXPECT_EQ(editor->draft.get().shortcut, bound);
        EXPECT_EQ(editor->recorderAction(), HotkeyAction::openPinboard(boards[0].id));
        edit(editor, testCase.change);
        editor->save(english);
        main.runUntilIdle();
        EXPECT_EQ(state->pinboardEditor.get(), std::nullopt);
        const auto bindings = app->profiles->hotkeyBindings.get();
        const auto found = bindings.find(HotkeyAction::openPinboard(boards[0].id));
        // A lookup that allows for a missing entry, since the removed shortcut must leave none.
        EXPECT_EQ(found != bindings.end() ? std::optional(found->second) : std::nullopt, testCase.binding);
        EXPECT_EQ(reloadedBindings(), testCase.calls);
    }
    EXPECT_TRUE(stored("Office"));
}

TEST_F(PinboardEditorModelTest, ARefusedUpdateOrAGonePinboardKeepsTheCardAndTheBinding)
{
    auto refused = open(boards[0]);
    edit(refused, [&](PinboardDraft& draft) { draft.shortcut = other; });
    // The editor is already open with a changed shortcut, so the refusal hits the save itself. The
    // old binding must survive, as binding comes after a successful update.
    store->failOperation("savePinboard");
    refused->save(english);
    main.runUntilIdle();
    EXPECT_TRUE(state->pinboardEditor.get().has_value());
    EXPECT_TRUE(refused->canSave());
    EXPECT_EQ(app->profiles->hotkeyBindings.get().at(HotkeyAction::openPinboard(boards[0].id)), bound);
    // From here on the store accepts saves again, so the failures below cannot be put down to it.
    store->recover("savePinboard");

    // Opened on a pinboard the organization no longer holds: empty, red, savable once named.
    Pinboard gone = namedBoard(9, "Gone");
    // The pinboard passed in has a name and a colour, yet the draft must equal an empty one: the
    // editor fills it from the organization's pinboard and not from the value it was opened with.
    gone.colorToken = "blue";
    auto editor = open(gone);
    EXPECT_EQ(editor->draft.get(), PinboardDraft{});
    EXPECT_FALSE(editor->canSave());
    edit(editor, [](PinboardDraft& draft) { draft.name = "Back"; });
    editor->save(english);
    main.runUntilIdle();
    // Saving an edit must not create the missing pinboard under the new name. The card stays open
    // and can be saved again.
    EXPECT_TRUE(state->pinboardEditor.get().has_value());
    EXPECT_FALSE(stored("Back"));
    EXPECT_TRUE(editor->canSave());

    // Deleted while the card was open.
    auto deleted = open(boards[1]);
    // The draft was filled while Home still existed. The deletion runs to its end here, so the
    // save below meets an id that is no longer there and must not bring Home back.
    run(app->organization->deletePinboard(boards[1].id));
    deleted->save(english);
    main.runUntilIdle();
    EXPECT_TRUE(state->pinboardEditor.get().has_value());
    EXPECT_FALSE(stored("Home"));
}

TEST_F(PinboardEditorModelTest, ColourArrowsWrapAndReverseRightToLeft)
{
    struct Case {
        TavloPinboardColor from;
        bool rightArrow;
        bool rightToLeft;
        TavloPinboardColor to;
    };
    // Left to right, the right arrow steps forward and the left one back, with red first and
    // graphite last. Right to left swaps them: the right arrow on red steps back and wraps to
    // graphite, the left one moves on to orange.
    const std::vector<Case> cases{
        {TavloPinboardColor::red, false, false, TavloPinboardColor::graphite},
        {TavloPinboardColor::graphite, true, false, TavloPinboardColor::red},
        {TavloPinboardColor::yellow, true, false, TavloPinboardColor::green},
        {TavloPinboardColor::red, true, true, TavloPinboardColor::graphite},
        {TavloPinboardColor::red, false, true, TavloPinboardColor::orange},
    };
    auto editor = open(OrganizationUIState::NewPinboard{});
    for (const Case& testCase : cases) {
        // Each case sets its own starting colour, so it does not depend on where the last step
        // ended.
        edit(editor, [&](PinboardDraft& draft) { draft.color = testCase.from; });
        editor->stepColor(testCase.rightArrow, testCase.rightToLeft);
        EXPECT_EQ(editor->draft.get().color, testCase.to)
            << rawValue(testCase.from) << (testCase.rightArrow ? " right" : " left") << (testCase.rightToLeft ? " rtl" : "");
    }
}

TEST_F(PinboardEditorModelTest, EmojiEntryOpensThePaletteNextTurnAndTakesOnlyAnEmoji)
{
    auto editor = open(OrganizationUIState::NewPinboard{});
    editor->beginEmojiEntry();
    EXPECT_TRUE(editor->showsEmojiField.get());
    EXPECT_EQ(palette->openings, 0) << "opened before the field could take the focus";
    main.runUntilIdle();
    EXPECT_EQ(palette->openings, 1);

    // Text without an emoji stays in the field, which remains open, and the draft gets no symbol.
    editor->editEmojiText("a");
    EXPECT_TRUE(editor->showsEmojiField.get());
    EXPECT_EQ(editor->emojiText.get(), "a");
    EXPECT_EQ(editor->draft.get().symbolName, std::nullopt);

    // The emoji is taken out of the mixed text: the symbol is the emoji without the "a", and the
    // field closes and empties for the next use.
    editor->editEmojiText("a\U0001F389");
    EXPECT_FALSE(editor->showsEmojiField.get());
    EXPECT_EQ(editor->emojiText.get(), "");
    EXPECT_EQ(editor->draft.get().symbolName, "\U0001F389");
}

} // namespace
} // namespace tavlo
