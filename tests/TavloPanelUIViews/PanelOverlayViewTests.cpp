// The panel's overlays on an offscreen view widget over a working panel model: Qt key presses
// through the panel's own key handling, the lists' cards at the palette's sizes and as dialogs,
// the membership list's details task, the filter tray's rows and the suggestion strip, and the
// shortcut sheet's Open in Window.
#include "TavloPanelUI/PanelCommandTesting.h"

#include "DrawnLayers.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/ViewTree.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Windows/ViewWindow.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloDomain/FilterCounts.h"
#include "TavloDomain/SmartRule.h"
#include "TavloPanelUI/Overlays/CheatsheetWindow.h"
#include "TavloPanelUI/Overlays/FilterTray.h"
#include "TavloPanelUI/Overlays/OverlayLayer.h"
#include "TavloPanelUI/Overlays/ShortcutSheetView.h"
#include "TavloPanelUI/Organization/MembershipRow.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Keys/PanelKeyMonitor.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Shelf/ShelfView.h"
#include "UITestSupport/QtTestApplication.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

namespace tavlo::testing {
namespace {

// Gathers a node's own text before its children's, depth first, so the result keeps the order of
// the tree and can be compared as a whole list. The texts are as drawn: a title that was cut
// contains its ellipsis.
std::vector<std::string> drawnTexts(const ui::LayoutDump::Node& node)
{
    std::vector<std::string> texts;
    if (node.text)
        texts.push_back(node.text->text);
    for (const ui::LayoutDump::Node& child : node.children)
        std::ranges::move(drawnTexts(child), std::back_inserter(texts));
    return texts;
}

// Goes on below a match, so a tagged node inside another with the same tag is found as well.
void collect(const ui::LayoutDump::Node& node, std::string_view tag, std::vector<const ui::LayoutDump::Node*>& found)
{
    if (node.testTag == tag)
        found.push_back(&node);
    for (const ui::LayoutDump::Node& child : node.children)
        collect(child, tag, found);
}

// The pointers lead into the dump the node came from. Keep that dump in a variable for as long as
// they are used.
std::vector<const ui::LayoutDump::Node*> allTagged(const ui::LayoutDump::Node& node, std::string_view tag)
{
    std::vector<const ui::LayoutDump::Node*> found;
    collect(node, tag, found);
    return found;
}

// Rectangles that merely touch do not overlap: x ranges 0 to 10 and 10 to 20 fail 10 < 10.
bool overlap(const ui::Rect& first, const ui::Rect& second)
{
    return first.minX() < second.maxX() && second.minX() < first.maxX() && first.minY() < second.maxY() && second.minY() < first.maxY();
}

// Compares whole texts, so looking for "App 1" is not answered by "App 10".
bool holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::ranges::find(texts, text) != texts.end();
}

// Puts the real palette or the shortcut sheet in an offscreen Qt widget and works it as a user
// would, with keys, clicks and the wheel. Afterwards the tests read the controller's state, the
// layout dump and the accessibility tree. Both the main executor and Qt's event loop carry work
// between an input and its result, so reads come after settle().
class PanelOverlayViewTest : public PanelCommandTest {
protected:
    // The Qt application has to exist before the measurer is made. Each test then starts with
    // three clips, two pinboards and the first clip selected, which is the clip the overlays act
    // on.
    PanelOverlayViewTest()
    {
        ensureQtApplication();
        measurer.emplace();
        openOver(numberedClips(3));
        app->organization->pinboards.set({namedBoard(10, "Work"), namedBoard(11, "Travel", SmartRule::pinned())});
        panel().setSelection({clip(1)});
        main.runUntilIdle();
    }

    // The cheatsheet window and the widget go first; the last settle() then runs what their
    // closing left queued, while the controller and the executor are still there.
    ~PanelOverlayViewTest() override
    {
        controller->cheatsheetWindow->windowWillClose();
        widget.reset();
        settle();
    }

