// Keyboard focus over laid-out trees: Tab order in reading order (mirrored right to left), section
// steps with Ctrl+Tab and F6 and their memory, views that leave or are disabled while focused,
// click focus against Tab-only focus, buttons as Tab stops of their own, bindings both ways, modal
// sections taking the focus and giving it back, the focus seen by the environment and the
// accessibility tree, and the reading focus stepping over regions while the keyboard focus stays.
#include "LayoutTesting.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Input/FocusNodes.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Controls/TextField.h"
#include "Platform/UI/Layout/ZStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using Key = KeyPress::Key;

const KeyPress tab{.key = Key::tab};
const KeyPress shiftTab{.key = Key::tab, .modifiers = EventModifiers::shift};
const KeyPress ctrlTab{.key = Key::tab, .modifiers = EventModifiers::ctrl};
const KeyPress ctrlShiftTab{.key = Key::tab, .modifiers = EventModifiers::ctrl | EventModifiers::shift};
// F6 has no Key value of its own in these tests: it goes in as Key::other with its number in
// functionKey, and a handler that looks at text or character finds nothing in it.
const KeyPress f6{.key = Key::other, .functionKey = 6};
const KeyPress shiftF6{.key = Key::other, .modifiers = EventModifiers::shift, .functionKey = 6};

// A focusable box of a fixed size that the dump names by `tag`.
View box(const std::string& tag, double width = 80, double height = 20, FocusInteractions interactions = FocusInteractions::all)
{
    // The frame is applied before the focusable modifier, so what takes the focus is the whole
    // fixed box rather than the text alone. The tag goes on last and so names the result of all of
    // them.
    return Text(tag).frame(FixedFrame{width, height}).focusable(true, interactions).testTag(tag);
}

// A laid-out tree with the router a window would hand its events to.
struct FocusWindow {
    // Members are built from top to bottom, and the order matters: the tree is constructed with
    // the executor and the measurer, and the router with the tree. Moving the tree above either of
    // its two helpers would hand it objects that do not exist yet.
    FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    ViewTree tree;
    EventRouter router{tree};

    explicit FocusWindow(View root, EnvironmentValues environment = {}) : tree(std::move(root), executor, measurer, std::move(environment))
    {
        settle();
    }

    // Queued evaluations run before the layout because an evaluation that changes the tree leaves
    // its old layout out of date, and dump() throws until the tree is laid out again. Whatever
    // changes the window here ends with this call, so focused() can be read straight after.
    void settle()
    {
        executor.runUntilIdle();
        tree.layout(Proposal::exactly({400, 300}));
    }
    void show(View root)
    {
        tree.setRoot(std::move(root));
        settle();
    }
    // The router's answer is kept aside while the window settles, so a caller gets both whether
    // the key was consumed and a tree whose dump already shows where the focus went.
    bool press(const KeyPress& key)
    {
        bool consumed = router.keyPressed(key);
        settle();
        return consumed;
    }
    // The press and the release reach the router at the same point with no evaluation or layout
    // between them, so both are judged against the same frames.
    void click(Point point)
    {
        router.pointerPressed(point, 1, {});
        router.pointerReleased(point, {});
        settle();
    }

    // The tag of the focused view in the dump; empty when none is focused.
    std::string focused() const { return focusedIn(tree.dump().root()); }
    // Depth first, a node before its children, so the outermost focused node gives the name. A
    // focused node without a tag answers with its kind: an unexpected focus then shows up in a
    // failure instead of looking like no focus at all.
    static std::string focusedIn(const LayoutDump::Node& node)
    {
        if (node.focused)
            return node.testTag.empty() ? node.kind : node.testTag;
        for (const LayoutDump::Node& child : node.children) {
            if (std::string found = focusedIn(child); !found.empty())
                return found;
        }
        return {};
    }
};

// `key` is just the label in a failure trace and may hold a remark such as "Tab wraps"; `press` is
// what is sent, and `focused` is the tag expected after it.
struct Step {
    const char* key;
    KeyPress press;
    const char* focused;
};

// Steps build on one another: each starts from the focus the one before it left, and none resets
// the window. One wrong step can therefore make the later ones fail too, and the first failure is
// the one to read.
void expectSteps(FocusWindow& window, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " to " + step.focused);
        window.press(step.press);
        EXPECT_EQ(window.focused(), step.focused) << window.tree.dump().text();
    }
}

// A text field a test finds by `tag`.
View field(const std::string& tag, double width)
{
    // The tag sits inside the frame, on the field itself, while the same word is also the
    // placeholder. The frame gives the width, which lets the form below use fields of unequal
    // widths in its columns.
    return TextField({.text = Binding<std::string>::constant(""), .placeholder = tag}).testTag(tag).frame(FixedFrame{width, 24});
}

