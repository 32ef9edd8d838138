// The snippet editor form's state over a real snippets model (template engine, scripted store) and
// the preview profiles model: keyword messages, the change test, what blocks saving, the debounced
// template check, the notes, cancel and discard, and saving with its rich text, its shortcut and
// its failures.
#include "PanelControllerTesting.h"

#include "DomainFakes/FakeOrganizationStore.h"
#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeProfileStore.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/ProfilesModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloDomain/HotkeyAction.h"
#include "TavloDomain/SnippetStore.h"
#include "TavloDomain/StorageError.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Snippets/SnippetEditorModel.h"
#include "TavloPanelUI/Snippets/SnippetOrganizeRow.h"
#include "TavloSettings/Preferences.h"
#include "TavloSnippets/TemplateEngine.h"
#include "TavloTransforms/RTFParser.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;

// Records every save as a new entry, even for an id it already has, so tests can count saves and
// look at each one. Searches ignore their text and return everything.
class ScriptedSnippetStore final : public SnippetStore {
public:
    Task<std::vector<Snippet>> snippets() override { co_return saved; }
    Task<std::vector<Snippet>> searchSnippets(std::string, std::int64_t) override { co_return saved; }
    Task<void> saveSnippet(Snippet snippet) override
    {
        // Throws before recording, so a failed save leaves no entry behind.
        if (fails)
            throw StorageError::corruptRecord("snippet");
        saved.push_back(std::move(snippet));
        co_return;
    }
    Task<void> deleteSnippet(SnippetID) override { co_return; }
    Task<void> recordSnippetUse(SnippetID) override { co_return; }
    Task<void> setSnippetOrder(SnippetID, std::int64_t) override { co_return; }

    std::vector<Snippet> saved;
    bool fails = false;
};

// The id follows from the number alone, so the same number always gives the same snippet id.
Snippet snippet(int number, std::string title, std::string body, std::optional<std::string> keyword = std::nullopt)
{
    return Snippet{.id = SnippetID(testing::numberedUUID(0x7000 + number)),
                   .title = std::move(title),
                   .body = std::move(body),
                   .abbreviation = std::move(keyword),
                   .useCount = 0,
                   .modifiedAt = Timestamp(0)};
}

class SnippetEditorModelTest : public testing::PanelControllerTest {
protected:
    void SetUp() override
    {
        // Built with an empty owner, this pointer shares no ownership of the fixture's time and
        // never deletes it; the time has to outlive the models that use it.
        const std::shared_ptr<const TimeSource> timeSource(std::shared_ptr<void>(), &time);
        // Two snippets whose keywords are taken, one stored with the prefix and one without, then
        // one with a closing brace in its title and one with no title. The last two matter for the
        // insert menu.
        others = {snippet(1, "Sign-off", "Best", "bye"), snippet(2, "Address", "Street", ";addr"), snippet(3, "Odd } title", "x"),
                  snippet(4, "", "untitled")};
        app->snippets = SnippetsModel::make(
            {store, std::make_shared<TemplateEngine>("UTC"), std::make_shared<testing::FakePasteService>(), nullptr, timeSource, nullptr},
            app->preferences, others, SnippetsModel::Links{.panel = app->panel});
    }

    std::shared_ptr<SnippetEditorModel> open(Snippet opened, bool isNew = false)
    {
        // A value in snippetEditor means the card is open. The model clears it to close, which is
        // how the tests see that a save or cancel went through.
        state->snippetEditor.set(opened);
        state->isNewSnippet.set(isNew);
        return SnippetEditorModel::make({.app = app, .state = state, .clock = clock, .main = main}, std::move(opened), isNew);
    }

    // What the card's task keyed by the body does: each change cancels the running check.
    void check(const std::shared_ptr<SnippetEditorModel>& editor)
    {
        // The earlier check has to be cancelled before its handle is replaced, or it could still
        // finish and publish a result for an older body.
        if (checkTask)
            checkTask->cancel();
        checkTask = spawn(main, SnippetEditorModel::checkTemplate(editor));
        // Runs the new check as far as it can get without the clock moving, which is either to its
        // result or to its pause.
        main.runUntilIdle();
    }