    // The key monitor sits behind the palette as its background, which joins it to the same tree
    // and gives it the widget's keys. The window is activated so that the query field can take the
    // focus that press() looks for.
    void show(ui::Size size)
    {
        widget = std::make_unique<ui::ViewWidget>(ui::View(PaletteView{controller}).background(ui::View(PanelKeyMonitor{controller})), main,
                                                  *measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        widget->resize(static_cast<int>(size.width), static_cast<int>(size.height));
        widget->show();
        widget->activateWindow();
        settle();
    }

    // Work on the main executor can post Qt events and the other way round, so the two are drained
    // in turn. The number of rounds is fixed, which ends the loop even if something keeps posting.
    void settle()
    {
        for (int round = 0; round < 6; ++round) {
            main.runUntilIdle();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // The destructor calls this after the widget is gone. Otherwise the layout comes last, so
        // that frames read next include the changes just made.
        if (widget)
            widget->layoutIfNeeded();
    }

    // Sends the press and its release to the same receiver, even if the press moves the focus,
    // then settles so that the caller can read the result at once.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {})
    {
        // As the window system delivers them: to the focused widget, the query field's editor.
        QWidget* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : widget->window();
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(receiver, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(receiver, &up);
        settle();
    }

    // Works for ASCII, as it takes one char at a time. Qt names letter keys by their capitals, so
    // "p" goes out as Key_P while the text keeps the small letter. Capitals are sent without
    // Shift.
    void type(const std::string& text)
    {
        for (const char character : text)
            press(static_cast<Qt::Key>(QChar(character).toUpper().unicode()), Qt::NoModifier, QString(QChar(character)));
    }

    // Returns the dump by value. A node found in `dump().find(…)` lives until the end of that
    // statement, so copy its frame or keep the dump in a variable. find() throws std::out_of_range
    // for a tag that is not there.
    ui::LayoutDump dump()
    {
        settle();
        return widget->tree().dump();
    }

    // Shows the sheet by itself, without the palette or the key monitor. The session's layout and
    // the view's flag are set to agree, and the widget is made very tall to leave room for the
    // lines of both columns.
    void showSheet(PanelLayout layout)
    {
        panel().sessionLayout.set(layout);
        widget = std::make_unique<ui::ViewWidget>(ui::View(ShortcutSheetView{controller, layout == PanelLayout::shelf}), main, *measurer,
                                                  ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        widget->resize(static_cast<int>(ShortcutSheetView::width) + 40, 2400);
        widget->show();
        settle();
    }

    // Made once the application exists: it loads the panel's fonts.
    std::optional<ui::QtTextMeasurer> measurer;
    // Declared after the measurer it is built with, so it would be destroyed before it even
    // without the destructor's reset.
    std::unique_ptr<ui::ViewWidget> widget;
};

// Follows one session of the list from opening to choosing, so each block starts from the state
// the one before it left.
TEST_F(PanelOverlayViewTest, KeysDriveTheOpenListThroughTheController)
{
    show({820, 520});
    press(Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(panel().overlay.get(), PanelOverlay::actions(false));
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int64_t highlight;
    };
    // The highlight carries over from step to step: 0, 1, 2, 1, 0, and then it stays at 0, because
    // Up stops at the first row and Tab is taken without moving it.
    const Step steps[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, 1},
        {"Ctrl+N reads as control-N", Qt::Key_N, Qt::ControlModifier, 2},
        {"Super+P", Qt::Key_P, Qt::MetaModifier, 1},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0},
        {"Up on the first row", Qt::Key_Up, Qt::NoModifier, 0},
        {"Tab is consumed", Qt::Key_Tab, Qt::NoModifier, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        press(step.key, step.modifiers);
        EXPECT_EQ(controller->overlayHighlight.get(), step.highlight);
        EXPECT_EQ(panel().overlay.get(), PanelOverlay::actions(false));
    }
    // Moves the highlight off the first row; otherwise its return to 0 on typing could not be
    // seen.
    press(Qt::Key_Down);
    type("p");
    EXPECT_EQ(controller->overlayFilter.get(), "p");
    EXPECT_EQ(controller->overlayHighlight.get(), 0) << "typing starts over at the first row";
    // The first Backspace removes the "p"; the second meets an empty filter and must not close the
    // list.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(controller->overlayFilter.get(), "") << "Backspace on an empty filter changes nothing";
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::actions(false));

    // Super+P moved the highlight up, but Ctrl+P is left to the panel's own command even while the
    // list is open.
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(std::ranges::any_of(clips->live(), &ClipSummary::isPinned)) << "Ctrl+P passes on and pins the clip";

    press(Qt::Key_Escape);
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
    EXPECT_EQ(controller->overlayFilter.get(), "");

    press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    ASSERT_EQ(controller->overlayRowCount(), 2);
    // A number beyond the last row chooses nothing and leaves the list open.
    press(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard)) << "Ctrl+5 over two rows";
    // Alt+Return acts and leaves the list open for another choice, while plain Return closes it.
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::addToPinboard)) << "Alt+Return keeps it open";
    press(Qt::Key_Return);
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
}

