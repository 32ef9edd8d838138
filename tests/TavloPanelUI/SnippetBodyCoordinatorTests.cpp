// The snippet body editor's bookkeeping over plain runs: the source and the pills kept in step
// through typing, pasting, deleting and outside changes; the insert menu; opening a pill's
// options by click or Ctrl+E; what redraws the pills; and the controller once the editor is gone.
#include "RunsTextEditor.h"

#include "TavloPanelUI/Lifts/PlaceholderAttachment.h"
#include "TavloPanelUI/Snippets/SnippetBodyCoordinator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavlo {
namespace {

using TokenKind = PlaceholderToken::Kind;
using testing::RunsTextEditor;

// Joins a coordinator to an in-memory editor. The fixture owns the source string, and the
// coordinator reads and writes it through the closures made by parent(), so a test can check the
// text in the editor and the source separately.
class SnippetBodyCoordinatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stands in for the real drawing of a pill and counts its calls, which lets tests tell a
        // redraw from a mere update.
        coordinator = std::make_shared<SnippetBodyCoordinator>(
            parent(), [this](const PlaceholderToken& token, const SnippetBodyCoordinator::Appearance& appearance) {
                ++renderedPills;
                // Dark pills one point wider, to tell which scheme a pill was drawn for.
                return ui::TextObject{.size = {appearance.colorScheme == ui::ColorScheme::dark ? 61.0 : 60.0, 20},
                                      .tooltip = token.templateText()};
            });
        coordinator->attach(editor);
        // Typing, clicks and keys in the editor reach the coordinator through this delegate;
        // without it the source would not follow the editor.
        editor.setDelegate(coordinator->delegate());
        controller.connect(coordinator);
    }

    SnippetBodyCoordinator::Parent parent()
    {
        // The closures hold the fixture's address and read source when called, so they see its
        // current value and not the one it had when parent() ran.
        return {.source = [this] { return source; },
                .setSource = [this](std::string text) { source = std::move(text), ++writes; },
                .insertMenu = {{"Date", {TokenKind::date, std::nullopt}},
                               {"Clipboard", {TokenKind::clipboard, std::nullopt}},
                               {"Input\u2026", {TokenKind::input, std::nullopt}}},
                .onEditPlaceholder = [this](std::optional<std::size_t> location,
                                            const PlaceholderToken& token) { edits.emplace_back(location, token); }};
    }

    void update(SnippetBodyCoordinator::Appearance appearance = {}, SnippetBodyCoordinator::Look look = {}, bool isRightToLeft = false)
    {
        // Passes a newly built parent each time, with the default appearance and look unless a
        // test names others. A plain update() therefore also goes back to those defaults.
        coordinator->update(parent(), appearance, look, isRightToLeft);
    }

    void show(std::string body)
    {
        // Changes the source behind the editor's back, so update() has to notice the difference
        // and rebuild the text.
        source = std::move(body);
        update();
    }

    std::size_t pills() const
    {
        // Counts only objects that carry a PlaceholderAttachment, so a foreign object left in the
        // text would not pass for a pill.
        return static_cast<std::size_t>(std::ranges::count_if(editor.allRuns(), [](const ui::TextViewRun& run) {
            const auto* object = std::get_if<ui::TextObject>(&run);
            return object && dynamic_cast<const PlaceholderAttachment*>(object->payload.get());
        }));
    }

    static ui::KeyPress press(std::string character, ui::EventModifiers modifiers)
    {
        return {.key = ui::KeyPress::Key::character, .character = std::move(character), .modifiers = modifiers};
    }

    // Declared before the coordinator attached to it, so it is destroyed after it.
    RunsTextEditor editor;
    std::shared_ptr<SnippetBodyCoordinator> coordinator;
    SnippetEditorController controller;
    std::string source;
    int writes = 0;
    int renderedPills = 0;
    // The requests to open a pill's options. The location is empty for a placeholder that is not
    // in the text yet.
    std::vector<std::pair<std::optional<std::size_t>, PlaceholderToken>> edits;
};