    std::shared_ptr<ScriptedSnippetStore> store = std::make_shared<ScriptedSnippetStore>();
    std::shared_ptr<OrganizationUIState> state = std::make_shared<OrganizationUIState>();
    std::vector<Snippet> others;
    std::optional<TaskHandle> checkTask;
    // Fixed, because the tests compare messages word for word.
    const Locale english{"en_US"};
};

TEST_F(SnippetEditorModelTest, KeywordMessagesNameTheProblemAndBlockSaving)
{
    // Title and body are filled in, so in this test the keyword is the only thing that can block
    // saving.
    const auto editor = open(snippet(9, "Mine", "Body", "mine"));
    // The snippet's own keyword is no conflict. Other keywords are compared without case and after
    // normalising, so BYE meets "bye" and ";;addr" meets the stored ";addr". The message shows the
    // keyword as typed, but with exactly one prefix.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"", std::nullopt},
        {"mine", std::nullopt},
        {"two words", "A keyword is one word of up to 32 characters."},
        {std::string(33, 'k'), "A keyword is one word of up to 32 characters."},
        {"BYE", ";BYE is used by Sign-off"},
        {";;addr", ";addr is used by Address"},
    };
    for (const auto& [keyword, message] : cases) {
        SCOPED_TRACE(keyword);
        editor->editDraft([&](SnippetDraft& draft) { draft.keyword = keyword; });
        EXPECT_EQ(editor->keywordMessage(english), message);
        EXPECT_EQ(editor->canSave(), !message);
    }
}

TEST_F(SnippetEditorModelTest, ChangesCountByWhatTheUserWouldLose)
{
    const auto fresh = open(snippet(9, "", ""), true);
    fresh->editDraft([](SnippetDraft& draft) { draft.keyword = "kw"; });
    EXPECT_FALSE(fresh->hasChanges()) << "a keyword alone";
    // A single space already counts, since the draft is compared as typed and not trimmed.
    fresh->editDraft([](SnippetDraft& draft) { draft.title = " "; });
    EXPECT_TRUE(fresh->hasChanges());

    const PinboardID work(testing::numberedUUID(0x51));
    Snippet stored = snippet(10, "Old", "Body", "old");
    stored.pinboards = {work, PinboardID(testing::numberedUUID(0x52))};
    const auto existing = open(stored);
    EXPECT_FALSE(existing->hasChanges());
    // Off and on again moves work behind the other pinboard: the same members, but in another
    // order.
    existing->editDraft([&](SnippetDraft& draft) { draft.togglePinboard(work), draft.togglePinboard(work); });
    EXPECT_TRUE(existing->hasChanges()) << "reordered pinboards";
    // The pinboards are put back first, so only the keyword can make the difference. It would
    // normalise to "old", yet the raw text is compared.
    existing->editDraft([&](SnippetDraft& draft) { draft.pinboards = stored.pinboards, draft.keyword = " ;;old "; });
    EXPECT_TRUE(existing->hasChanges()) << "the keyword as typed differs";
    existing->editDraft([](SnippetDraft& draft) { draft.keyword = "old"; });
    // The stored snippet has no rich text, so asking for it is a change in itself.
    existing->isRich.set(true);
    EXPECT_TRUE(existing->hasChanges());
    existing->isRich.set(false);

    const KeyCombo combo{.keyCode = 9, .modifiers = KeyCombo::Modifiers::command};
    existing->shortcut.set(combo);
    EXPECT_TRUE(existing->hasChanges()) << "a recorded shortcut";
    // The values are passed as arguments and not captured. A coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object, which is gone at the end of this
    // statement, before the loop runs the rest.
    spawnDetached(main, [](std::shared_ptr<ProfilesModel> profiles, KeyCombo bound, SnippetID id) -> Task<void> {
        co_await profiles->bindHotkey(bound, HotkeyAction::pasteSnippet(id));
    }(app->profiles, combo, stored.id));
    main.runUntilIdle();
    // The recorded shortcut is measured against the binding that exists now, not the one at the
    // time the editor opened.
    EXPECT_FALSE(existing->hasChanges()) << "the same combination as bound";
    // With a binding in place, an empty shortcut means it would be removed, so it counts as a
    // change too.
    existing->shortcut.set(std::nullopt);
    EXPECT_TRUE(existing->hasChanges()) << "a cleared binding";
}

