// The snippets model over the real snippet store of a temporary library and the real template
// engine, with a scripted paste service and keystroke synthesiser and the real panel and lock
// models: what a paste writes and sends, remembered answers, the lock, recent clips, edits, the
// editor's preview and the design-time model.
#include "DomainFakes/FakePasteService.h"
#include "PanelModelTesting.h"
#include "SystemFakes/FakeKeystrokeSynthesizer.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloArchive/ArchiveLibrary.h"
#include "TavloDomain/StorageError.h"
#include "TavloSnippets/TemplateEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavlo {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// SnippetPreview and not in the unnamed one below. A problem without an offset prints -1, which is
// no valid position.
void PrintTo(const SnippetPreview& preview, std::ostream* out)
{
    *out << "{inputs:";
    for (const TemplateInput& input : preview.inputs)
        *out << " " << input.name << "(" << (input.options ? input.options->size() : 0) << " options, default "
             << input.defaultValue.value_or("none") << ")";
    *out << "; text: " << preview.text.value_or("none");
    if (preview.problem)
        *out << "; problem " << static_cast<int>(preview.problem->problemCase) << " '" << preview.problem->text << "' at "
             << preview.problemOffset.value_or(-1);
    *out << "}";
}

namespace {

using testing::FakeKeystrokeSynthesizer;
using Problem = SnippetPreview::Problem;

const KeyCombo leftArrow{123, {}};

// Takes the bytes as they are, without checking or converting the encoding.
std::string textOf(const PasteboardRepresentation& representation)
{
    return {representation.data.begin(), representation.data.end()};
}

// Keeps the order of the representations, so a comparison also checks which comes first. Only the
// first item is read, and a payload without items throws.
std::vector<std::string> typesOf(const PasteRequest& request)
{
    std::vector<std::string> types;
    for (const PasteboardRepresentation& each : request.payload.items.at(0).representations)
        types.push_back(each.type);
    return types;
}

// Joins the model to a panel and a lock that share the fixture's preferences. The link from the
// panel back to the model, and the one from the panel to the lock, are left out here; tests that
// need them set them, so the state before the link can be tested too.
class SnippetsModelTest : public testing::PanelModelTest {
protected:
    SnippetsModelTest()
    {
        model->panel = panel;
        lock->preferences = preferences;
    }

    // The panel's cancelled tasks let it go only once they have run.
    ~SnippetsModelTest() override
    {
        model.reset();
        panel.reset();
        main.runUntilIdle();
    }

    // Writes straight to the store instead of through the model's save, so even a body with an
    // unknown placeholder gets in. The reload then brings the snippet into the model's list, where
    // the tests look it up.
    Snippet stored(std::string title, std::string body, std::optional<std::string> keyword = std::nullopt,
                   std::optional<std::vector<std::uint8_t>> richText = std::nullopt)
    {
        Snippet snippet = model->makeSnippet(std::move(title), std::move(body));
        snippet.abbreviation = std::move(keyword);
        snippet.richText = std::move(richText);
        run(library.snippets->saveSnippet(snippet));
        run(model->reload());
        return snippet;
    }

    // Reads the model's list, not the store. A missing id marks the test as failed but still
    // returns an empty snippet, so the caller runs on.
    Snippet snippetWith(const SnippetID& id) const
    {
        for (const Snippet& each : model->snippets.get())
            if (each.id == id)
                return each;
        ADD_FAILURE() << "no such snippet";
        return model->makeSnippet("", "");
    }

    // Asks the store, because a use has to be recorded there and not just in the model's list. A
    // missing snippet gives -1, which no expected count equals.
    std::int64_t useCountOf(const SnippetID& id)
    {
        for (const Snippet& each : run(library.snippets->snippets()))
            if (each.id == id)
                return each.useCount;
        return -1;
    }

    // All three steps matter: the preference turns the lock on, the flag closes it, and the panel
    // is what leads the snippets model to it. With the panel unlinked from the model, an engaged
    // lock does not stop a paste.
    void engageLock()
    {
        preferences->appLockEnabled.set(true);
        lock->isLocked.set(true);
        panel->appLock = lock;
    }