TEST_F(SnippetBodyCoordinatorTest, TheSourceShowsAsTextWithOnePillPerPlaceholder)
{
    show("");
    EXPECT_EQ(editor.length(), 0u);
    show("Hi {date}");
    // Three characters and one pill: a pill takes one position however long its placeholder is in
    // the source.
    EXPECT_EQ(editor.length(), 4u);
    EXPECT_EQ(pills(), 1u);
    EXPECT_EQ(coordinator->sourceText(), "Hi {date}");
    const ui::TextObject pill = std::get<ui::TextObject>(editor.allRuns().back());
    EXPECT_EQ(pill.baselineOffset, 4.5);
    EXPECT_EQ(pill.tooltip, "Date placeholder");
    EXPECT_EQ(SnippetBodyCoordinator::renderedLength("a\U0001F600{clip:2}"), 4u) << "an astral character takes two units, a pill one";
}

TEST_F(SnippetBodyCoordinatorTest, TypingABraceOpensTheInsertMenuBelowTheCaret)
{
    show("Hi ");
    // Selections are a location and a length, so this is a caret after the third character.
    editor.select({3, 0});
    editor.type("{");
    ASSERT_EQ(editor.menus.size(), 1u);
    EXPECT_EQ(coordinator->sourceText(), "Hi ") << "the brace is not inserted";
    // The x coordinate moves by 7 for each of the three characters in front of the caret.
    EXPECT_EQ(editor.menus[0].point, (ui::Point{12 + 7.0 * 3, 29}));
    EXPECT_EQ(editor.menus[0].titles.front(), "Date");

    // An entry without options to ask for goes in at once, as the pill at position 3, and the
    // caret lands behind it at 4.
    editor.menus[0].picked(0);
    EXPECT_EQ(source, "Hi {date}");
    EXPECT_EQ(editor.selection(), (ui::TextViewRange{4, 0}));

    editor.type("{");
    editor.menus[1].picked(2);
    EXPECT_EQ(source, "Hi {date}") << "Input… asks for options first";
    ASSERT_EQ(edits.size(), 1u);
    // No location is passed, as the pill does not exist until its options are confirmed.
    EXPECT_EQ(edits[0], (std::pair{std::optional<std::size_t>(), PlaceholderToken{TokenKind::input, std::nullopt}}));
    editor.menus[1].picked(7);
    EXPECT_EQ(edits.size(), 1u) << "an entry outside the menu does nothing";
}

TEST_F(SnippetBodyCoordinatorTest, PastedPlaceholderTextBecomesAPillAndABracePastedAloneOpensTheMenu)
{
    show("ab");
    editor.select({1, 0});
    // A whole placeholder arriving in one piece is parsed, unlike the lone brace that opens the
    // menu. The pill takes position 1 between a and b, so the caret ends at 2.
    editor.type("{clip:2}");
    EXPECT_EQ(source, "a{clip:2}b");
    EXPECT_EQ(pills(), 1u);
    EXPECT_EQ(editor.length(), 3u);
    EXPECT_EQ(editor.selection(), (ui::TextViewRange{2, 0})) << "the caret stays in front of the text that followed it";

    // Completing a placeholder by typing its closing brace makes the pill too.
    show("{time");
    editor.select({5, 0});
    editor.type("}");
    EXPECT_EQ(pills(), 1u);
    EXPECT_EQ(source, "{time}");
}

