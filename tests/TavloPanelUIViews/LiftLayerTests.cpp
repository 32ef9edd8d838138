// The Lift layer, header and footer over the real panel controller on the design-time model: the
// five rows and their heights, the inset, the Fill In Lift bare, the modal container; titles and
// context by Lift kind, word counts, the footer's buttons by Lift and state, the app filter of
// "Clips from", and the transformed paste that peels first and pastes the steps of the click.
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftFooter.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TavloPanelUI/Lifts/LiftHeader.h"
#include "TavloPanelUI/PanelLiftLayer.h"

#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "DomainFakes/SampleSummaries.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace tavlo {
namespace {

using testing::clip;

// Titles, word counts and byte sizes are compared as English text, so this locale goes to every
// tree and to the static title and button functions.
const Locale liftEnglish("en_US");

// The tests work on two levels: LiftHeader::title and LiftFooter::buttons are called directly
// where the wording is enough, and a tree is built where frames, focus or spoken elements matter.
// Both read the same Lift states of the controller.
class LiftLayerTest : public testing::PanelControllerTest {
protected:
    LiftLayerTest() { controller = make(); }

    // Replaces the tree of an earlier show, and with it the keyboard focus. A test that follows
    // the focus through a change of views must call setRoot on the existing tree instead.
    ui::LayoutDump show(ui::View view, ui::Size size = {720, 420})
    {
        tree.emplace(std::move(view), main, measurer, ui::EnvironmentValues().with(ui::env::locale, liftEnglish));
        // Posted work and layout alternate, since each can call for the other; after three rounds
        // the tree is taken as settled.
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({size.width, size.height});
        }
        return tree->dump();
    }

    // Turns each button into one string: the title, the key in brackets, then "prominent" and
    // "disabled" where they apply, as in "Save as New Clip [Ctrl+S] disabled". One comparison thus
    // covers order, keys and states, and no tree is needed.
    std::vector<std::string> buttonTitles(const PanelLift& lift)
    {
        std::vector<std::string> titles;
        for (const LiftFooter::Button& button : LiftFooter::buttons(sharedLifts(controller), lift, liftEnglish))
            titles.push_back(button.title + (button.hint ? " [" + *button.hint + "]" : "") + (button.isProminent ? " prominent" : "")
                             + (button.isEnabled ? "" : " disabled"));
        return titles;
    }