// A focusable button a test finds by `tag`.
View button(const std::string& tag)
{
    // The action does nothing, as these buttons are there to be focused. The focusable modifier is
    // written out here, unlike in the test of buttons that are Tab stops by themselves.
    return Button(tag, [] {}).focusable().testTag(tag);
}

// Two columns of fields built column by column, so tree order (name, city, email, zip) is not
// reading order; below them two buttons of different heights on one line.
View twoColumnForm()
{
    // The rows of the form cut across its two inner stacks: name and email share the first line,
    // city and zip the second. Tab must therefore go name, email, city, zip, then cancel and ok.
    // With ok 28 high the two buttons need not have equal top edges, yet they still count as one
    // line.
    return VStack({HStack({VStack({field("name", 80), field("city", 80)}), VStack({field("email", 120), field("zip", 60)})}),
                   HStack({button("cancel"), Text("or"), button("ok").frame(FixedFrame{.height = 28})})});
}

TEST(FocusOrder, TabFollowsReadingOrderInBothDirectionsAndWrapsRound)
{
    struct Case {
        LayoutDirection direction;
        std::vector<Step> steps;
    };
    // With nothing focused, Tab enters at the first view and Shift+Tab at the last, which is why
    // the second case opens on "ok". Both cases expect the same logical order; what mirroring
    // changes is which side of the window a line starts from.
    const std::vector<Case> cases{
        {LayoutDirection::leftToRight,
         {{"Tab", tab, "name"},
          {"Tab", tab, "email"},
          {"Tab", tab, "city"},
          {"Tab", tab, "zip"},
          {"Tab", tab, "cancel"},
          {"Tab", tab, "ok"},
          {"Tab", tab, "name"},
          {"Shift+Tab", shiftTab, "ok"},
          {"Shift+Tab", shiftTab, "cancel"}}},
        // Mirrored: name is still the leading field of the first line, now on the right.
        {LayoutDirection::rightToLeft,
         {{"Shift+Tab", shiftTab, "ok"},
          {"Shift+Tab", shiftTab, "cancel"},
          {"Shift+Tab", shiftTab, "zip"},
          {"Shift+Tab", shiftTab, "city"},
          {"Tab", tab, "zip"},
          {"Tab", tab, "cancel"},
          {"Tab", tab, "ok"},
          {"Tab", tab, "name"},
          {"Tab", tab, "email"}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.direction == LayoutDirection::rightToLeft ? "right to left" : "left to right");
        // A new window for each direction, so that the second case also starts with nothing
        // focused. The direction goes in through the environment the tree is built with.
        FocusWindow window(twoColumnForm(), EnvironmentValues().with(env::layoutDirection, testCase.direction));
        EXPECT_EQ(window.focused(), "") << "nothing has the focus until asked";
        expectSteps(window, testCase.steps);
    }
}

TEST(FocusOrder, SectionsStepByCtrlTabAndF6BothWaysAndEnterWhereTheyLeftOff)
{
    View sidebar = VStack({box("inbox"), box("pins")}).focusSection();
    View content = VStack({box("first row"), box("second row")}).focusSection();
    // The footer is outside every section: its views form one more.
    View root = VStack({HStack({sidebar, content}), box("search")});
    FocusWindow window(root);
    // There are three stops for the section keys: sidebar, content, and the search box on its own.
    // A section entered for the first time gives its first view ("inbox", "first row"). One
    // entered again gives the view last focused in it, so the wrap from "search" lands on "pins"
    // and the step back into the content on "second row".
    expectSteps(window,
                {{"Ctrl+Tab", ctrlTab, "inbox"},
                 {"Tab", tab, "pins"},
                 {"Tab stays in its section", tab, "inbox"},
                 {"Shift+Tab", shiftTab, "pins"},
                 {"Ctrl+Tab", ctrlTab, "first row"},
                 {"Tab", tab, "second row"},
                 {"F6", f6, "search"},
                 {"F6 wraps to the remembered view", f6, "pins"},
                 {"Shift+F6 wraps back", shiftF6, "search"},
                 {"Ctrl+Shift+Tab", ctrlShiftTab, "second row"},
                 {"Ctrl+Shift+Tab", ctrlShiftTab, "pins"}});
}

TEST(FocusOrder, NoFocusableViewLeavesTheFocusKeysToTheWindow)
{
    FocusWindow window(VStack({Text("plain")}));
    // One window serves all four keys, since none of them finds anything to focus. The result
    // false tells the caller that the key was not used and is free for something else.
    for (const KeyPress& key : {tab, shiftTab, ctrlTab, f6})
        EXPECT_FALSE(window.press(key));
}

// Rows by id, each focusable; the model may own which one is focused.
View focusableRows(const std::vector<int>& ids, bool disableSecond = false, Binding<std::optional<int>>* focus = nullptr)
{
    // The id of a row is its number, so a row present before and after a change stays the same
    // view, and with it the focus it holds. Rows are told apart by number and not by position in
    // the list.
    return VStack({ForEach(
        ids, [](int id) { return id; },
        [&](int id) {
            // Disabling goes by id: with {1, 3} no row is disabled even when `disableSecond` is
            // set. A null `focus` leaves the rows without a binding, and the focus then belongs to
            // the window alone.
            View row = box("row " + std::to_string(id)).disabled(disableSecond && id == 2);
            return focus != nullptr ? row.focused(*focus, id) : row;
        })});
}

TEST(FocusMoves, AViewThatLeavesOrIsDisabledWhileFocusedHandsTheFocusToItsNearestNeighbour)
{
    FocusWindow window(focusableRows({1, 2, 3, 4}));
    window.press(tab);
    window.press(tab);
    ASSERT_EQ(window.focused(), "row 2");

    struct Case {
        const char* change;
        std::vector<int> ids;
        bool disableSecond;
        const char* focused;
    };
    // The changes follow one another on one window. Row 2 is disabled and row 3 takes over; row 3
    // leaves and the next one, row 4, is preferred to row 2 before it; row 4 leaves with nothing
    // after it, so row 2 gets the focus; then row 2 is disabled and row 1 before it is what
    // remains. An empty list ends with no focus.
    const std::vector<Case> cases{
        {"the focused row is disabled", {1, 2, 3, 4}, true, "row 3"},
        {"the focused row leaves", {1, 2, 4}, false, "row 4"},
        {"the last row leaves while focused", {1, 2}, false, "row 2"},
        {"the focused row is disabled with none after it", {1, 2}, true, "row 1"},
        {"every row leaves", {}, false, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.change);
        window.show(focusableRows(testCase.ids, testCase.disableSecond));
        EXPECT_EQ(window.focused(), testCase.focused);
    }
}

TEST(FocusMoves, TabSkipsADisabledView)
{
    FocusWindow window(focusableRows({1, 2, 3}, true));
    // The third step shows that the wrap works with a disabled row between: from row 3, the last,
    // Tab returns to row 1.
    expectSteps(window, {{"Tab", tab, "row 1"}, {"Tab", tab, "row 3"}, {"Tab", tab, "row 1"}});
}

// Boxes stacked over one another, so only tree order tells them apart; a change keeps every
// element (same ids, same kinds of view).
View stackedBoxes(const std::vector<std::string>& tags, const std::string& notFocusable = "")
{
    return ZStack({ForEach(
        tags, [](const std::string& tag) { return tag; },
        [&](const std::string& tag) {
            // The modifier is there for each box and just its argument changes. Leaving it out for
            // one box would change the kind of view and so replace the element, which is not what
            // this test is about.
            return Text(tag).frame(FixedFrame{80, 20}).focusable(tag != notFocusable).testTag(tag);
        })});
}

TEST(FocusOrder, ViewsKeptByAChangeAreMetInTheirNewOrderAndAsTheyNowTakeTheFocus)
{
    FocusWindow window(stackedBoxes({"a", "b", "c"}));
    expectSteps(window, {{"Tab", tab, "a"}, {"Tab", tab, "b"}, {"Tab", tab, "c"}});
    // The focus is on "c", which was last and is now first. Tab must go on from its new place, to
    // "b" and then "a"; an order remembered from before the change would wrap to "a" at once.
    window.show(stackedBoxes({"c", "b", "a"}));
    expectSteps(window, {{"Tab after reordering", tab, "b"}, {"Tab", tab, "a"}});
    // Neither the ids nor their order change here, only whether "b" takes the focus. The focus is
    // on "a", now last, so the first Tab wraps to "c" and the second has to pass over "b".
    window.show(stackedBoxes({"c", "b", "a"}, "b"));
    expectSteps(window, {{"Tab wraps", tab, "c"}, {"Tab skips the view no longer focusable", tab, "a"}});
    window.show(stackedBoxes({"c", "b", "a"}));
    expectSteps(window, {{"Tab wraps", tab, "c"}, {"Tab reaches the view focusable again", tab, "b"}});
}

TEST(FocusMoves, AClickFocusesOnlyViewsThatTakeTheFocusByClickAndTabOnlyThoseThatTakeItByTab)
{
    View root = VStack({box("both"), box("tab only", 80, 20, FocusInteractions::tab), box("click only", 80, 20, FocusInteractions::click),
                        Text("plain").testTag("plain")});
    FocusWindow window(root);
    // The frame is looked up at each call and not kept, because the window is laid out again after
    // each click and key.
    auto centre = [&](const char* tag) {
        const Rect frame = window.tree.dump().find(tag).frame;
        return Point{frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2};
    };

    window.click(centre("tab only"));
    EXPECT_EQ(window.focused(), "");
    window.click(centre("click only"));
    EXPECT_EQ(window.focused(), "click only");
    window.click(centre("plain"));
    EXPECT_EQ(window.focused(), "click only") << "a click on nothing focusable leaves the focus be";
    // The focus stands on the view that Tab itself would not stop at. Its place in the order still
    // counts: nothing after it takes Tab, so the step wraps to "both".
    expectSteps(window,
                {{"Tab from a view Tab skips", tab, "both"}, {"Tab", tab, "tab only"}, {"Tab skips the click-only view", tab, "both"}});
    window.click(centre("both"));
    EXPECT_EQ(window.focused(), "both");
}

TEST(FocusMoves, AButtonIsATabStopOfItsOwnUnlessAFocusModifierAroundDecidesAndSpaceOrEnterPressesIt)
{
    std::vector<std::string> pressed;
    // This local lambda hides the helper of the same name and adds no focusable modifier, so what
    // the buttons do here is their own behaviour and that of the modifiers put around them below.
    auto button = [&](const std::string& name) { return Button(name, [&pressed, name] { pressed.push_back(name); }).testTag(name); };
    // Tab has three stops in this tree: "own", the row as a whole, and "last". The modifier around
    // a button decides for it: the first row takes Tab in place of its two parts, the second takes
    // clicks only, and focusable(false) leaves its button out.
    View root = VStack({button("own"), HStack({button("part 1"), button("part 2")}).focusable(true, FocusInteractions::tab).testTag("row"),
                        HStack({button("click part")}).focusable(true, FocusInteractions::click), button("kept out").focusable(false),
                        button("disabled").disabled(), button("last")});
    FocusWindow window(root);
    const KeyPress space{.key = Key::space}, enter{.key = Key::enter}, ctrlEnter{.key = Key::enter, .modifiers = EventModifiers::ctrl};

    window.press(tab);
    EXPECT_TRUE(window.press(space));
    window.press(tab);
    EXPECT_EQ(window.focused(), "row");
    EXPECT_FALSE(window.press(space)) << "a part of the row pressed by the row's key";
    window.press(tab);
    EXPECT_TRUE(window.press(enter)) << "Tab skipped the buttons kept out and the disabled one";
    EXPECT_FALSE(window.press(ctrlEnter));
    const Rect own = window.tree.dump().find("own").frame;
    window.click({own.minX() + own.width() / 2, own.minY() + own.height() / 2});
    EXPECT_TRUE(window.press(space)) << "the click took the focus";
    window.press(tab);
    EXPECT_TRUE(window.press(enter)) << "Tab wraps round";
    // The entries in turn: Space on "own", Enter on "last", the click on "own", Space on "last",
    // and Enter on "own" after Tab wrapped. The click pressed its button while the keyboard focus
    // stayed on "last", which is why the fourth entry is "last". Neither Space on the row nor
    // Ctrl+Enter added an entry.
    EXPECT_EQ(pressed, (std::vector<std::string>{"own", "last", "own", "last", "own"}));
}

TEST(FocusMoves, AFieldThatLeavesNeverHandsTheFocusToAButtonBesideIt)
{
    // Keys typed for the field would otherwise reach the button, and Space would press it.
    const auto form = [](bool withField) {
        std::vector<View> views{Button("Change", [] {}).testTag("change")};
        if (withField)
            views.push_back(box("note"));
        return VStack(std::move(views));
    };
    FocusWindow window(form(true));
    window.press(tab);
    window.press(tab);
    ASSERT_EQ(window.focused(), "note");
    window.show(form(false));
    // In the tests with rows a neighbour takes over. Here the one view left is a button, and no
    // focus at all is preferred to that.
    EXPECT_EQ(window.focused(), "");
}

TEST(FocusMoves, AModelOwnsWhichRowIsFocusedThroughTheValueBinding)
{
    std::optional<int> focusedRow;
    std::vector<std::optional<int>> writes;
    // Both functions refer to locals of the test, which are declared before the window and so
    // outlive it. The getter answers with the row the model wants focused, and each row compares
    // that with its own id.
    Binding<std::optional<int>> focus{[&] { return focusedRow; },
                                      [&](std::optional<int> row) {
                                          writes.push_back(row);
                                          focusedRow = row;
                                      }};
    FocusWindow window(focusableRows({1, 2, 3}, false, &focus));
    EXPECT_EQ(window.focused(), "");

    // Assigning the variable signals nothing to the tree, as it is a plain local and no observed
    // model. The show() after it is what makes the binding be read again.
    focusedRow = 3;
    window.show(focusableRows({1, 2, 3}, false, &focus));
    EXPECT_EQ(window.focused(), "row 3");
    window.press(tab);
    EXPECT_EQ(window.focused(), "row 1");
    EXPECT_EQ(focusedRow, 1) << "moving the focus writes the model";

    focusedRow = std::nullopt;
    window.show(focusableRows({1, 2, 3}, false, &focus));
    EXPECT_EQ(window.focused(), "") << "the model clearing its row takes the focus away";

    // Row 2 is named but the list holds just 1 and 3. The focus does not fall to a neighbour,
    // since row 2 never had it to hand on.
    focusedRow = 2;
    window.show(focusableRows({1, 3}, false, &focus));
    EXPECT_EQ(window.focused(), "") << "a row the model names that is not shown takes nothing";
}

// Draws a ring when the environment says it has the focus.
struct RingedLabel {
    std::string label;

    // Reading env::isFocused is what gets this body run again when the focus moves, though the
    // label is unchanged. The focusable modifier must stand around the component for the value to
    // reach it, as it does in the test below.
    View body(Context& context) const { return Text(context.environment(env::isFocused) ? "[" + label + "]" : label); }
    bool operator==(const RingedLabel&) const = default;
};

TEST(FocusMoves, TheFocusedViewReadsItInTheEnvironmentAndTheAccessibilityTreeSaysSo)
{
    View root = VStack({View(RingedLabel{"copy"}).focusable().testTag("copy"), View(RingedLabel{"paste"}).focusable().testTag("paste")});
    FocusWindow window(root);
    window.press(tab);
    EXPECT_EQ(window.tree.dump().find("copy").text->text, "[copy]");
    EXPECT_EQ(window.tree.dump().find("paste").text->text, "paste");
    window.press(tab);
    EXPECT_EQ(window.tree.dump().find("copy").text->text, "copy");
    EXPECT_EQ(window.tree.dump().find("paste").text->text, "[paste]");

    // Taken after the second Tab, so "paste" holds the focus. Elements are looked up by label, and
    // the label follows the text drawn: the focused one is found as "[paste]", the other as plain
    // "copy".
    const AccessibilityElement accessibility = window.tree.accessibility();
    ASSERT_NE(accessibility.find("[paste]"), nullptr) << accessibility.text();
    EXPECT_TRUE(accessibility.find("[paste]")->isFocused);
    EXPECT_TRUE(accessibility.find("copy")->isFocusable);
    EXPECT_FALSE(accessibility.find("copy")->isFocused);
}

TEST(FocusRouting, KeyPressesGoToTheMonitorsThenAlongTheFocusChainInnermostFirst)
{
    std::vector<std::string> offered;
    auto handler = [&](std::string name, std::string consumes) {
        // The name and the character are captured by value because they are parameters that end
        // with the call, while `offered` is shared by all the handlers. A handler notes that it
        // was asked before it decides, so one that declines a key is recorded as well.
        return [&offered, name, consumes](const KeyPress& press) {
            offered.push_back(name);
            return press.character == consumes;
        };
    };
    View root = VStack({box("inner").onKeyPress(handler("inner", "i")), box("other").onKeyPress(handler("other", "o"))})
                    .onKeyPress(handler("ancestor", "a"))
                    .onKeyMonitor(handler("monitor", "m"));
    FocusWindow window(root);
    // The list is cleared first, so it holds the handlers asked about this key alone, and neither
    // earlier keys nor the Tab that moves the focus.
    auto type = [&](const char* character) {
        offered.clear();
        return window.press({.key = Key::character, .character = character, .text = character});
    };
    EXPECT_FALSE(type("i"));
    EXPECT_EQ(offered, std::vector<std::string>{"monitor"}) << "with nothing focused only monitors hear keys";

    window.press(tab);
    struct Case {
        const char* character;
        bool consumed;
        std::vector<std::string> offered;
    };
    // The first handler that consumes a key ends its way: "m" stops at the monitor, "i" at the
    // focused box, "a" at the ancestor. With "o" the key passes all three and comes back unused,
    // because "other" is beside the focused box and not around it.
    const std::vector<Case> cases{
        {"m", true, {"monitor"}},
        {"i", true, {"monitor", "inner"}},
        {"a", true, {"monitor", "inner", "ancestor"}},
        {"o", false, {"monitor", "inner", "ancestor"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.character);
        EXPECT_EQ(type(testCase.character), testCase.consumed);
        EXPECT_EQ(offered, testCase.offered);
    }
}

// A window with a field bound to `fieldFocused` and, while `sheets` names them, modal sheets of two
// boxes each over it, the later standing over the earlier. A sheet types what it is given into `typed`.
struct SheetWindow {
    bool fieldFocused = true;
    std::vector<std::string> writes;
    std::string typed;
    std::vector<std::string> sheets;
    std::optional<FocusWindow> window;

    // The window is made in the constructor's body, once the members that root() reads have their
    // values. The views hold `this` in their handlers, so a SheetWindow has to stay where it was
    // built; being declared last, the window is also the first member to be destroyed.
    SheetWindow() { window.emplace(root()); }

    View root()
    {
        Binding<bool> binding{[this] { return fieldFocused; },
                              [this](bool focused) {
                                  writes.push_back(focused ? "field on" : "field off");
                                  fieldFocused = focused;
                              }};
        std::vector<View> layers{VStack({field("field", 120).focused(binding), box("beside")})};
        for (const std::string& sheet : sheets) {
            // The sheet's name is copied into the handler, since show() replaces the list the loop
            // runs over. The handler takes just the presses that carry text, so Tab and F6 pass it
            // and still move the focus. The name is also the view's id, which keeps "lower" the
            // same sheet when "upper" joins it.
            layers.push_back(VStack({box(sheet + " first"), box(sheet + " second")})
                                 .onKeyPress([this, sheet](const KeyPress& press) {
                                     typed += sheet + ":" + press.text + " ";
                                     return !press.text.empty();
                                 })
                                 .focusSection(FocusPresentation::modal)
                                 .id(ViewID(sheet)));
        }
        return ZStack(std::move(layers));
    }
    void show(std::vector<std::string> shown)
    {
        // The list must be replaced before root() is called, as root() builds one layer for each
        // name in it.
        sheets = std::move(shown);
        window->show(root());
    }
    std::string focused() const { return window->focused(); }
};

TEST(FocusModal, ASheetTakesTheFocusAsItAppearsKeepsTheStepsInsideAndGivesTheFocusBackAsItGoes)
{
    SheetWindow sheets;
    ASSERT_EQ(sheets.focused(), "field");
    // Drops what was written while the field got its first focus, so that the check after the
    // sheet appears sees the sheet's effect alone.
    sheets.writes.clear();

    sheets.show({"sheet"});
    EXPECT_EQ(sheets.focused(), "sheet first");
    EXPECT_EQ(sheets.writes, std::vector<std::string>{"field off"}) << "the field's binding hears it lost the focus";
    EXPECT_TRUE(sheets.window->press({.key = Key::character, .character = "w", .text = "w"}));
    EXPECT_EQ(sheets.typed, "sheet:w ") << "typed keys are the sheet's, not the field's";
    expectSteps(*sheets.window,
                {{"Tab", tab, "sheet second"},
                 {"Tab wraps inside the sheet", tab, "sheet first"},
                 {"Shift+Tab", shiftTab, "sheet second"},
                 {"Ctrl+Tab finds no section outside", ctrlTab, "sheet second"},
                 {"F6 neither", f6, "sheet second"}});

    sheets.show({});
    EXPECT_EQ(sheets.focused(), "field");
    EXPECT_TRUE(sheets.fieldFocused) << "giving the focus back writes the binding";
    expectSteps(*sheets.window, {{"Tab leaves the field again", tab, "beside"}});
}

TEST(FocusModal, TheFocusGoesBackToWhatHadItWhenTheSheetCame)
{
    struct Case {
        const char* name;
        std::function<void(SheetWindow&)> arrange;
        std::vector<std::vector<std::string>> shows;
        const char* focused;
    };
    // Each case gets a fresh window with the field focused. `arrange` sets up who has the focus,
    // then each list in `shows` is put up in turn. With {"lower"}, {"lower", "upper"}, {"lower"}
    // the upper sheet gives the focus back to "lower first", not to the field; when two sheets
    // come and go together, the field gets it.
    const std::vector<Case> cases{
        {"nothing had it: nothing gets it back",
         [](SheetWindow& sheets) {
             // Clearing the model's value is not enough: the second show() has the binding read
             // again, and the field then gives up the focus before the sheet comes.
             sheets.fieldFocused = false;
             sheets.show({});
         },
         {{"sheet"}, {}},
         ""},
        {"a view Tab reached gets it back", [](SheetWindow& sheets) { sheets.window->press(tab); }, {{"sheet"}, {}}, "beside"},
        {"a sheet over a sheet gives it back to the one below",
         [](SheetWindow&) {},
         {{"lower"}, {"lower", "upper"}, {"lower"}},
         "lower first"},
        {"two sheets at once give it back to the field", [](SheetWindow&) {}, {{"lower", "upper"}, {}}, "field"},
        {"a binding asking for a view outside meanwhile is refused",
         [](SheetWindow& sheets) {
             // "beside" has the focus as the sheet comes. The model then asks for the field behind
             // it, which is refused and written back as false. The request also leaves no trace in
             // what is remembered: once the sheet goes, the focus returns to "beside" and not to
             // the field.
             sheets.window->press(tab);
             sheets.show({"sheet"});
             sheets.fieldFocused = true;
             sheets.show({"sheet"});
             EXPECT_EQ(sheets.focused(), "sheet first");
             EXPECT_FALSE(sheets.fieldFocused) << "the binding reads that the field has no focus";
         },
         {{}},
         "beside"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SheetWindow sheets;
        testCase.arrange(sheets);
        for (const std::vector<std::string>& shown : testCase.shows)
            sheets.show(shown);
        EXPECT_EQ(sheets.focused(), testCase.focused) << sheets.window->tree.dump().text();
    }
}

// The labels of the elements a screen reader is told are focused, depth first, joined by "+".
std::string focusedLabels(const AccessibilityElement& element)
{
    // A "+" is put in only between two labels that are not empty, so two focused elements "a" and
    // "b" give "a+b" and a test expecting one label fails. A focused element with an empty label
    // adds nothing, so the result cannot tell it from no focused element.
    std::string labels = element.isFocused ? element.label : "";
    for (const AccessibilityElement& child : element.children) {
        const std::string inside = focusedLabels(child);
        labels += labels.empty() || inside.empty() ? inside : "+" + inside;
    }
    return labels;
}

// A window of regions around a field that holds the keyboard focus and types what it is given
// into `typed`: the search row (the field, and the status beside it), the scopes below it, the
// clips and a footer with a button. Visiting order puts the scopes (order 1) before the status
// (order 2), though the status reads first. `read` names the region the model says is read; a
// modal sheet stands over it all while `sheetShown`.
struct RegionWindow {
    std::optional<std::string> read{"Search"};
    bool statusShown = true;
    bool sheetShown = false;
    std::vector<std::string> writes;
    // What the reading handler heard: a region's name, or "keyboard".
    std::vector<std::string> told;
    std::string typed;
    std::optional<FocusWindow> window;

    RegionWindow()
    {
        // The first layout happens inside emplace(), before the handler is set, so `told` begins
        // with the changes a test makes itself.
        window.emplace(root());
        window->tree.focus().setReadingChangeHandler([this](Element* region) {
            // The cast is unchecked and rests on the handler being given either null, for the
            // reading being back with the keyboard focus, or an element whose node is a
            // FocusSectionNode with a region.
            told.push_back(region != nullptr ? static_cast<const FocusSectionNode&>(*region->node).region().name : "keyboard");
        });
    }

    FocusRegion region(const std::string& name, int order)
    {
        return {.name = name,
                .order = order,
                .isRead = {[this, name] { return read == name; },
                           [this, name](bool isRead) {
                               writes.push_back(name + (isRead ? " on" : " off"));
                               // Switching off clears the model only while it still names this
                               // region. If "Status" was switched on first and "Scopes" is
                               // switched off after it, `read` stays "Status"; a plain reset would
                               // lose the new region.
                               if (isRead)
                                   read = name;
                               else if (read == name)
                                   read.reset();
                           }}};
    }
    View drawnRegion(const std::string& text, const std::string& name, int order)
    {
        // Nothing in it is focusable, so Tab has no stop here and the section keys are what
        // reaches it. The text is in lower case and the region's name is not, which lets a test
        // see that the screen reader is told the name.
        return Text(text)
            .frame(FixedFrame{120, 20})
            .accessibilityElement(AccessibilityChildBehavior::contain)
            .focusSection(region(name, order));
    }
    View root()
    {
        // The binding reads true at all times, so the field asks for the keyboard focus from the
        // start. Its handler takes presses that carry text and lets F6 and Tab through to the
        // focus keys.
        View query = field("query", 200)
                         .focused(Binding<bool>::constant(true))
                         .onKeyPress([this](const KeyPress& press) {
                             typed += press.text;
                             return !press.text.empty();
                         })
                         .focusSection(region("Search", 0));
        std::vector<View> searchRow{query};
        if (statusShown)
            searchRow.push_back(drawnRegion("status", "Status", 2));
        // Clips and footer both have order 3, and between equals the place in the tree decides:
        // the clips come first. The visiting order is then Search, Scopes, Status, Clips, Footer.
        std::vector<View> layers{
            VStack({HStack(std::move(searchRow)), drawnRegion("scopes", "Scopes", 1), drawnRegion("clips", "Clips", 3),
                    button("done").accessibilityElement(AccessibilityChildBehavior::contain).focusSection(region("Footer", 3))})};
        if (sheetShown)
            layers.push_back(VStack({box("sheet first"), box("sheet second")}).focusSection(FocusPresentation::modal));
        return ZStack(std::move(layers));
    }
    // Changes to `read`, `statusShown` and `sheetShown` take effect here, when the views are built
    // anew from them.
    void show() { window->show(root()); }
    std::string readAs() const { return focusedLabels(window->tree.accessibility()); }
};

TEST(FocusRegions, SectionKeysStepTheReadingFocusInVisitingOrderWhileTheKeyboardFocusAndTypingStayInTheField)
{
    const KeyPress letter{.key = Key::character, .character = "w", .text = "w"};
    struct Case {
        const char* key;
        KeyPress press;
        // The focused element a screen reader is told of; empty while that is the field.
        const char* readAs;
        std::optional<std::string> read;
    };
    const std::vector<Case> cases{
        {"F6 to the scopes, by order before the status", f6, "Scopes", "Scopes"},
        {"F6", f6, "Status", "Status"},
        {"F6", f6, "Clips", "Clips"},
        {"F6 to the footer, of the clips' order and after them", f6, "Footer", "Footer"},
        {"F6 wraps to the field's region, which the field speaks for", f6, "", "Search"},
        {"Shift+F6 wraps back", shiftF6, "Footer", "Footer"},
        {"Ctrl+Shift+Tab", ctrlShiftTab, "Clips", "Clips"},
        {"Ctrl+Tab", ctrlTab, "Footer", "Footer"},
        {"typing keeps the reading focus where it is", letter, "Footer", "Footer"},
    };
    // One window runs through all the cases, so each key starts from the region the one before it
    // reached.
    RegionWindow regions;
    ASSERT_EQ(regions.window->focused(), "query");
    ASSERT_EQ(regions.readAs(), "");
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.key);
        EXPECT_TRUE(regions.window->press(testCase.press));
        EXPECT_EQ(regions.readAs(), testCase.readAs) << regions.window->tree.accessibility().text();
        EXPECT_EQ(regions.read, testCase.read);
        EXPECT_EQ(regions.window->focused(), "query") << "the keyboard focus stays in the field";
    }
    EXPECT_EQ(regions.typed, "w");
    // Eight writes for nine keys, as the typed letter moves nothing. No "off" is among them: the
    // region left is not switched off separately, because writing the new name already replaces
    // the old one.
    EXPECT_EQ(
        regions.writes,
        (std::vector<std::string>{"Scopes on", "Status on", "Clips on", "Footer on", "Search on", "Footer on", "Clips on", "Footer on"}))
        << "the model holds one region read: each step writes the region reached alone";
    // Arriving at the field's own region is reported as "keyboard" and not as "Search", though the
    // model does hold "Search" at that point.
    EXPECT_EQ(regions.told, (std::vector<std::string>{"Scopes", "Status", "Clips", "Footer", "keyboard", "Footer", "Clips", "Footer"}));
}

TEST(FocusRegions, TheReadingFocusFollowsItsBindingTheKeyboardFocusAndRegionsThatLeave)
{
    struct Case {
        const char* name;
        std::function<void(RegionWindow&)> act;
        const char* readAs;
        std::optional<std::string> read;
        std::vector<std::string> told;
    };
    // In these cases `told` is the whole list of reports, so it also fixes when the handler stays
    // silent: Tab into the footer, and a sheet coming and going, end the reading of the scopes
    // without a "keyboard" entry.
    const std::vector<Case> cases{
        {"the model moves it, and nothing is written back",
         [](RegionWindow& regions) {
             regions.read = "Clips";
             regions.show();
         },
         "Clips",
         "Clips",
         {"Clips"}},
        {"the model lets it go, and it is with the keyboard focus again",
         [](RegionWindow& regions) {
             regions.window->press(f6);
             // The model is cleared from outside, not through the region's binding, so show() is
             // needed before the tree notices and reports the keyboard focus.
             regions.read.reset();
             regions.show();
         },
         "",
         std::nullopt,
         {"Scopes", "keyboard"}},
        {"Tab moves the keyboard focus out of the field's region, and takes the reading focus along",
         [](RegionWindow& regions) {
             regions.window->press(f6);
             regions.window->press(tab);
             EXPECT_EQ(regions.window->focused(), "done") << "a region is no section to Tab";
         },
         "done",
         std::nullopt,
         {"Scopes"}},
        {"the status read leaves: the screen reader hears the keyboard focus, and F6 goes on after its place",
         [](RegionWindow& regions) {
             // Two steps of F6 reach the status, of order 2. When it is gone its place is still
             // remembered: F6 goes on to the clips of order 3 and, in the next case, Shift+F6 goes
             // back to the scopes of order 1, not round from the field's region.
             regions.window->press(f6);
             regions.window->press(f6);
             regions.statusShown = false;
             regions.show();
             EXPECT_EQ(regions.readAs(), "");
             regions.window->press(f6);
         },
         "Clips",
         "Clips",
         {"Scopes", "Status", "keyboard", "Clips"}},
        {"and Shift+F6 before it",
         [](RegionWindow& regions) {
             regions.window->press(f6);
             regions.window->press(f6);
             regions.statusShown = false;
             regions.show();
             regions.window->press(shiftF6);
         },
         "Scopes",
         "Scopes",
         {"Scopes", "Status", "keyboard", "Scopes"}},
        {"a modal sheet takes the section keys and the screen reader while it lasts",
         [](RegionWindow& regions) {
             regions.window->press(f6);
             regions.sheetShown = true;
             regions.show();
             EXPECT_EQ(regions.readAs(), "sheet first") << "the sheet's view has the focus";
             // This F6 finds no region to step to while the sheet is up, which shows in `told`
             // holding just the "Scopes" from before it. After the sheet goes the reading does not
             // return to the scopes: `read` is empty.
             regions.window->press(f6);
             regions.sheetShown = false;
             regions.show();
         },
         "",
         std::nullopt,
         {"Scopes"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RegionWindow regions;
        testCase.act(regions);
        EXPECT_EQ(regions.readAs(), testCase.readAs) << regions.window->tree.accessibility().text();
        EXPECT_EQ(regions.read, testCase.read);
        EXPECT_EQ(regions.told, testCase.told);
    }
}

} // namespace
} // namespace tavlo::ui