TEST_F(SnippetEditorModelTest, TheFirstCheckRunsAtOnceAndLaterOnesAfterAPause)
{
    const auto editor = open(snippet(9, "Mine", "{date:+1x}"));
    // No time is advanced here: the first check has no pause, so a stored problem shows as soon as
    // the editor opens.
    check(editor);
    ASSERT_TRUE(editor->templateCheck.get());
    ASSERT_TRUE(editor->formatNote(english));
    EXPECT_EQ(editor->formatNote(english)->text, "“+1x” is not a date offset, e.g. +3d or -1w.");
    EXPECT_TRUE(editor->formatNote(english)->isProblem);
    EXPECT_FALSE(editor->canSave());

    // The body is still incomplete here and in the next step, as it is while someone types. Each
    // check replaces the one before it.
    editor->editDraft([](SnippetDraft& draft) { draft.body = "{input:Name} {date:+1"; });
    check(editor);
    editor->editDraft([](SnippetDraft& draft) { draft.body = "{input:Name} {date:+1d"; });
    check(editor);
    advance(Duration::milliseconds(200));
    editor->editDraft([](SnippetDraft& draft) { draft.body = "{input:Name} {date:+1d}"; });
    check(editor);
    // 400 ms have passed since the first of these edits, but only 200 since the last. The pause
    // starts again with every change, so nothing has run yet and the old problem is still shown.
    advance(Duration::milliseconds(200));
    EXPECT_TRUE(editor->formatNote(english)->isProblem) << "the previous result stays while typing";
    // 260 ms after the last edit the check has run, so the pause lies between 200 and 260 ms.
    advance(Duration::milliseconds(60));
    // Only the input placeholder asks for something; the date is filled in without the user, so
    // the count is 1.
    EXPECT_EQ(editor->formatNote(english), (SnippetEditorModel::FormatNote{"Asks for 1 field when used", false}));
    EXPECT_TRUE(editor->canSave());
}

TEST_F(SnippetEditorModelTest, CancelClosesThePopoverThenAsksOnceThenCloses)
{
    const auto editor = open(snippet(9, "", ""), true);
    editor->editDraft([](SnippetDraft& draft) { draft.title = "T"; });
    // Opens the options popover for a placeholder that is not in the body yet, hence no location.
    editor->editPlaceholder(std::nullopt, {TokenKind::input, std::nullopt});
    // Each cancel takes one step back. This one closes only the popover, the next asks because the
    // title would be lost, and the third takes the question as answered and closes.
    editor->cancel();
    EXPECT_FALSE(editor->editing.get());
    EXPECT_FALSE(editor->asksToDiscard.get());
    editor->cancel();
    EXPECT_EQ(editor->footerText(english),
              (SnippetEditorModel::FooterText{"Discard changes?", SnippetEditorModel::FooterText::Kind::question}));
    EXPECT_TRUE(state->snippetEditor.get());
    editor->cancel();
    EXPECT_FALSE(state->snippetEditor.get());
    EXPECT_FALSE(state->isNewSnippet.get());
    EXPECT_TRUE(store->saved.empty());

    const auto untouched = open(snippet(9, "", ""), true);
    // A keyword alone is not a change in a new snippet, so cancel skips the question.
    untouched->editDraft([](SnippetDraft& draft) { draft.keyword = "kw"; });
    untouched->cancel();
    EXPECT_FALSE(state->snippetEditor.get()) << "nothing to lose: closed at once";
}