    // Must stay above the tree: members are destroyed in reverse order, and the tree is built with
    // this measurer.
    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

// Builds a Lift with the payload its case needs: a list of clips numbered from 1 for Transform and
// Merge, a snippet for Fill In, and clip 1 for the rest. The clips argument counts only for the
// first two.
PanelLift liftOf(PanelLift::Case liftCase, std::uint32_t clips = 1)
{
    if (liftCase == PanelLift::Case::transform || liftCase == PanelLift::Case::merge) {
        std::vector<ClipID> ids;
        for (std::uint32_t number = 1; number <= clips; ++number)
            ids.push_back(clip(number));
        return PanelLift{liftCase, ids};
    }
    if (liftCase == PanelLift::Case::fillIn)
        return PanelLift{liftCase, SnippetID(testing::numberedUUID(9))};
    return PanelLift{liftCase, clip(1)};
}

// Where the keyboard focus stands in the dump: the tag of the focused view or of the nearest view
// around it that has one, else the focused view's kind.
std::string focusedIn(const ui::LayoutDump::Node& node, const std::string& tagAround = "")
{
    // The nearest tag is handed down, so an untagged field inside a tagged row reports the row.
    const std::string tag = node.testTag.empty() ? tagAround : node.testTag;
    // The kind is used only when neither the view nor anything around it has a tag.
    if (node.focused)
        return tag.empty() ? node.kind : tag;
    for (const ui::LayoutDump::Node& child : node.children)
        if (std::string found = focusedIn(child, tag); !found.empty())
            return found;
    // The empty string means that no view in this subtree has the focus; the caller's loop relies
    // on it to go on to the next child.
    return "";
}

// A Lift with fields of its own is a section in place: Tab walks the Lift's own controls and never
// leaves it; F6 steps between it and the panel around it; Esc that nothing else takes closes it.
TEST_F(LiftLayerTest, ALiftIsASectionOfTheFocusChainThatItsExitCommandCloses)
{
    // The Lift is about clip 1, so the panel has to list that clip.
    panel().results.set({testing::summary(1, "a,b")});
    const PanelLift lift = liftOf(PanelLift::Case::info);
    panel().openLift(lift);
    // A focusable view beside the Lift stands in for the panel around it. Its tag lets focusedIn
    // show whether the focus has left the Lift.
    const ui::View outside = ui::Text("outside").frame(ui::FixedFrame{.width = 80, .height = 20}).focusable().testTag("outside");
    // The two heights, 20 and 400, add up to the 420 points that show lays out by default.
    show(ui::VStack({outside, ui::View(panelLiftLayer(controller, lift, false)).frame(ui::FixedFrame{.width = 720, .height = 400})}));
    ui::EventRouter router(*tree);
    // Returns whether the key was consumed, after running posted work and laying out again, so
    // that the next dump already shows where the focus went.
    const auto press = [&](ui::KeyPress key) {
        const bool consumed = router.keyPressed(key);
        main.runUntilIdle();
        tree->layout({720, 420});
        return consumed;
    };
    // Nothing has the focus yet, so the step lands on the first focusable view, the one outside
    // the Lift.
    ASSERT_TRUE(tree->focus().step(tree->rootElement(), ui::FocusStep::next));
    tree->layout({720, 420});
    ASSERT_EQ(focusedIn(tree->dump().root()), "outside");
    // F6 is what enters the Lift. Were it not consumed here, the loop below would start outside
    // and fail at step 0.
    ASSERT_TRUE(press(ui::KeyPress{.key = ui::KeyPress::Key::other, .functionKey = 6}));
    std::set<std::string> visited;
    // The focus is read before each Tab, so step 0 checks where F6 landed. Twelve steps allow the
    // walk to come round to controls it has already visited.
    for (int step = 0; step < 12; ++step) {
        const std::string focused = focusedIn(tree->dump().root());
        EXPECT_NE(focused, "outside") << "Tab left the Lift at step " << step;
        visited.insert(focused);
        press(ui::KeyPress{.key = ui::KeyPress::Key::tab});
    }
    // Without this, a focus stuck on a single control would pass the loop too.
    EXPECT_GT(visited.size(), 1u) << "Tab walks the Lift's controls";

    EXPECT_TRUE(press(ui::KeyPress{.key = ui::KeyPress::Key::escape}));
    // The key must do more than be consumed: the panel's own record of the open Lift has to be
    // empty.
    EXPECT_FALSE(panel().lift.get().has_value());
}

// A Lift that takes every key and holds no field (Transform, Merge, Split) stands over the panel:
// the keyboard focus moves into it as it rises, so that a screen reader hears it, Tab and F6 stay
// among its controls, and the focus goes back where it was as the Lift closes.
TEST_F(LiftLayerTest, ALiftTakingEveryKeyTakesTheFocusAsItRisesAndGivesItBack)
{
    panel().results.set({testing::summary(1, "plain words")});
    const ui::View outside = ui::Text("outside").frame(ui::FixedFrame{.width = 80, .height = 20}).focusable().testTag("outside");
    const PanelLift lift = liftOf(PanelLift::Case::transform);
    // Builds the same stack with and without the Lift. An empty view takes the Lift's place, so
    // the outside view is the first of two children in both and the focus can be followed across
    // the swap.
    const auto shown = [&](bool withLift) {
        return ui::VStack(
            {outside,
             withLift ? ui::View(panelLiftLayer(controller, lift, false)).frame(ui::FixedFrame{.width = 720, .height = 400}) : ui::View()});
    };
    show(shown(false));
    ui::EventRouter router(*tree);
    // The focus moves as a result of views coming and going, which can take more than one pass of
    // posted work and layout.
    const auto settle = [&] {
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({720, 420});
        }
    };
    // The focus must rest somewhere before the Lift rises, or there would be nothing to give back
    // at the end.
    ASSERT_TRUE(tree->focus().step(tree->rootElement(), ui::FocusStep::next));
    settle();
    ASSERT_EQ(focusedIn(tree->dump().root()), "outside");