// One widget serves all the cases, resized and given the next overlay without closing the last, so
// a card must also take its right size when it replaces another.
TEST_F(PanelOverlayViewTest, CardsTakeTheirWidthGrowWithTheirRowsAndReadAsDialogs)
{
    struct Case {
        const char* name;
        ui::Size panelSize;
        PanelOverlay overlay;
        double width;
        std::string title;
    };
    // Lists of actions are 320 wide and choosers 280, the latter also in a palette of 560. The
    // title is the name the dialog carries for a screen reader.
    const Case cases[] = {
        {"actions", {820, 560}, PanelOverlay::actions(false), 320, "Actions"},
        {"transforms", {820, 560}, PanelOverlay::actions(true), 320, "Transforms"},
        {"pinboards in a small palette", {560, 420}, PanelOverlay::of(PanelOverlay::Case::addToPinboard), 280, "Add to Pinboard"},
        {"tags", {820, 560}, PanelOverlay::of(PanelOverlay::Case::tags), 280, "Tags"},
    };
    show({820, 560});
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        widget->resize(static_cast<int>(testCase.panelSize.width), static_cast<int>(testCase.panelSize.height));
        controller->showOverlay(testCase.overlay);
        const ui::LayoutDump layout = dump();
        const ui::Rect card = layout.find("overlay.list").frame;
        EXPECT_EQ(card.width(), testCase.width);
        EXPECT_LE(card.height(), 360);
        EXPECT_GE(card.minY(), OverlayLayer::paletteTopInset);
        const ui::AccessibilityElement* dialog = widget->accessibilityTree().find(testCase.title);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->role, ui::AccessibilityRole::dialog);
    }
    // The panel is 560 high here, so the height is limited by the card's own maximum of 360 and
    // not by the panel.
    controller->showOverlay(PanelOverlay::actions(false));
    EXPECT_EQ(dump().find("overlay.list").frame.height(), 360) << "the long Actions list scrolls";
    // In a panel lower than the list, it ends at the layer's bottom inset and its rows scroll inside.
    widget->resize(820, 260);
    // A card of 360 cannot fit in 260, so its bottom edge is held at the inset and its height
    // gives way.
    EXPECT_EQ(dump().find("overlay.list").frame.maxY(), 260 - OverlayLayer::paletteBottomInset) << dump().text();
    widget->resize(820, 560);
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    ui::LayoutDump layout = dump();
    EXPECT_LT(layout.find("overlay.list").frame.height(), 150) << "two rows make a short card";
    EXPECT_TRUE(holds(drawnTexts(layout.find("overlay.list")), "Filter pinboards"));

    // No pinboard has this name, so the list offers to create one, with a title too long for a
    // card 280 wide.
    controller->overlayFilter.set("a fairly long name for a pinboard that will not fit in the card at all");
    layout = dump();
    const std::vector<std::string> texts = drawnTexts(layout.find("overlay.list"));
    // Only the start of the title is searched for, since what follows depends on where it was cut.
    // The closing quote and the ellipsis are checked next.
    const auto created = std::ranges::find_if(texts, [](const std::string& text) { return text.starts_with("Create pinbo"); });
    ASSERT_NE(created, texts.end()) << ::testing::PrintToString(texts);
    EXPECT_TRUE(created->ends_with("”")) << "cut in the middle, keeping the end: " << *created;
    EXPECT_NE(created->find("…"), std::string::npos);

    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::filterTray));
    layout = dump();
    // The tray is no list card. The throw from find() is how these tests check that something is
    // not laid out.
    EXPECT_THROW(layout.find("overlay.list"), std::out_of_range);
    EXPECT_NO_THROW(layout.find("tray"));
}