TEST_F(SnippetBodyCoordinatorTest, DeletingAndTypingOverPillsEditsTheSourceWithoutARebuild)
{
    show("a{date}b{time}c");
    const int rebuilds = editor.setRunsCount;
    // The positions are a 0, date 1, b 2, time 3 and c 4. The caret at 2 is just behind the date
    // pill, so one backspace removes the whole placeholder.
    editor.select({2, 0});
    editor.backspace();
    EXPECT_EQ(source, "ab{time}c");
    // Now a is 0, b is 1 and the time pill is 2, so the selection covers all three and leaves only
    // c.
    editor.select({0, 3});
    editor.type("x");
    EXPECT_EQ(source, "xc");
    // These edits are already in the editor, so the coordinator writes the source without setting
    // the runs again.
    EXPECT_EQ(editor.setRunsCount, rebuilds);
}

TEST_F(SnippetBodyCoordinatorTest, ClicksAndCtrlEOpenTheOptionsOfPillsThatHaveThem)
{
    // One position each: clipboard 0, cursor 1, date 2 and x 3. Only the date pill has options to
    // open.
    show("{clipboard}{cursor}{date}x");
    editor.delegate.clickedObject(0);
    editor.delegate.clickedObject(1);
    editor.delegate.clickedObject(3);
    editor.delegate.clickedObject(9);
    EXPECT_TRUE(edits.empty()) << "clipboard and cursor pills, plain characters and positions outside the text";
    editor.delegate.clickedObject(2);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, 2u);

    const ui::KeyPress ctrlE = press("e", ui::EventModifiers::ctrl);
    editor.select({1, 0});
    // The key is consumed even with nothing to edit, so it does not go on to another handler while
    // the body has the focus.
    EXPECT_TRUE(editor.delegate.keyEquivalent(ctrlE)) << "after the clipboard pill: consumed, nothing to edit";
    editor.select({0, 0});
    EXPECT_TRUE(editor.delegate.keyEquivalent(ctrlE)) << "at the start: consumed";
    EXPECT_EQ(edits.size(), 1u);
    // With a bare caret the pill in front of it is meant, here the one at 2; with a selection, as
    // in the next step, it is the selected pill itself.
    editor.select({3, 0});
    EXPECT_TRUE(editor.delegate.keyEquivalent(ctrlE));
    editor.select({2, 1});
    EXPECT_TRUE(editor.delegate.keyEquivalent(ctrlE));
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[1].first, 2u);
    EXPECT_EQ(edits[2].first, 2u);

    EXPECT_FALSE(editor.delegate.keyEquivalent(press("e", ui::EventModifiers::ctrl | ui::EventModifiers::shift)));
    editor.focused = false;
    EXPECT_FALSE(editor.delegate.keyEquivalent(ctrlE)) << "only while the body has the focus";
}

TEST_F(SnippetBodyCoordinatorTest, ObjectsFromElsewhereBecomePillsOrAreDropped)
{
    show("a");
    editor.select({1, 0});
    const std::string time = "{time}";
    // The object is not a PlaceholderAttachment, but its file name marks it as a placeholder and
    // its bytes hold the template text, so it is turned into a pill and written to the source.
    editor.bringIn({.payload = std::make_shared<ForeignAttachment>("placeholder.tavloplaceholder",
                                                                   std::vector<std::uint8_t>(time.begin(), time.end()))});
    EXPECT_EQ(source, "a{time}");
    EXPECT_EQ(pills(), 1u);
    EXPECT_EQ(editor.length(), 2u);

    editor.bringIn({.payload = nullptr, .size = {10, 10}});
    // The name matches but the bytes are not valid UTF-8, so there is no placeholder to rebuild.
    editor.bringIn({.payload = std::make_shared<ForeignAttachment>("x.tavloplaceholder", std::vector<std::uint8_t>{0xFF, 0xFE})});
    EXPECT_EQ(source, "a{time}");
    EXPECT_EQ(editor.length(), 2u) << "an image and unreadable placeholder bytes leave nothing behind";

    // U+FFFC is the character that stands for an embedded object in text. Typed by itself it has
    // no object behind it, so it is dropped while the b beside it is kept.
    editor.type("\uFFFCb");
    EXPECT_EQ(source, "a{time}b") << "a typed object character never reaches the source";
}