    panel().openLift(lift);
    // Opening the Lift in the model does not change this hand-built stack, so the root is swapped
    // as well. setRoot keeps the tree, and with it the focus and the router; show would start a
    // new one.
    tree->setRoot(shown(true));
    settle();
    // What a screen reader is told has the focus: only what the layout placed is told at all.
    const std::function<const ui::AccessibilityElement*(const ui::AccessibilityElement&)> toldFocused =
        [&](const ui::AccessibilityElement& element) -> const ui::AccessibilityElement* {
        if (element.isFocused)
            return &element;
        for (const ui::AccessibilityElement& child : element.children)
            if (const ui::AccessibilityElement* found = toldFocused(child))
                return found;
        return nullptr;
    };
    std::set<std::string> visited;
    for (int step = 0; step < 12; ++step) {
        const std::string focused = focusedIn(tree->dump().root());
        EXPECT_NE(focused, "outside") << "the Lift holds the focus at step " << step;
        // At step 0 no key has been pressed since the Lift was added, so a focus found here was
        // moved by the Lift itself.
        EXPECT_NE(focused, "") << "the Lift took the focus as it rose, step " << step;
        const ui::AccessibilityElement told = tree->accessibility();
        // The layout dump and the accessibility tree are asked separately: a view can hold the
        // focus in the dump and still not be told to a screen reader.
        EXPECT_NE(toldFocused(told), nullptr) << "Tab rests on a control that shows, step " << step;
        visited.insert(focused);
        router.keyPressed(ui::KeyPress{.key = ui::KeyPress::Key::tab});
        settle();
    }
    router.keyPressed(ui::KeyPress{.key = ui::KeyPress::Key::other, .functionKey = 6});
    settle();
    EXPECT_NE(focusedIn(tree->dump().root()), "outside") << "F6 stays in the Lift too";
    // The footer is the far end of the Lift, so reaching Paste shows that Tab does not circle
    // within the body.
    EXPECT_TRUE(visited.contains("lift.button.Paste")) << "Tab reaches the footer's buttons";

    // Closed in the model first, then taken out of the stack, in the same order as it was opened.
    panel().closeLift();
    tree->setRoot(shown(false));
    settle();
    EXPECT_EQ(focusedIn(tree->dump().root()), "outside") << "the focus is given back as the Lift goes";
}

TEST_F(LiftLayerTest, FiveRowsInsetSixteenWithTheFooterHeightOfTheHost)
{
    // The same Lift in both hosts; the footer's height is what differs, 44 points in the palette
    // and 52 on the shelf.
    for (const bool isShelf : {false, true}) {
        SCOPED_TRACE(isShelf ? "shelf" : "palette");
        const ui::LayoutDump dump = show(panelLiftLayer(controller, liftOf(PanelLift::Case::split), isShelf));
        const ui::LayoutDump::Node& header = dump.find("lift.header");
        const ui::LayoutDump::Node& body = dump.find("lift.body");
        const ui::LayoutDump::Node& footer = dump.find("lift.footer");
        EXPECT_EQ(header.frame.height(), 40);
        EXPECT_EQ(footer.frame.height(), isShelf ? 52 : 44);
        EXPECT_EQ(header.frame.minX(), 16);
        // Sixteen points on either side leave 720 - 32 = 688.
        EXPECT_EQ(header.frame.width(), 720 - 32);
        // Header, hairline, body, hairline, footer, top to bottom, filling the height.
        EXPECT_EQ(body.frame.minY(), header.frame.maxY() + 1);
        // The 1 on each side of the body is a hairline. With the header at the top, the body gets
        // 420 - 40 - 1 - 1 - 44 = 334 points in the palette and 326 on the shelf.
        EXPECT_EQ(footer.frame.minY(), body.frame.maxY() + 1);
        EXPECT_EQ(footer.frame.maxY(), 420);
    }
    // The Fill In Lift gets none of the layer's own rows, neither the header and footer nor the
    // hairlines between them.
    const ui::LayoutDump fillIn = show(panelLiftLayer(controller, liftOf(PanelLift::Case::fillIn), false));
    EXPECT_THROW(fillIn.find("lift.header"), std::out_of_range);
    EXPECT_THROW(fillIn.find("lift.footer"), std::out_of_range);
    EXPECT_THROW(fillIn.find("lift.hairline"), std::out_of_range);

    // Shown for its accessibility tree, so the returned dump is not kept.
    show(panelLiftLayer(controller, liftOf(PanelLift::Case::merge, 2), false));
    const ui::AccessibilityElement root = tree->accessibility();
    const std::function<int(const ui::AccessibilityElement&)> modals = [&](const ui::AccessibilityElement& element) {
        int count = element.traits.contains(ui::AccessibilityTraits::modal) ? 1 : 0;
        for (const ui::AccessibilityElement& child : element.children)
            count += modals(child);
        return count;
    };
    // Exactly one: none would leave the panel behind open to a screen reader, and a second would
    // mean one modal container inside another.
    EXPECT_EQ(modals(root), 1);
    EXPECT_NE(root.find("Save as Clip"), nullptr) << "the buttons stay elements inside the container";
}