// A screen reader reads each overlay's rows as a list of its own inside the card, the filter line
// apart: the highlighted row is the one selected item as the keys move it, and a chooser's rows
// tell whether the clip is on them as checked or not, apart from the highlight.
TEST_F(PanelOverlayViewTest, TheRowsReadAsAListWhoseSelectedItemFollowsTheHighlight)
{
    show({820, 560});
    // Returns copies, which stay usable after a key press has changed the widget's tree. A dialog
    // or list that is not found gives no rows, and the ASSERTs on the result report it.
    const auto rowsOf = [&](const std::string& title) -> std::vector<ui::AccessibilityElement> {
        const ui::AccessibilityElement* dialog = widget->accessibilityTree().find(title);
        if (dialog == nullptr)
            return {};
        const auto list = std::ranges::find(dialog->children, ui::AccessibilityRole::list, &ui::AccessibilityElement::role);
        return list == dialog->children.end() ? std::vector<ui::AccessibilityElement>{} : list->children;
    };
    // Returns the labels of all selected rows, so comparing with a list of one also proves that no
    // second row is selected.
    const auto selectedOf = [](const std::vector<ui::AccessibilityElement>& rows) {
        std::vector<std::string> selected;
        for (const ui::AccessibilityElement& row : rows)
            if (row.traits.contains(ui::AccessibilityTraits::selected))
                selected.push_back(row.label);
        return selected;
    };

    controller->showOverlay(PanelOverlay::actions(false));
    settle();
    std::vector<ui::AccessibilityElement> rows = rowsOf("Actions");
    // Row 2 is read further down, so a shorter list has to stop the test here.
    ASSERT_GE(rows.size(), 3u) << widget->accessibilityTree().text();
    for (const ui::AccessibilityElement& row : rows)
        EXPECT_EQ(row.role, ui::AccessibilityRole::listItem) << row.label;
    EXPECT_EQ(selectedOf(rows), std::vector<std::string>{rows[0].label});
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Compares the rows as they are now with a label kept from before the two Downs.
    EXPECT_EQ(selectedOf(rowsOf("Actions")), std::vector<std::string>{rows[2].label});

    // The highlight was on the third row of Actions; the new overlay starts again at its first.
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::addToPinboard));
    settle();
    rows = rowsOf("Add to Pinboard");
    ASSERT_FALSE(rows.empty()) << widget->accessibilityTree().text();
    EXPECT_EQ(selectedOf(rows), std::vector<std::string>{rows[0].label}) << "a pinboard the clip is not on is highlighted, not marked";
    for (const ui::AccessibilityElement& row : rows) {
        EXPECT_TRUE(row.traits.contains(ui::AccessibilityTraits::checkable)) << row.label;
        EXPECT_FALSE(row.traits.contains(ui::AccessibilityTraits::checked)) << row.label;
    }
    // No pinboard matches "Garden", so a row for making one appears. It is found by part of its
    // label, because the name stands inside a longer text.
    type("Garden");
    settle();
    rows = rowsOf("Add to Pinboard");
    const auto created =
        std::ranges::find_if(rows, [](const ui::AccessibilityElement& row) { return row.label.find("Garden") != std::string::npos; });
    ASSERT_NE(created, rows.end()) << widget->accessibilityTree().text();
    EXPECT_FALSE(created->traits.contains(ui::AccessibilityTraits::checkable)) << "making a pinboard is no mark to check";
}

// A long list builds only the rows near the part that shows; the others join as it scrolls to
// them. The highlight the keys move stays in view, down to the last row and back up to the first,
// and the row it reaches reads as selected; the wheel scrolls the list as well.
TEST_F(PanelOverlayViewTest, ALongListBuildsTheRowsNearWhatShowsAndKeepsTheHighlightInView)
{
    std::vector<Tag> tags;
    // Sixty rows are many more than a card of at most 360 points can show.
    for (int index = 0; index < 60; ++index)
        tags.push_back(Tag{TagID(numberedUUID(100 + index)), "Tag " + std::to_string(index), std::nullopt});
    app->organization->tags.set(tags);
    show({820, 560});
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
    settle();
    // The controller's full list, in order, against which the drawn rows are compared. With an
    // empty filter it holds one row per tag and none for creating a tag.
    const std::vector<MembershipRow> items = controller->membershipRows(Locale("en_US"));
    ASSERT_EQ(items.size(), tags.size());
    // Makes a new dump at each call, so it tells what is built at that moment.
    const auto drawnRows = [&] { return drawnTexts(dump().find("overlay.list")); };
    EXPECT_TRUE(holds(drawnRows(), items.front().title));
    // Not being drawn here means the last row was not built, which is what keeps a long list cheap
    // to open.
    EXPECT_FALSE(holds(drawnRows(), items.back().title));

    // Row 0 is highlighted from the start, so 59 Downs reach row 59. Checking after each press
    // also catches a row that is skipped on the way and not just a wrong end.
    for (std::size_t step = 1; step < items.size(); ++step) {
        press(Qt::Key_Down);
        settle();
        ASSERT_TRUE(holds(drawnRows(), items[step].title)) << "Down left row " << step << " out of view";
    }
    ASSERT_EQ(controller->overlayHighlight.get(), static_cast<std::int64_t>(items.size() - 1));
    EXPECT_FALSE(holds(drawnRows(), items.front().title));
    const ui::AccessibilityElement* last = widget->accessibilityTree().find(items.back().title);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->traits.contains(ui::AccessibilityTraits::selected));

    // The way back is checked at its end alone, where the first row has to be built again after it
    // had left the list.
    for (std::size_t step = 1; step < items.size(); ++step)
        press(Qt::Key_Up);
    settle();
    ASSERT_EQ(controller->overlayHighlight.get(), 0);
    EXPECT_TRUE(holds(drawnRows(), items.front().title)) << "Up back to the first row scrolls it into view again";

    const ui::Rect card = dump().find("overlay.list").frame;
    const QPointF inside(card.minX() + card.width() / 2, card.minY() + card.height() / 2);
    // One notch for each row is more than enough to reach the end, and extra notches leave the
    // list there. The value -120 is one standard wheel step towards the user.
    for (std::size_t notch = 0; notch < items.size(); ++notch) {
        QWheelEvent wheel(inside, widget->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget.get(), &wheel);
        settle();
    }
    EXPECT_TRUE(holds(drawnRows(), items.back().title));
    // The keys left the highlight on the first row, yet the wheel can scroll that row away.
    EXPECT_FALSE(holds(drawnRows(), items.front().title));
}

