// The widget's accessibility tree as Qt's accessibility layer walks it, and the first frame.
#include "UITestSupport/Rendering.h"
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/ViewWidget.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPainter>

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

// Builds small view trees and looks at them from Qt's side. The first test asks Qt for the
// widget's accessible interface, walks its children against a table, and then runs actions by
// name, watching counters that the view's closures raise. The second paints a widget that is never
// shown by grabbing it, and counts how often its first-frame action runs. In both, settle() comes
// before the results that depend on pending work are read.
TEST(AccessibilityBridge, QtWalksTheTreeWithItsRolesNamesStatesAndActions)
{
    int copies = 0;
    int pins = 0;
    // `contain` makes the row an element of its own and keeps its two texts as children below it.
    // The counters are declared before the harness because the closures hold references to them.
    WidgetHarness harness(VStack({
                              Text("Recent").accessibilityAddTraits(AccessibilityTraits::header),
                              Button("Copy", [&] { ++copies; }),
                              HStack({Text("Clip"), Text("today")})
                                  .accessibilityElement(AccessibilityChildBehavior::contain)
                                  .accessibilityLabel("Row")
                                  .accessibilityHint("Pastes the clip")
                                  .accessibilityAddTraits(AccessibilityTraits::selected)
                                  .accessibilityAction("Pin", [&] { ++pins; }),
                          }),
                          {200, 120});
    harness.settle();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&harness.widget());
    ASSERT_NE(window, nullptr);
    // The three children are those of the VStack; the stack itself is not an element. The check is
    // fatal because the loop below indexes up to 2.
    ASSERT_EQ(window->childCount(), 3);

    struct Expected {
        QAccessible::Role role;
        QString name;
        bool selected;
        int children;
    };
    // The header trait turns a text into a Heading, and the button has no children because its
    // title serves as its name.
    const Expected expected[] = {
        {QAccessible::Heading, "Recent", false, 0},
        {QAccessible::Button, "Copy", false, 0},
        {QAccessible::Grouping, "Row", true, 2},
    };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QAccessibleInterface* element = window->child(index);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role(), expected[index].role);
        EXPECT_EQ(element->text(QAccessible::Name), expected[index].name);
        EXPECT_EQ(element->state().selected, expected[index].selected);
        EXPECT_EQ(element->childCount(), expected[index].children);
        // Parent, index and child must agree in both directions, or a client walking up and down
        // the tree would lose its place.
        EXPECT_EQ(element->parent(), window);
        EXPECT_EQ(window->indexOfChild(element), index);
        // This compares pointers: asking twice must return the same interface object, not an equal
        // new one.
        EXPECT_EQ(window->child(index), element) << "the same element keeps one interface";
    }
    QAccessibleInterface* row = window->child(2);
    EXPECT_EQ(row->text(QAccessible::Description), "Pastes the clip");
    EXPECT_EQ(row->child(1)->text(QAccessible::Name), "today");
    EXPECT_EQ(row->child(1)->role(), QAccessible::StaticText);

    QAccessibleActionInterface* copy = window->child(1)->actionInterface();
    ASSERT_NE(copy, nullptr);
    // Exact equality, so the button offers the press action and nothing else.
    EXPECT_EQ(copy->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    copy->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(copies, 1);
    // A custom action is reached by the name given to accessibilityAction().
    row->actionInterface()->doAction("Pin");
    EXPECT_EQ(pins, 1);
}

TEST(AccessibilityBridge, TheFirstFrameActionRunsOncePerWindow)
{
    WidgetHarness harness(Text("Shown"), {100, 40});
    // Uses the harness's executor, so it is declared after the harness and destroyed before it.
    ViewWidget hidden(Text("Panel"), harness.executor(), testing::testMeasurer());
    hidden.resize(100, 40);
    int runs = 0;
    hidden.onFirstFrame([&] { ++runs; });
    harness.settle();
    EXPECT_EQ(runs, 0) << "nothing painted yet";
    // grab() renders the widget into a pixmap, which paints it without showing it. The second grab
    // proves that a further frame does not run the action again.
    hidden.grab();
    hidden.grab();
    harness.settle();
    EXPECT_EQ(runs, 1);
    // No paint follows this request, so the count can reach 2 only because the earlier frame is
    // remembered.
    hidden.onFirstFrame([&] { ++runs; });
    harness.settle();
    EXPECT_EQ(runs, 2) << "a request after the first frame runs at once";
}

} // namespace
} // namespace tavlo::ui