    // Members are initialised in the order they are declared, so the library, paste service and
    // keystrokes must stay above the model, which is built from them at the end.
    testing::ArchiveLibrary library;
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    std::shared_ptr<FakeKeystrokeSynthesizer> keystrokes = std::make_shared<FakeKeystrokeSynthesizer>();
    std::shared_ptr<PanelModel> panel = makeModel({});
    std::shared_ptr<AppLockModel> lock = std::make_shared<AppLockModel>(false, AuthenticationAvailability::passwordOnly, main, main);
    std::shared_ptr<SnippetsModel> model =
        SnippetsModel::make({library.snippets, std::make_shared<TemplateEngine>("UTC"), paste, keystrokes, time, clips}, preferences, {});
};

TEST_F(SnippetsModelTest, RichTextGoesAlongOnlyWhileTheTextIsTheBody)
{
    const std::vector<std::uint8_t> rtf{'{', '\\', 'r', 't', 'f', '1', '}'};
    // This body has no placeholder, so the pasted text equals it and the stored formatting still
    // matches.
    const Snippet plainBody = stored("Greeting", "Hello there", std::nullopt, rtf);
    const Snippet withInput = stored("Name", "Hello {input:Name}", std::nullopt, rtf);

    ASSERT_EQ(run(model->pasteSnippet(plainBody.id, {})), ActionResult::pasted(PasteOutcome::pasted()));
    EXPECT_EQ(typesOf(paste->requests().back()), (std::vector<std::string>{"public.rtf", "public.utf8-plain-text"}));
    EXPECT_EQ(paste->requests().back().payload.items.at(0).representations.at(0).data, rtf);

    // The filled-in text "Hello Ada" differs from the body "Hello {input:Name}". The stored RTF
    // knows nothing of the answer, so it has to stay behind.
    run(model->pasteSnippet(withInput.id, {{"Name", "Ada"}}));
    const PasteRequest request = paste->requests().back();
    EXPECT_EQ(typesOf(request), std::vector<std::string>{"public.utf8-plain-text"});
    EXPECT_EQ(textOf(request.payload.items.at(0).representations.at(0)), "Hello Ada");
    // The kind follows the snippet, which has formatting, even though only plain text is sent this
    // time.
    EXPECT_EQ(request.kind, ContentKind::richText);
    EXPECT_EQ(request.clip, std::nullopt);
    EXPECT_TRUE(request.restorePreviousClipboard);
    EXPECT_EQ(useCountOf(withInput.id), 1);
}

TEST_F(SnippetsModelTest, TheCaretMovesBackOverTheCharactersAfterTheCursorMark)
{
    struct Case {
        const char* name;
        std::string body;
        PasteOutcome outcome;
        std::size_t leftPresses;
    };
    const std::vector<Case> cases{
        {"six after the mark", "abcd{cursor}efğhij", PasteOutcome::pasted(), 6},
        {"mark at the end", "abcdefghij{cursor}", PasteOutcome::pasted(), 0},
        {"copied only", "abcd{cursor}efghij", PasteOutcome::copiedOnly(CopyOnlyReason::userPreference), 0},
        {"no mark", "abcdefghij", PasteOutcome::pasted(), 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Snippet snippet = stored(testCase.name, testCase.body);
        paste->setOutcome(testCase.outcome);
        // The synthesiser keeps its requests across the cases, so only those added after this
        // point belong to the current one.
        const std::size_t before = keystrokes->requests().size();
        run(model->pasteSnippet(snippet.id, {}));
        const std::vector<FakeKeystrokeSynthesizer::Request> sent = keystrokes->requests();
        EXPECT_EQ(sent.size() - before, testCase.leftPresses);
        EXPECT_TRUE(std::all_of(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end(),
                                [](const auto& each) { return each == FakeKeystrokeSynthesizer::Request{leftArrow}; }));
    }
}

TEST_F(SnippetsModelTest, AnswersAreRememberedNewestFirstFiveAtMost)
{
    const Snippet snippet = stored("Sign", "{input:Name}{input:Note}");
    // Six answers for a list of five: "a", the oldest, drops out and f, e, d, c, b remain.
    for (const char* answer : {"a", "b", "c", "d", "e", "f"})
        run(model->pasteSnippet(snippet.id, {{"Name", answer}, {"Note", ""}}));
    EXPECT_EQ(model->previousAnswers.get().at(snippet.id),
              (std::map<std::string, std::vector<std::string>>{{"Name", {"f", "e", "d", "c", "b"}}}))
        << "an empty answer is never remembered";
    // A repeated answer moves to the front and is not listed twice: f, e, d, c, b becomes c, f, e,
    // d, b.
    run(model->pasteSnippet(snippet.id, {{"Name", "c"}}));
    EXPECT_EQ(model->previousAnswers.get().at(snippet.id).at("Name"), (std::vector<std::string>{"c", "f", "e", "d", "b"}));

    paste->setFailure(std::make_exception_ptr(std::runtime_error("no target")));
    run(model->pasteSnippet(snippet.id, {{"Name", "g"}}));
    EXPECT_EQ(model->previousAnswers.get().at(snippet.id).at("Name").front(), "g") << "kept after a failed paste";

    // Turning the preference off stops new answers from being added but leaves the old ones: "h"
    // does not enter and "g" stays in front.
    preferences->rememberFillInAnswers.set(false);
    paste->setFailure(nullptr);
    run(model->pasteSnippet(snippet.id, {{"Name", "h"}}));
    EXPECT_EQ(model->previousAnswers.get().at(snippet.id).at("Name").front(), "g");
}

TEST_F(SnippetsModelTest, RefusalsSayWhyAndRememberOrRecordNothing)
{
    const Snippet snippet = stored("Sign", "Hi {input:Name}");
    // Gets into the store only because the helper skips the model's save; the fault then shows up
    // at the paste.
    const Snippet broken = stored("Broken", "Hi {nonsense}");
    const UserFacingIssue locked{UserFacingIssue::Code::authenticationFailed, "locked"};

    // The three refusals run in this order because the issue is kept on the model: it must still
    // be empty after the first, which reports its failure only in the result.
    const ActionResult unknown = run(model->pasteSnippet(SnippetID(UUID::random()), {}));
    EXPECT_EQ(unknown, ActionResult::failed(UserFacingIssue{UserFacingIssue::Code::clipUnavailable, std::nullopt}));
    EXPECT_EQ(model->issue.get(), std::nullopt) << "an unknown snippet leaves the issue alone";

    const ActionResult unparsable = run(model->pasteSnippet(broken.id, {{"Name", "x"}}));
    EXPECT_FALSE(unparsable.isDone());
    EXPECT_NE(model->issue.get(), std::nullopt);

    engageLock();
    EXPECT_EQ(run(model->pasteSnippet(snippet.id, {{"Name", "x"}})), ActionResult::failed(locked));
    EXPECT_EQ(model->issue.get(), locked);
    // Covers all three attempts. The answer "x" was given twice, and neither a body that can't be
    // parsed nor the lock lets it be remembered.
    EXPECT_TRUE(paste->requests().empty());
    EXPECT_TRUE(model->previousAnswers.get().empty());
    EXPECT_EQ(useCountOf(snippet.id), 0);
}

TEST_F(SnippetsModelTest, RecentClipsSkipSensitiveOnesAndCountFromOne)
{
    ClipSummary secret = testing::summary(1, "secret");
    secret.sensitivity = Sensitivity::sensitive;
    panel->setWarm({secret, testing::summary(2, "x"), testing::summary(3, "y")});
    // The secret clip comes first in the list but is passed over, so 1 is "x" and 2 is "y". 0 is
    // read as 1, and 3 lies past the end and gives empty text: "x|x|y|".
    const Snippet snippet = stored("Recent", "{clip:0}|{clip:1}|{clip:2}|{clip:3}");
    EXPECT_EQ(run(model->renderedText(snippet.id, {})), "x|x|y|");

    model->panel.reset();
    EXPECT_EQ(run(model->renderedText(snippet.id, {})), "|||") << "without a panel no recent clip is known";
    // The lock hangs on the panel, which the model no longer has, so the paste goes through
    // although the lock is engaged.
    engageLock();
    run(model->pasteSnippet(snippet.id, {}));
    EXPECT_EQ(paste->requests().back().target, std::nullopt) << "no lock check and no target without a panel";
}

TEST_F(SnippetsModelTest, APasteFromTheOpenPanelClosesItAndGoesToItsTarget)
{
    const Snippet snippet = stored("Plain", "text");
    panel->pasteTarget.set(AppIdentity{"org.gnome.TextEditor", "Text Editor"});
    panel->open(PanelOpenSource{PanelOpenSource::Hotkey{}});
    run(model->pasteSnippet(snippet.id, {}));
    EXPECT_EQ(paste->requests().back().target, panel->pasteTarget.get());
    // Comparing with a list of one also checks that the panel was hidden just once.
    EXPECT_EQ(shell->hidden, std::vector<PanelCloseReason>{PanelCloseReason::pasted});
}

// The position counts among the snippets on show, while the result is an index into the whole list
// with the moved snippet taken out. A filtered panel can therefore reorder the full list without
// knowing of the hidden entries.
TEST_F(SnippetsModelTest, ADroppedSnippetLandsBeforeTheVisibleSnippetAtTheDropOrAfterTheLast)
{
    const SnippetID a(testing::numberedUUID(1)), b(testing::numberedUUID(2)), c(testing::numberedUUID(3)), d(testing::numberedUUID(4));
    const std::vector<SnippetID> all{a, b, c, d};
    struct Case {
        SnippetID moving;
        std::int64_t position;
        std::vector<SnippetID> visible;
        std::int64_t expected;
    };
    for (const Case& testCase :
         {Case{d, 0, {b, d}, 1}, Case{a, 5, {b, d}, 3}, Case{a, 0, {a}, 0}, Case{a, 7, {a}, 0}, Case{c, -2, {b, d}, 1}}) {
        EXPECT_EQ(SnippetsModel::insertionIndex(testCase.moving, testCase.position, testCase.visible, all), testCase.expected);
    }
}

std::vector<std::string> titlesOf(const std::vector<Snippet>& snippets)
{
    std::vector<std::string> titles;
    for (const Snippet& snippet : snippets)
        titles.push_back(snippet.title);
    return titles;
}

TEST_F(SnippetsModelTest, ThePanelListsTheSnippetsAndADropReordersThemInTheStoreUnlessLocked)
{
    stored("Alpha", "a");
    stored("Beta", "b");
    stored("Gamma", "c");
    panel->setPanelScope(PanelScope::snippets());
    EXPECT_TRUE(panel->snippetResults.get().empty()) << "no snippets model linked";

    panel->snippetsModel = model;
    // The scope was set before the model was linked, so the list has to be queried again to fill.
    panel->requery();
    // A copy taken before any move: shown[2] stays Gamma below, wherever Gamma stands by then.
    const std::vector<Snippet> shown = panel->snippetResults.get();
    ASSERT_EQ(titlesOf(shown), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    run(panel->moveSnippet(shown[2].id, 0));
    EXPECT_EQ(titlesOf(panel->snippetResults.get()), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
    EXPECT_EQ(titlesOf(run(library.snippets->snippets())), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));

    engageLock();
    // Gamma is in front by now, so without the lock this move would take it to the end; an
    // unchanged order shows that the lock held.
    run(panel->moveSnippet(shown[2].id, 5));
    EXPECT_EQ(titlesOf(run(library.snippets->snippets())), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
}

// The editor saves and deletes through the model; a panel listing snippets shows the change at
// once, while a panel listing clips keeps its list.
TEST_F(SnippetsModelTest, ASavedOrDeletedSnippetShowsInTheListedSnippetsAtOnce)
{
    // The link in this direction lets the panel list the snippets; the one from the model to the
    // panel lets a save or delete refresh that list.
    panel->snippetsModel = model;
    model->panel = panel;
    panel->setPanelScope(PanelScope::snippets());
    ASSERT_TRUE(panel->snippetResults.get().empty());

    const Snippet greeting = model->makeSnippet("Greeting", "Hi there");
    ASSERT_TRUE(run(model->save(greeting)).isDone());
    EXPECT_EQ(titlesOf(panel->snippetResults.get()), std::vector<std::string>{"Greeting"});
    ASSERT_TRUE(run(model->delete_(greeting.id)).isDone());
    EXPECT_TRUE(panel->snippetResults.get().empty());

    panel->setPanelScope(PanelScope::history());
    ASSERT_TRUE(run(model->save(model->makeSnippet("Other", "text"))).isDone());
    EXPECT_TRUE(panel->snippetResults.get().empty()) << "History lists no snippets";
    EXPECT_EQ(panel->source(), PanelModel::ResultSource::warm);
}

// Formatting describes the body it was made with. If the body changes and the same formatting
// comes back with it, the formatting is out of date and is dropped; formatting that changed along
// with the body is kept.
TEST_F(SnippetsModelTest, SavingDropsFormattingOnlyWhenTheBodyChangedUnderIt)
{
    const std::vector<std::uint8_t> oldRTF{'o', 'l', 'd'};
    const std::vector<std::uint8_t> newRTF{'n', 'e', 'w'};
    const Snippet original = stored("Rich", "body", std::nullopt, oldRTF);
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::uint8_t> richText;
        bool keepsRichText;
    };
    // The cases build on each other, each starting from what the one before saved. The third saves
    // the same body and formatting as the second, so nothing has changed and the formatting stays.
    for (const Case& testCase :
         {Case{"body edited, formatting unchanged", "edited", oldRTF, false}, Case{"both changed", "edited again", newRTF, true},
          Case{"body unchanged", "edited again", newRTF, true}}) {
        SCOPED_TRACE(testCase.name);
        Snippet edited = snippetWith(original.id);
        edited.body = testCase.body;
        edited.richText = testCase.richText;
        ASSERT_TRUE(run(model->save(edited)).isDone());
        EXPECT_EQ(snippetWith(original.id).richText.has_value(), testCase.keepsRichText);
    }
    // A new snippet has no stored body to compare with, so its formatting can't count as out of
    // date.
    Snippet fresh = model->makeSnippet("Fresh", "new body");
    fresh.richText = newRTF;
    ASSERT_TRUE(run(model->save(fresh)).isDone());
    EXPECT_EQ(snippetWith(fresh.id).richText, newRTF) << "a new snippet keeps its formatting";
}

TEST_F(SnippetsModelTest, ARefusedSaveFailsWithoutReloading)
{
    stored("Signature", "Best", ";sig");
    Snippet clash = model->makeSnippet("Other", "text");
    // Differs from the stored keyword only in case, which is enough for a clash.
    clash.abbreviation = ";SIG";
    const std::vector<Snippet> before = model->snippets.get();
    EXPECT_FALSE(run(model->save(clash)).isDone());
    Snippet unparsable = model->makeSnippet("Bad", "{date:+x}");
    EXPECT_FALSE(run(model->save(unparsable)).isDone());
    // The model's list and the store are checked separately: the first shows that nothing changed
    // on screen, the second that neither refused snippet was written.
    EXPECT_EQ(model->snippets.get(), before);
    EXPECT_EQ(run(library.snippets->snippets()).size(), 1u) << "nothing was saved";
}

TEST_F(SnippetsModelTest, TheKeywordLookUpTrimsSpacesIgnoresCaseAndSkipsTheExcluded)
{
    const Snippet signature = stored("Signature", "Best", "sig");
    struct Case {
        const char* keyword;
        std::optional<SnippetID> excluded;
        bool finds;
    };
    // Spaces and tabs around the keyword are trimmed, but a line break is not, so "sig\n" finds
    // nothing. A blank keyword matches no snippet. Excluding the signature's own id lets a snippet
    // keep its keyword without clashing with itself.
    for (const Case& testCase : {Case{" SIG\t", std::nullopt, true}, Case{" SIG\t", signature.id, false}, Case{"   ", std::nullopt, false},
                                 Case{"sig\n", std::nullopt, false}}) {
        SCOPED_TRACE(testCase.keyword);
        EXPECT_EQ(model->snippetUsingKeyword(testCase.keyword, testCase.excluded).has_value(), testCase.finds);
    }
}

TEST_F(SnippetsModelTest, ASnippetFromAClipTakesItsTextAndFormattingButNeverASecret)
{
    ClipSummary titled = testing::summary(1, "hello");
    titled.title = "Greeting";
    clips->add(titled);
    // The content says "hi" while the summary was made with "hello", so the body below shows that
    // the text is taken from the content.
    clips->setContent(titled.id, {{"public.rtf", {'r'}}, {"public.utf8-plain-text", {'h', 'i'}}});
    ClipSummary secret = testing::summary(2, "pw");
    secret.sensitivity = Sensitivity::concealed;
    clips->add(secret);
    // The secret does have readable text, so getting no snippet from it is due to its sensitivity
    // and not to missing content.
    clips->setContent(secret.id, {{"public.utf8-plain-text", {'p', 'w'}}});

    const std::optional<Snippet> made = run(model->makeSnippetFromClip(titled.id));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title, "Greeting");
    EXPECT_EQ(made->body, "hi");
    EXPECT_EQ(made->richText, (std::vector<std::uint8_t>{'r'}));
    EXPECT_EQ(run(model->makeSnippetFromClip(secret.id)), std::nullopt);
    // This clip was not added to the store; an unknown clip gives no snippet either.
    EXPECT_EQ(run(model->makeSnippetFromClip(testing::clip(9))), std::nullopt);
}

TEST_F(SnippetsModelTest, APreviewShowsInputsTextOrTheProblemAndWhereItStarts)
{
    stored("Greeting", "Hello");
    const Snippet edited = stored("Edited", "old body");
    struct Case {
        const char* name;
        std::string body;
        std::optional<SnippetID> editing;
        SnippetsModel::Answers answers;
        SnippetPreview expected;
    };
    // The unclosed brace comes after "ab ", so its offset is 3. While Edited is being edited, a
    // reference to its own title counts as unknown; with no snippet being edited, the same body
    // finds the stored text. In the defaults case the empty answer for A falls back to "x", the
    // choice takes its first option "p", and C has neither answer nor default and stays empty:
    // "x|p|".
    const std::vector<Case> cases{
        {"unclosed", "ab {input:x", edited.id, {}, {{}, std::nullopt, Problem{Problem::Case::unclosedPlaceholder, {}}, 3}},
        {"self reference", "{snippet:Edited}", edited.id, {}, {{}, std::nullopt, Problem{Problem::Case::unknownSnippet, "Edited"}, 0}},
        {"stored reference", "{snippet:Edited}", std::nullopt, {}, {{}, "old body", std::nullopt, std::nullopt}},
        {"other snippet", "{snippet:Greeting}!", edited.id, {}, {{}, "Hello!", std::nullopt, std::nullopt}},
        {"defaults",
         "{input:A|x}|{choice:B|p|q}|{input:C}",
         edited.id,
         {{"A", ""}},
         {{{"A", std::nullopt, "x"}, {"B", std::vector<std::string>{"p", "q"}, "p"}, {"C", std::nullopt, std::nullopt}},
          "x|p|",
          std::nullopt,
          std::nullopt}},
        {"answer wins", "{input:A|x}", edited.id, {{"A", "given"}}, {{{"A", std::nullopt, "x"}}, "given", std::nullopt, std::nullopt}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(run(model->snippetPreview(testCase.body, testCase.answers, testCase.editing)), testCase.expected);
    }
    // Equality must cover both the case and the text, or the comparisons above could pass with the
    // wrong problem.
    EXPECT_NE((Problem{Problem::Case::unknownSnippet, "a"}), (Problem{Problem::Case::unknownSnippet, "b"}));
    EXPECT_NE((Problem{Problem::Case::unclosedPlaceholder, {}}), (Problem{Problem::Case::other, {}}));
}

// This model is built without a store, template engine or paste service, so saves and moves act on
// the list itself and the calls that would need a service give fixed, harmless answers.
TEST_F(SnippetsModelTest, ADesignTimeModelEditsItsListInMemory)
{
    const auto preview = SnippetsModel::preview({});
    const Snippet first = preview->makeSnippet("", "{input:x}");
    const Snippet second = preview->makeSnippet("", "two");
    const Snippet third = preview->makeSnippet("", "three");
    for (const Snippet& each : {first, second, third})
        ASSERT_TRUE(run(preview->save(each)).isDone());
    const auto ids = [&] {
        std::vector<SnippetID> list;
        for (const Snippet& each : preview->snippets.get())
            list.push_back(each.id);
        return list;
    };
    EXPECT_EQ(ids(), (std::vector<SnippetID>{first.id, second.id, third.id})) << "unknown ids are appended";
    // Positions outside the list are brought to its ends: -3 moves the snippet to the front and 99
    // to the back.
    run(preview->move(third.id, -3));
    EXPECT_EQ(ids().front(), third.id);
    run(preview->move(third.id, 99));
    EXPECT_EQ(ids().back(), third.id);
    // The body comes back as it was written, with no inputs found in it: placeholders are not read
    // here.
    EXPECT_EQ(run(preview->snippetPreview("{input:x}", {}, std::nullopt)), (SnippetPreview{{}, "{input:x}", std::nullopt, std::nullopt}));
    EXPECT_TRUE(preview->inputs(first.id).empty());
    // Reports success so that a view can be tried out, though there is nothing to paste into.
    EXPECT_EQ(run(preview->pasteSnippet(first.id, {})), ActionResult::done());
}

} // namespace
} // namespace tavlo