// Opening an overlay fades its card in as it rises 8 points into place, in the palette and over the
// shelf; under reduce motion it fades in where it stands.
TEST_F(PanelOverlayViewTest, TheCardFadesInRisingIntoPlaceOrInPlaceUnderReducedMotion)
{
    struct Case {
        const char* name;
        bool isShelf;
        bool reduceMotion;
        bool rises;
    };
    const Case cases[] = {
        {"palette", false, false, true},
        {"shelf", true, false, true},
        {"palette, reduced motion", false, true, false},
        {"shelf, reduced motion", true, true, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases share one controller, so the card of the last case has to be gone before the
        // next tree is built.
        controller->closeOverlay();
        main.runUntilIdle();
        // Animations take their time from the fixture's clock, so they move when the test calls
        // advance() and not with real time. Made before the tree that is given a pointer to it, it
        // is also destroyed after it.
        ui::ContinuousFrameClock frames(clock, main);
        ui::ViewTree tree(
            testCase.isShelf ? ui::View(ShelfView{controller}) : ui::View(PaletteView{controller}), main, *measurer,
            ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::reduceMotion, testCase.reduceMotion));
        tree.setFrameClock(&frames);
        const ui::Proposal size = testCase.isShelf ? ui::Proposal{1760, 324} : ui::Proposal{820, 560};
        // No widget is there to lay the tree out again after a change, so the handler does it.
        tree.setChangeHandler([&] { tree.layout(size); });
        // Finds the card by the placeholder of its filter field and returns the opacity and shift
        // of the layers around that text, or nothing while the card is not drawn.
        const auto drawn = [&] {
            for (int round = 0; round < 3; ++round) {
                main.runUntilIdle();
                tree.layout(size);
            }
            return drawnLayersAround(tree.displayList(), "Filter actions");
        };
        // Draws the panel once without the card. The card then arrives as a change to a tree
        // already shown, which is what the fade belongs to.
        ASSERT_FALSE(drawn().has_value());

        controller->showOverlay(PanelOverlay::actions(false));
        // The clock has not moved since the overlay opened, so this is the animation's first
        // frame.
        const std::optional<DrawnLayers> opening = drawn();
        ASSERT_TRUE(opening.has_value());
        EXPECT_LT(opening->opacity, 0.05) << "it starts from nothing";
        // Time enough to be well under way but not done; the further 500 ms then leave room for it
        // to finish.
        advance(Duration::milliseconds(40));
        const std::optional<DrawnLayers> midway = drawn();
        advance(Duration::milliseconds(500));
        const std::optional<DrawnLayers> settled = drawn();
        ASSERT_TRUE(midway && settled);
        EXPECT_GT(midway->opacity, 0.2);
        EXPECT_LT(midway->opacity, 0.95);
        EXPECT_EQ(settled->opacity, 1);
        // Measures the card against its own final place, so the result does not depend on where
        // the palette or the shelf puts it. A positive value is a card still below that place.
        const double rise = midway->shift - settled->shift;
        if (testCase.rises) {
            EXPECT_GT(rise, 0.5) << "still below its place";
            EXPECT_LT(rise, 8);
        } else {
            // Exact equality is meant: under reduced motion the shift must not change at all,
            // while the checks above still ask for a fade.
            EXPECT_EQ(rise, 0);
        }
        // An animation that went on here would keep asking for frames after the card had settled.
        EXPECT_FALSE(tree.isAnimating());
    }
}