TEST_F(SnippetBodyCoordinatorTest, PillsRedrawForANewSchemeOrScaleButNotForAnotherAccent)
{
    show("{date}{time}");
    const int drawn = renderedPills;
    const ui::TextViewStyle reddish{.color = {1, 0, 0}};
    // The body style is taken over as the typing style, with no pill drawn again.
    update({}, {.body = reddish});
    EXPECT_EQ(renderedPills, drawn) << "the look alone redraws nothing";
    EXPECT_EQ(editor.typingStyle, reddish);
    const int builds = editor.setRunsCount;
    editor.select({1, 0});
    update({.colorScheme = ui::ColorScheme::dark});
    // Both pills are drawn once more. Because they are swapped in place, the caret checked below
    // stays where it was.
    EXPECT_EQ(renderedPills, drawn + 2);
    EXPECT_EQ(editor.setRunsCount, builds) << "a new scheme redraws the pills in place";
    EXPECT_EQ(editor.selection(), (ui::TextViewRange{1, 0}));
    EXPECT_EQ(coordinator->sourceText(), "{date}{time}");
    for (const ui::TextViewRun& run : editor.allRuns())
        EXPECT_EQ(std::get<ui::TextObject>(run).size.width, 61) << "every pill drawn for the dark scheme";
    update({.colorScheme = ui::ColorScheme::dark, .scale = TavloTextScale::large});
    EXPECT_EQ(renderedPills, drawn + 4);
    EXPECT_EQ(editor.setRunsCount, builds + 1) << "a new text scale rebuilds";
    // Only the writing direction differs from the previous update, and it reaches the editor as
    // its alignment.
    update({.colorScheme = ui::ColorScheme::dark, .scale = TavloTextScale::large}, {}, true);
    EXPECT_TRUE(editor.rightAligned);
}

TEST_F(SnippetBodyCoordinatorTest, ANonCanonicalPlaceholderReachesTheSourceWithTheNextEdit)
{
    show("{ date }");
    EXPECT_EQ(pills(), 1u);
    const int rebuilds = editor.setRunsCount;
    // The editor's text serialises to "{date}" while the source still has the spaces. Comparing
    // those two would find a difference on every update and rebuild each time.
    update();
    EXPECT_EQ(editor.setRunsCount, rebuilds) << "the source shown is built once, though its serialised text differs until an edit";
    EXPECT_EQ(source, "{ date }");
    editor.select({1, 0});
    // An edit writes back the whole serialised text, so the spaces inside the braces vanish along
    // with it.
    editor.type("!");
    EXPECT_EQ(source, "{date}!");
}

TEST_F(SnippetBodyCoordinatorTest, TheControllerInsertsAndReplacesUntilTheEditorIsGone)
{
    show("ab");
    editor.select({1, 0});
    // Inserting from outside the body uses the selection the editor still has, and gives the focus
    // back to it.
    editor.focused = false;
    controller.insert({TokenKind::date, std::nullopt});
    EXPECT_EQ(source, "a{date}b");
    EXPECT_EQ(editor.selection(), (ui::TextViewRange{2, 0}));
    EXPECT_TRUE(editor.focused);

    controller.replace(1, {TokenKind::date, "HH:mm"});
    EXPECT_EQ(source, "a{date:HH:mm}b");
    // The text is a, the pill and b at positions 0 to 2, so 3 is past its end and the call is
    // ignored.
    controller.replace(3, {TokenKind::time, std::nullopt});
    EXPECT_EQ(source, "a{date:HH:mm}b") << "a position past the text";

    // The controller must not keep the coordinator alive or rely on it: once it is gone, insert
    // and commit do nothing.
    coordinator.reset();
    controller.insert({TokenKind::time, std::nullopt});
    controller.commit();
    EXPECT_EQ(source, "a{date:HH:mm}b");
}

} // namespace
} // namespace tavlo