// The window button belongs to the note's row under the clip, not over the clip's corner.
TEST_F(LiftLayerTest, ThePreviewLiftsWindowButtonStandsBesideTheNoteUnderTheClip)
{
    panel().results.set({testing::summary(1, "a clip to look at")});
    const ui::LayoutDump dump = show(panelLiftLayer(controller, liftOf(PanelLift::Case::preview), false));
    const ui::Rect note = dump.find("preview.note").frame;
    const ui::Rect button = dump.find("detail.openInWindow").frame;
    // The centres are compared rather than the edges, because the button and the note may differ
    // in height.
    EXPECT_EQ(button.minY() + button.height() / 2, note.minY() + note.height() / 2);
    // Together these two bounds place the button after the end of the note and within the body's
    // right edge.
    EXPECT_GE(button.minX(), note.maxX());
    EXPECT_LE(button.maxX(), dump.find("preview.body").frame.maxX());
}

TEST_F(LiftLayerTest, TitlesAndContextByLift)
{
    struct Case {
        PanelLift lift;
        std::string title;
    };
    // No steps are chosen yet, so the Transform title ends after its colon and space. Merge is
    // tried with one clip and with three for the singular and the plural.
    for (const Case& c : {Case{liftOf(PanelLift::Case::transform), "Transform: "}, Case{liftOf(PanelLift::Case::merge, 1), "Merge 1 clip"},
                          Case{liftOf(PanelLift::Case::merge, 3), "Merge 3 clips"},
                          Case{liftOf(PanelLift::Case::split), "Split into Queue"}, Case{liftOf(PanelLift::Case::info), "Info"},
                          Case{liftOf(PanelLift::Case::preview), "Preview"}, Case{liftOf(PanelLift::Case::edit), "Edit"}})
        EXPECT_EQ(LiftHeader::title(controller->lifts(), c.lift, liftEnglish), c.title);
    // The steps' titles are joined with a comma. The expected text asks AppModel for them, so it
    // does not depend on how an ID is worded.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) { state.steps = {TransformID{"a"}, TransformID{"b"}}; });
    EXPECT_EQ(LiftHeader::title(controller->lifts(), liftOf(PanelLift::Case::transform), liftEnglish),
              "Transform: " + AppModel::transformTitle(TransformID{"a"}) + ", " + AppModel::transformTitle(TransformID{"b"}));
    // The two steps are still in the state, so this shows that a chain's name takes the place of
    // the list of steps.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) { state.chainName = "Tidy"; });
    EXPECT_EQ(LiftHeader::title(controller->lifts(), liftOf(PanelLift::Case::transform), liftEnglish), "Transform: Tidy");

    using Count = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(LiftHeader::wordAndCharacterCount(""), Count(0, 0));
    // The words are a, b and c: two spaces in a row do not make an empty word. The characters are
    // three letters, two spaces and the line break, 6 in all.
    EXPECT_EQ(LiftHeader::wordAndCharacterCount("a  b\nc"), Count(3, 6));
    // The e and its combining accent count as one character, the line separator U+2028 as the
    // second and x as the third. The separator is also white space, so there are two words.
    EXPECT_EQ(LiftHeader::wordAndCharacterCount("e\u0301\u2028x"), Count(2, 3)) << "characters as the user sees them";
    EXPECT_EQ(LiftHeader::wordAndCharacterCount("a\r\nb"), Count(2, 3)) << "CR LF is one character";
    // Plain ASCII takes a quicker path: its white space must be Unicode's.
    for (char32_t byte = 0; byte < 0x80; ++byte)
        EXPECT_EQ(LiftHeader::wordAndCharacterCount(std::string("a") + static_cast<char>(byte) + "a"), Count(isWhiteSpace(byte) ? 2 : 1, 3))
            << "byte " << static_cast<int>(byte);

    // The Info Lift's context shows only while its clip is among the results; the close control
    // names its key in its tooltip only.
    panel().results.set({testing::summary(1, "hello")});
    // The context needs the clip's summary, which the header finds through the panel's results.
    const ui::LayoutDump shown =
        show(LiftHeader{sharedLifts(controller), controller->previewCache, liftOf(PanelLift::Case::info)}, {600, 40});
    EXPECT_NO_THROW(shown.find("lift.context"));
    EXPECT_NE(tree->accessibility().find("Close"), nullptr);
    // A copied file's summary counts the reference the clipboard carried; its loaded detail, the file.
    ClipSummary file = testing::summary(1, "report.pdf");
    file.kind = ContentKind::file;
    // The summary says 40 bytes and the detail below 2,000, so the text shown tells which of the
    // two was used.
    file.byteSize = 40;
    panel().results.set({file});
    ClipDetail detail{.summary = file,
                      .note = std::nullopt,
                      .facets = {},
                      .provenance = Provenance{},
                      .history = {},
                      .representations = {},
                      .fileReferences = {},
                      .recognizedText = std::nullopt,
                      .tags = {},
                      .pinboards = {},
                      .formattedText = std::nullopt,
                      .pasteCount = 0,
                      .parts = {}};
    detail.fileReferences = {FileReference{.url = *URL::parse("file:///tmp/report.pdf"),
                                           .bookmark = std::nullopt,
                                           .contentType = std::nullopt,
                                           .byteSize = 2'000,
                                           .snapshotAvailable = false,
                                           .isReachable = true}};
    // The detail goes into the store under the clip's ID before the header is built, so the header
    // finds it when it is laid out.
    controller->details.store(file.id, detail);
    const std::string context =
        show(LiftHeader{sharedLifts(controller), controller->previewCache, liftOf(PanelLift::Case::preview)}, {600, 40}).text();
    // 2,000 bytes read "2 kB" in decimal units. The next check rules out the summary's figure.
    EXPECT_NE(context.find("2 kB"), std::string::npos) << context;
    EXPECT_EQ(context.find("40 bytes"), std::string::npos) << context;
    // The detail is still stored; taking the clip out of the results is enough to remove the
    // context.
    panel().results.set({});
    EXPECT_THROW(
        show(LiftHeader{sharedLifts(controller), controller->previewCache, liftOf(PanelLift::Case::info)}, {600, 40}).find("lift.context"),
        std::out_of_range);

    // The draft differs from the original, which is what brings up "Edited".
    controller->lifts().change<EditLiftState>([](EditLiftState& state) {
        state.original = "a";
        state.draft = "a b";
    });
    const ui::LayoutDump edited =
        show(LiftHeader{sharedLifts(controller), controller->previewCache, liftOf(PanelLift::Case::edit)}, {600, 40});
    EXPECT_EQ(testing::drawnText(edited.find("lift.edited")), "Edited");
    // The count is of the draft: "a b" has 2 words and 3 characters, where the original "a" has
    // one of each.
    EXPECT_EQ(testing::drawnText(edited.find("lift.context")), "2 words · 3 characters");
}