TEST_F(PanelOverlayViewTest, TheDetailsTaskFollowsTheSelectionAndEscapeFocusesTheQuery)
{
    show({820, 520});
    panel().setSelection({});
    controller->showOverlay(PanelOverlay::of(PanelOverlay::Case::tags));
    settle();
    // The palette's visible rows load their own details too, so an empty selection says nothing
    // here; what matters is that each new selection's clips are there while the list is open.
    panel().setSelection({clip(2)});
    settle();
    EXPECT_TRUE(controller->details.contains(clip(2)));
    // Clip 2 was there already; clip 3 shows that the details load again when a selection grows
    // while the list is open.
    panel().setSelection({clip(2), clip(3)});
    settle();
    EXPECT_TRUE(controller->details.contains(clip(3)));

    // Takes the focus away by hand, so that finding it back on the query must be the work of
    // Escape.
    controller->queryFocused.set(false);
    press(Qt::Key_Escape);
    EXPECT_TRUE(controller->queryFocused.get());
    EXPECT_EQ(controller->overlayFilter.get(), "");
}

TEST_F(PanelOverlayViewTest, TheTrayOffersItsRowsByScopeAndTheStripItsCompletions)
{
    Pinboard signal = namedBoard(12, "Signal");
    signal.colorToken = "signal";
    app->organization->pinboards.set({namedBoard(10, "Work"), namedBoard(13, "Side Project"), signal});
    FilterCounts counts;
    // Five digits, so that the locale's separator shows: 12345 becomes "12,345".
    counts.kinds[ContentKind::text] = 12345;
    // Twenty apps exceed the tray's limit. App 12 is the thirteenth and falls outside, while App
    // 10, the eleventh, is still offered.
    for (int index = 0; index < 20; ++index)
        counts.apps.push_back({AppIdentity{"org.example.App" + std::to_string(index), "App " + std::to_string(index)}, 1});
    counts.apps[0].app = AppIdentity{"Preview", "Preview"};
    panel().filterCounts.set(counts);
    show({820, 560});
    controller->perform(PanelCommand::Case::toggleFilterTray);
    // Set once more after the tray opens, so that the rows show these counts whatever opening it
    // did to them.
    panel().filterCounts.set(counts);
    ui::LayoutDump layout = dump();
    std::vector<std::string> texts = drawnTexts(layout.find("tray"));
    EXPECT_TRUE(holds(texts, "12,345")) << "counts in the locale's grouping";
    EXPECT_TRUE(holds(drawnTexts(layout.find("tray.app")), "App 10"));
    EXPECT_FALSE(holds(drawnTexts(layout.find("tray.app")), "App 12")) << "twelve apps at most";
    EXPECT_FALSE(holds(texts, "Side Project"));
    EXPECT_THROW(layout.find("tray.tags"), std::out_of_range) << "no tags, no row";
    EXPECT_EQ(PinboardMark::paletteIndex(signal), TavloPinboardColor::orange);

    // A tag whose name has a space gets no chip, yet the row still appears, with its title as the
    // only text.
    app->organization->tags.set({Tag{TagID(numberedUUID(30)), "two words", std::nullopt}});
    layout = dump();
    EXPECT_TRUE(drawnTexts(layout.find("tray.tags")) == std::vector<std::string>{"Tags"}) << "a row without chips";

    // Among snippets the tray drops the type row and the Pinned choice, but still offers
    // pinboards.
    panel().setPanelScope(PanelScope::snippets());
    layout = dump();
    EXPECT_THROW(layout.find("tray.type"), std::out_of_range);
    EXPECT_FALSE(holds(drawnTexts(layout.find("tray.where")), "Pinned"));
    EXPECT_TRUE(holds(drawnTexts(layout.find("tray.where")), "Work"));
    const ui::AccessibilityElement* tray = widget->accessibilityTree().find("Filter tray");
    EXPECT_NE(tray, nullptr);

    press(Qt::Key_Escape);
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
    // "im" fits a single kind, so the strip shows exactly one completion.
    panel().setQueryText("type:im");
    EXPECT_EQ(drawnTexts(dump().find("suggestions")), std::vector<std::string>{"Type: Image"});
}