TEST_F(SnippetEditorModelTest, TheInsertMenuOffersOnlySnippetsWhosePillReadsBack)
{
    // Of the four snippets only Address is offered. Sign-off is the one being edited, the third
    // has a brace in its title that a placeholder could not be read back with, and the fourth has
    // no title to name it by.
    const auto editor = open(others[0]);
    std::vector<std::string> titles;
    for (const auto& entry : editor->insertMenu(english))
        titles.push_back(entry.title);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Date", "Time", "Date and Time", "Clipboard", "Clip 1", "Clip 2", "Clip 3", "Cursor", "Input…",
                                        "Choice…", "Address"}));
}

TEST_F(SnippetEditorModelTest, OrganizeSummariesFollowTheListsOrderNotTheOrderOfChoosing)
{
    const Pinboard ideas = testing::namedBoard(1, "Ideas");
    const Pinboard work = testing::namedBoard(2, "Work");
    const Tag a{TagID(testing::numberedUUID(11)), "a", std::nullopt};
    const Tag b{TagID(testing::numberedUUID(12)), "b", std::nullopt};
    // An id missing from the list passed in, as after a pinboard is deleted while a draft still
    // refers to it.
    const PinboardID gone(testing::numberedUUID(3));
    struct Case {
        std::string name;
        std::vector<PinboardID> pinboards;
        std::vector<TagID> tags;
        std::string pinboardSummary;
        std::string tagSummary;
    };
    // In the second case the draft holds Work before Ideas and b before a, yet both summaries come
    // out in list order. An unknown id is skipped, and if nothing is left the summary says None.
    const std::vector<Case> cases = {
        {"none", {}, {}, "None", "None"},
        {"chosen Work then Ideas", {work.id, ideas.id}, {b.id, a.id}, "Ideas and Work", "#a #b"},
        {"an id no pinboard has is not listed", {gone, work.id}, {a.id}, "Work", "#a"},
        {"only an id no pinboard has", {gone}, {}, "None", "None"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SnippetDraft draft;
        draft.pinboards = test.pinboards;
        draft.tags = test.tags;
        EXPECT_EQ(SnippetOrganizeRow::pinboardSummary(draft, {ideas, work}, english), test.pinboardSummary);
        EXPECT_EQ(SnippetOrganizeRow::tagSummary(draft, {a, b}, english), test.tagSummary);
    }
}

TEST_F(SnippetEditorModelTest, ANewTagIsCreatedTrimmedRefusedWhenBlankOrSpacedAndAnExistingOneIsReusedOnce)
{
    const Tag work{TagID(testing::numberedUUID(21)), "Work", std::nullopt};
    // This store holds tags and hides the fixture's snippet store of the same name until the end
    // of the test.
    const auto store = std::make_shared<testing::FakeOrganizationStore>();
    // The tag is put in the store as well as in the model's starting list, so the two agree from
    // the beginning.
    syncWait(store->saveTag(work));
    app->organization = OrganizationModel::make(store, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time), {}, {work}, main);
    // One editor serves all the cases, so the draft's tags add up from one to the next and the
    // order of the cases matters.
    const auto editor = open(snippet(9, "Note", "text"));
    struct Case {
        std::string typed;
        bool hasTag;
        std::vector<std::string> draftTags; // names, after the commit
    };
    // Spaces and number signs are stripped from both ends, so "  #urgent# " creates urgent, while
    // a space inside the name refuses it. WORK finds the existing Work and adds it; typing it
    // again answers yes but adds no second copy.
    const std::vector<Case> cases = {
        {" \t ", false, {}},
        {"two words", false, {}},
        {"  #urgent# ", true, {"urgent"}},
        {"WORK", true, {"urgent", "Work"}},
        {"work", true, {"urgent", "Work"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        // Stays empty if the callback never runs, and an empty answer equals neither true nor
        // false, so a missing call fails the test.
        std::optional<bool> answer;
        editor->addNewTag(test.typed, [&](bool hasTag) { answer = hasTag; });
        main.runUntilIdle();
        EXPECT_EQ(answer, test.hasTag);
        std::vector<std::string> names;
        // Looks the ids up in the model in the draft's order, so a tag that is in the draft but
        // not in the model would be missing from the names.
        for (const TagID& id : editor->draft.get().tags)
            for (const Tag& tag : app->organization->tags.get())
                if (tag.id == id)
                    names.push_back(tag.name);
        EXPECT_EQ(names, test.draftTags);
    }
    EXPECT_EQ(app->organization->tags.get().size(), 2U) << "a name equal in another case creates no tag";
}

TEST_F(SnippetEditorModelTest, RichTextIsKeptForAnUnchangedBodyAndWrittenAfreshOtherwise)
{
    Snippet rich = snippet(9, "Rich", "Hi {date}");
    // The formatted text reads just "Hi" and does not match the body. Getting these exact bytes
    // back shows that they were kept and not written again.
    rich.richText = std::vector<std::uint8_t>{'{', '\\', 'r', 't', 'f', '1', ' ', 'H', 'i', '}'};
    const auto unchanged = open(rich);
    unchanged->save();
    main.runUntilIdle();
    ASSERT_EQ(store->saved.size(), 1u);
    EXPECT_EQ(store->saved[0].richText, rich.richText);
    EXPECT_FALSE(state->snippetEditor.get());

    const auto edited = open(rich);
    // A changed body no longer fits the old formatting, so new rich text is written from it. The
    // line break should give two blocks when it is parsed again.
    edited->editDraft([](SnippetDraft& draft) { draft.body = "Bye {date}\nSee you"; });
    EXPECT_EQ(edited->formatNote(english)->text, "Editing the text resets its formatting to the standard font.");
    edited->save();
    main.runUntilIdle();
    ASSERT_EQ(store->saved.size(), 2u);
    ASSERT_TRUE(store->saved[1].richText);
    // Refers into the store's list, so it must be used before the next save, which may move the
    // entries.
    const std::vector<std::uint8_t>& bytes = *store->saved[1].richText;
    const std::vector<RichBlock> blocks = RTFParser::blocks(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_EQ(blocks.size(), 2u);

    const auto plain = open(rich);
    // Turning rich text off drops the stored formatting even though the body is unchanged.
    plain->isRich.set(false);
    plain->save();
    main.runUntilIdle();
    EXPECT_FALSE(store->saved.back().richText);
}

TEST_F(SnippetEditorModelTest, FailuresKeepTheEditorOpenAndASecondSaveWhileOneRunsIsIgnored)
{
    const auto editor = open(snippet(9, "", ""), true);
    editor->editDraft([](SnippetDraft& draft) { draft.title = "T", draft.body = "B"; });
    store->fails = true;
    editor->save();
    // The first save is still running, as the loop has not been turned yet, so this one returns
    // without starting another.
    editor->save();
    main.runUntilIdle();
    EXPECT_TRUE(editor->saveFailed.get());
    // A failure must clear this flag too, or the later save in this test would be ignored.
    EXPECT_FALSE(editor->isSaving.get());
    EXPECT_EQ(editor->footerText(english).kind, SnippetEditorModel::FooterText::Kind::failure);
    EXPECT_TRUE(state->snippetEditor.get());

    auto profiles = std::make_shared<testing::FakeProfileStore>();
    // From here the snippet can be stored but its shortcut cannot, so the save fails in its second
    // half.
    profiles->failOperation("saveHotkeyBindings");
    app->profiles->store = profiles;
    store->fails = false;
    editor->shortcut.set(KeyCombo{.keyCode = 9, .modifiers = KeyCombo::Modifiers::command});
    editor->save();
    // Set inside save() itself, before the loop runs, so there is no moment in which a second
    // click could get through.
    EXPECT_TRUE(editor->isSaving.get());
    EXPECT_FALSE(editor->canSave());
    main.runUntilIdle();
    // The first attempt threw before recording anything, so the single entry comes from this save.
    // It stays stored when the shortcut fails: the two are not undone together, and the editor
    // stays open to try again.
    EXPECT_EQ(store->saved.size(), 1u) << "the snippet is stored";
    EXPECT_TRUE(editor->saveFailed.get()) << "the shortcut is not";
    EXPECT_TRUE(state->snippetEditor.get());
}

} // namespace
} // namespace tavlo