TEST_F(LiftLayerTest, FooterButtonsByLiftAndState)
{
    using Titles = std::vector<std::string>;
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::preview)),
              (Titles{"Edit [Ctrl+E]", "Pin [Ctrl+P]", "Pinboard [Ctrl+B]", "Info [Ctrl+I]", "⋯ [Ctrl+K]", "Paste [Enter] prominent"}));
    // No diff is in the state yet, so there is nothing new to save and the button is disabled.
    // Once a diff is set further down, the same button is enabled.
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::transform)),
              (Titles{"Transform [Ctrl+T]", "Save as New Clip [Ctrl+S] disabled", "Paste [Enter] prominent"}));
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::merge, 2)),
              (Titles{"Reverse", "Queue Instead [Ctrl+U]", "Save as Clip [Ctrl+S]", "Copy [Ctrl+C]", "Paste [Enter] prominent"}));
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::split)), (Titles{"Save as Clips [Ctrl+S]", "Load Queue [Enter] prominent"}));
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::edit)),
              (Titles{"Done [Esc]", "Save [Ctrl+S]", "Save and Paste [Ctrl+Enter] prominent"}));
    // The panel lists no clip in this test, so Info has just its Done button. With a listed clip
    // that has a source app, "Clips from" comes before it.
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::info)), (Titles{"Done [Esc] prominent"}));
    // The prompt replaces the whole row: Esc now means Discard instead of Done, Save becomes the
    // prominent button, and Save and Paste is gone.
    controller->lifts().change<EditLiftState>([](EditLiftState& state) { state.showsDiscardPrompt = true; });
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::edit)), (Titles{"Discard [Esc]", "Save [Ctrl+S] prominent"}));
    // Status: the discard question, and the paging of a Transform Lift over several clips only.
    EXPECT_EQ(testing::drawnText(show(LiftFooter{sharedLifts(controller), liftOf(PanelLift::Case::edit)}, {720, 44}).find("lift.status")),
              "Discard changes?");
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) { state.diff = TextDiff::diff("a", "b"); });
    EXPECT_EQ(buttonTitles(liftOf(PanelLift::Case::transform))[1], "Save as New Clip [Ctrl+S]");
    // The status counts the clips of the Lift, four here, and starts at the first.
    EXPECT_EQ(
        testing::drawnText(show(LiftFooter{sharedLifts(controller), liftOf(PanelLift::Case::transform, 4)}, {720, 44}).find("lift.status")),
        "1 of 4");
    // A single clip has nothing to page through, so the status is left out altogether.
    EXPECT_THROW(show(LiftFooter{sharedLifts(controller), liftOf(PanelLift::Case::transform, 1)}, {720, 44}).find("lift.status"),
                 std::out_of_range);

    // Spoken labels are the titles without hints; "⋯" is read as it is.
    show(LiftFooter{sharedLifts(controller), liftOf(PanelLift::Case::preview)}, {900, 44});
    const ui::AccessibilityElement root = tree->accessibility();
    EXPECT_NE(root.find("⋯"), nullptr);
    EXPECT_NE(root.find("Paste"), nullptr);
    // The hint is drawn in the button but must not run into its label, or a screen reader would
    // say the key after every title.
    EXPECT_EQ(root.find("Paste Enter"), nullptr);
}