TEST_F(PanelOverlayViewTest, OpenInWindowClosesTheSheetAndKeepsOneWindow)
{
    show({820, 600});
    press(Qt::Key_Slash, Qt::ControlModifier);
    ASSERT_EQ(panel().overlay.get(), PanelOverlay::of(PanelOverlay::Case::shortcutSheet));
    EXPECT_EQ(dump().find("sheet").frame.width(), 560);
    EXPECT_TRUE(holds(drawnTexts(dump().find("sheet")), "Ctrl+Tab"));
    type("   ");
    EXPECT_TRUE(holds(drawnTexts(dump().find("sheet")), "Ctrl+Tab")) << "a filter of spaces keeps every row";

    // Opens the window before the sheet's button is pressed, so the click meets a window that
    // already exists. The pointer kept below then tells whether that window was used again.
    controller->cheatsheetWindow->show(*controller);
    settle();
    ui::ViewWindow* first = controller->cheatsheetWindow->window();
    const ui::Rect button = dump().find("sheet.openWindow").frame;
    // Clicks through Qt at the middle of the button's frame, rounded down to whole pixels, so the
    // button must really be there and take the click.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(button.minX() + button.width() / 2), static_cast<int>(button.minY() + button.height() / 2)));
    settle();
    EXPECT_EQ(panel().overlay.get(), std::nullopt);
    EXPECT_EQ(controller->cheatsheetWindow->window(), first) << "no second window";

    // The window keeps above others, as the panel does, and Esc closes it.
    QWidget* window = nullptr;
    // The window is found by its title among those visible, as a window already closed may still
    // be in Qt's list.
    for (QWidget* each : QApplication::topLevelWidgets())
        if (each->isVisible() && each->windowTitle() == "Keyboard Shortcuts")
            window = each;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    // A null window() is what lets a later show() start afresh.
    EXPECT_EQ(controller->cheatsheetWindow->window(), nullptr) << "closed";
}