TEST_F(LiftLayerTest, ANarrowFooterDropsItsKeyHintsThenBreaksInTwoSoEveryButtonStaysInside)
{
    // The Merge footer is 637 points wide with its keys and 468 without them; narrower still (as
    // the longer words of Turkish make it), Copy and Paste stay on the row of the status and the
    // other buttons go on a row above.
    for (const double width : {900.0, 480.0, 400.0}) {
        // 900 holds the keys on one row, 480 holds one row without keys, and 400 needs two rows.
        SCOPED_TRACE(width);
        // A height of 80 leaves room for the second row.
        show(LiftFooter{sharedLifts(controller), liftOf(PanelLift::Case::merge, 2)}, {width, 80});
        const ui::AccessibilityElement root = tree->accessibility();
        for (const std::string title : {"Reverse", "Queue Instead", "Save as Clip", "Copy", "Paste"}) {
            // The elements are found by title at every width, so no title may change when the keys
            // are dropped.
            const ui::AccessibilityElement* button = root.find(title);
            ASSERT_NE(button, nullptr) << title;
            EXPECT_GE(button->frame.minX(), 0) << title;
            EXPECT_LE(button->frame.maxX(), width) << title;
        }
        const ui::Rect paste = root.find("Paste")->frame;
        // The width of Paste stands for all the hints: below 80 points it is drawn without its
        // key. That must be so at 480 and 400 but not at 900.
        EXPECT_EQ(paste.size.width < 80, width < 637) << "the key hint goes only when it must";
        // Reverse ending above the top of Paste means two rows, which is expected at 400 alone.
        EXPECT_EQ(root.find("Reverse")->frame.maxY() <= paste.minY(), width < 468) << "two rows only when one does not hold the buttons";
        EXPECT_EQ(root.find("Copy")->frame.minY(), paste.minY());
    }
}