// The completions and the filter tray float over the palette's column: neither moves the scope
// bar or the list. The strip hangs from the query row over the scope bar and takes the clicks
// there; the tray lies over the top of the list. The question about locked clips comes over all.
TEST_F(PanelOverlayViewTest, TheCompletionsAndTheTrayFloatOverThePalettesColumn)
{
    show({820, 560});
    // Taken while nothing floats, as the places that the bar and the list must keep through
    // everything below.
    const ui::Rect scopeBar = dump().find("scope.bar").frame;
    const ui::Rect list = dump().find("palette.list").frame;

    type("type:");
    ui::LayoutDump layout = dump();
    const ui::Rect strip = layout.find("suggestions").frame;
    EXPECT_EQ(layout.find("scope.bar").frame, scopeBar);
    EXPECT_EQ(layout.find("palette.list").frame, list);
    EXPECT_EQ(strip.minY(), PaletteView::queryRowHeight) << "hung from the query row's bottom edge";
    EXPECT_EQ(strip.minX(), 32);
    EXPECT_LT(strip.minY(), scopeBar.maxY()) << "over the scope bar";
    // A std::function, because the lambda calls itself for the children. The pointer it returns
    // leads into `layout`, which must not be replaced before the frame is copied.
    const std::function<const ui::LayoutDump::Node*(const ui::LayoutDump::Node&)> firstText =
        [&](const ui::LayoutDump::Node& node) -> const ui::LayoutDump::Node* {
        if (node.text)
            return &node;
        for (const ui::LayoutDump::Node& child : node.children)
            if (const ui::LayoutDump::Node* found = firstText(child))
                return found;
        return nullptr;
    };
    const ui::LayoutDump::Node* label = firstText(layout.find("suggestions"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text->text, "Type: Text");
    const ui::Rect chip = label->frame;
    // A real click is used because hit testing decides who gets it: the scope bar lies under the
    // same point, and pressing through the accessibility tree would not show which is on top.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(chip.minX() + chip.width() / 2), static_cast<int>(chip.minY() + chip.height() / 2)));
    settle();
    // The completion ends with a space, so the next word typed starts a new term.
    EXPECT_EQ(panel().queryText.get(), "type:text ") << "the chip over the scope bar took the click";

    controller->perform(PanelCommand::Case::toggleFilterTray);
    layout = dump();
    const ui::Rect tray = layout.find("tray").frame;
    EXPECT_EQ(layout.find("scope.bar").frame, scopeBar);
    EXPECT_EQ(layout.find("palette.list").frame, list);
    // The tray starts 8 points below the list's top and leaves 12 at either side, so in a palette
    // of 820 it runs from 12 to 808.
    EXPECT_EQ(tray.minY(), list.minY() + 8);
    EXPECT_EQ(tray.minX(), 12);
    EXPECT_EQ(tray.maxX(), 820 - 12);

    // The second toggle closes the tray before the question about locked clips is raised.
    controller->perform(PanelCommand::Case::toggleFilterTray);
    controller->pendingLockedDelete.set(std::vector<ClipID>{clip(1)});
    EXPECT_TRUE(holds(drawnTexts(dump().find("lockedDelete")), "Delete Anyway"));
}

// Titles as long as "Previous / next day, or move clips" beside four chords of the region row
// do not fit a column of the sheet: such a line puts its keys under the title rather than cutting
// the title or drawing the caps over each other.
TEST_F(PanelOverlayViewTest, EveryLineOfTheSheetShowsItsWholeTitleAndSeparateKeysInBothLayouts)
{
    for (const PanelLayout layout : {PanelLayout::palette, PanelLayout::shelf}) {
        SCOPED_TRACE(layout == PanelLayout::shelf ? "shelf" : "palette");
        showSheet(layout);
        // Kept in a variable for the whole pass, since the sheet, the columns and the lines below
        // are references and pointers into it.
        const ui::LayoutDump layoutDump = dump();
        const ui::LayoutDump::Node& sheet = layoutDump.find("sheet");
        ASSERT_EQ(sheet.frame.width(), ShortcutSheetView::width);
        // Counts the lines visited, so that a renamed tag, which would leave the loops with
        // nothing to check, fails the test.
        std::size_t lineCount = 0;
        for (const char* columnTag : {"cheatsheet.column.first", "cheatsheet.column.second"}) {
            const ui::LayoutDump::Node& column = layoutDump.find(columnTag);
            for (const ui::LayoutDump::Node* fitting : allTagged(column, "cheatsheet.row")) {
                ++lineCount;
                // The arrangement the line chose; the other is placed with no size and not drawn.
                const auto shown =
                    std::ranges::find_if(fitting->children, [](const ui::LayoutDump::Node& child) { return child.frame.width() > 0; });
                ASSERT_NE(shown, fitting->children.end());
                const ui::LayoutDump::Node* line = &*shown;
                // at(0) throws if the line has no title, which ends the test instead of reading
                // past an empty list.
                const ui::LayoutDump::Node& title = *allTagged(*line, "cheatsheet.title").at(0);
                ASSERT_TRUE(title.text.has_value());
                const std::string& text = title.text->text;
                EXPECT_FALSE(title.text->truncated) << text << "\n" << layoutDump.text();
                // The title and the key caps are held together, so one pass checks the caps
                // against the title as well as against one another.
                std::vector<ui::Rect> parts{title.frame};
                for (const ui::LayoutDump::Node* key : allTagged(*line, "cheatsheet.key"))
                    parts.push_back(key->frame);
                // More than the title alone: a line of the sheet has to show at least one key.
                EXPECT_GT(parts.size(), 1U) << text;
                for (std::size_t index = 0; index < parts.size(); ++index) {
                    EXPECT_GE(parts[index].minX(), column.frame.minX()) << text;
                    // Half a point is allowed at the right edge for rounding in the text's widths.
                    EXPECT_LE(parts[index].maxX(), column.frame.maxX() + 0.5) << text;
                    // Starting after `index` compares each pair once: three parts give 0 with 1, 0
                    // with 2, and 1 with 2.
                    for (std::size_t other = index + 1; other < parts.size(); ++other)
                        EXPECT_FALSE(overlap(parts[index], parts[other])) << text << ": parts " << index << " and " << other;
                }
            }
        }
        EXPECT_GE(lineCount, 54U);
        const std::vector<std::string> texts = drawnTexts(sheet);
        EXPECT_TRUE(holds(texts, layout == PanelLayout::shelf ? "→" : "↓"));
        // Compares two truths, so it checks both ways: the down arrow must be there in the palette
        // and must not be there in the shelf.
        EXPECT_EQ(holds(texts, "↓"), layout == PanelLayout::palette) << "the palette's arrows only where they move along the clips";
        EXPECT_TRUE(holds(texts, "or")) << "alternatives are said as such";
    }
}

} // namespace
} // namespace tavlo::testing