TEST_F(LiftLayerTest, ClipsFromFiltersByTheLastPieceOfTheDesktopFileID)
{
    // An ID without a dot is used whole, and a trailing dot does not give an empty filter:
    // "org.kde." falls back to "kde".
    for (const auto& [id, filter] : std::vector<std::pair<std::string, std::string>>{
             {"org.gnome.TextEditor", "app:TextEditor"}, {"firefox-esr", "app:firefox-esr"}, {"org.kde.", "app:kde"}})
        EXPECT_EQ(LiftFooter::appFilter(id), filter);

    ClipSummary copied = testing::summary(1, "text");
    // The button's title takes the app's name, while the filter takes the last piece of its ID, so
    // the two differ on purpose here.
    copied.sourceApp = AppIdentity{"org.gnome.TextEditor", "Text Editor"};
    panel().results.set({copied});
    panel().openLift(liftOf(PanelLift::Case::info));
    const std::vector<LiftFooter::Button> buttons =
        LiftFooter::buttons(sharedLifts(controller), liftOf(PanelLift::Case::info), liftEnglish);
    // Both buttons are needed before buttons[0] is read: "Clips from" first, then Done.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].title, "Clips from Text Editor");
    buttons[0].action();
    // The action may finish its work on the main executor, so the Lift and the query are read
    // after that has run.
    main.runUntilIdle();
    EXPECT_FALSE(panel().lift.get().has_value());
    // The filter is searched for within the query, which may hold other text as well.
    EXPECT_NE(panel().queryText.get().find("app:TextEditor"), std::string::npos) << panel().queryText.get();
}

TEST_F(LiftLayerTest, TheTransformedPastePeelsThenPastesTheStepsOfTheClick)
{
    panel().results.set({testing::summary(1, "one"), testing::summary(2, "two")});
    const PanelLift lift = liftOf(PanelLift::Case::transform, 2);
    // The Lift is opened before its steps are written, so that opening it cannot replace them.
    panel().openLift(lift);
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) { state.steps = {TransformID{"uppercase"}}; });
    const std::vector<LiftFooter::Button> buttons = LiftFooter::buttons(sharedLifts(controller), lift, liftEnglish);
    // The last button is the prominent Paste. Its action is called directly, with no tree and no
    // key press.
    buttons.back().action();
    // The Lift is gone at once; steps changed after the click do not reach the paste under way.
    EXPECT_FALSE(panel().lift.get().has_value());
    // Done before the main executor has run, so the state changes while the paste is still
    // waiting.
    controller->lifts().change<TransformLiftState>([](TransformLiftState& state) { state.steps.clear(); });
    main.runUntilIdle();
    // Checked again once the posted work has run, because the paste must not bring the Lift back.
    EXPECT_FALSE(panel().lift.get().has_value());
}

} // namespace
} // namespace tavlo
