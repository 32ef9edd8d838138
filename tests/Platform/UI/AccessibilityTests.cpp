// The semantic pass over laid-out views, read from the accessibility tree.
#include "LayoutTesting.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Accessibility/ScreenReaderAnnouncer.h"
#include "Platform/UI/Text/Text.h"
#include "TestSupport/CapturedLog.h"

#include <gtest/gtest.h>

namespace tavlo::ui {
namespace {

// Lays the view out at 200 by 200 and reads the semantic tree inside the callback, where the
// ViewTree is at hand. The element comes back by value, so the tests can search it and perform its
// actions after this call has returned.
AccessibilityElement accessibilityOf(View view)
{
    return readLaidOut(std::move(view), {200, 200}, {}, [](const ViewTree& tree) { return tree.accessibility(); });
}

TEST(Accessibility, ChildBehavioursShapeTheTree)
{
    // A lambda, so each case starts from a fresh stack. The rectangle has no label and must not
    // show up in any expected tree.
    auto pair = [] { return HStack({Text("Pinned"), Text("3 items"), Rectangle()}); };
    struct Case {
        const char* name;
        View view;
        std::string expected;
    };
    // The expected strings are whole dumps: the root is the first line, and each level below it is
    // indented by two more spaces. In the contain case the group therefore stands at two spaces
    // and its texts at four.
    const Case cases[] = {
        {"plain views pass their texts up", pair(), "element\n  staticText \"Pinned\"\n  staticText \"3 items\"\n"},
        {"combine joins the labels", pair().accessibilityElement(AccessibilityChildBehavior::combine),
         "element\n  staticText \"Pinned, 3 items\"\n"},
        {"combine under a label takes it",
         pair().accessibilityElement(AccessibilityChildBehavior::combine).accessibilityLabel("Pinned chip"),
         "element\n  staticText \"Pinned chip\"\n"},
        {"contain keeps children in a group",
         pair().accessibilityElement(AccessibilityChildBehavior::contain).accessibilityLabel("Filters"),
         "element\n  group \"Filters\"\n    staticText \"Pinned\"\n    staticText \"3 items\"\n"},
        {"ignore keeps only its own", pair().accessibilityLabel("Ring").accessibilityElement(AccessibilityChildBehavior::ignore),
         "element\n  element \"Ring\"\n"},
        {"hidden leaves the subtree out", VStack({Text("Shown"), pair().accessibilityHidden()}), "element\n  staticText \"Shown\"\n"},
        {"the outer of two labels in a chain wins", pair().accessibilityLabel("Inner").accessibilityLabel("Outer"),
         "element\n  staticText \"Outer\"\n"},
        {"a label on branching views combines them", pair().accessibilityLabel("Summary"), "element\n  staticText \"Summary\"\n"},
        {"a picture without a label is decoration", VStack({Rectangle(), Text("Only")}), "element\n  staticText \"Only\"\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Comparing the whole dump also catches an extra element, a changed role or a different
        // order, which looking up single labels would miss.
        EXPECT_EQ(accessibilityOf(test.view).text(), test.expected);
    }
}

TEST(Accessibility, TraitsGiveRolesAndStates)
{
    // Each element is found again by its label, so the labels here must stay distinct. The
    // rectangle takes part only because it is given one.
    AccessibilityElement tree = accessibilityOf(VStack({
        Text("Recent").accessibilityAddTraits(AccessibilityTraits::header),
        Text("Row").accessibilityAddTraits(AccessibilityTraits::selected).accessibilityHint("Pastes the clip").accessibilityValue("2 of 5"),
        Text("Sheet").accessibilityAddTraits(AccessibilityTraits::modal),
        Rectangle().accessibilityLabel("Thumbnail").accessibilityAddTraits(AccessibilityTraits::image),
        Text("Clips").accessibilityAddTraits(AccessibilityTraits::list),
        Button("Clip row", [] {}).accessibilityAddTraits(AccessibilityTraits::listItem),
    }));
    EXPECT_EQ(tree.find("Recent")->role, AccessibilityRole::heading);
    const AccessibilityElement* row = tree.find("Row");
    // Being selected is a state, so it is read from the traits, while header, modal, image, list
    // and listItem are checked through the role they give.
    EXPECT_TRUE(row->traits.contains(AccessibilityTraits::selected));
    EXPECT_EQ(row->hint, "Pastes the clip");
    EXPECT_EQ(row->value, "2 of 5");
    EXPECT_EQ(tree.find("Sheet")->role, AccessibilityRole::dialog);
    EXPECT_EQ(tree.find("Thumbnail")->role, AccessibilityRole::image);
    EXPECT_EQ(tree.find("Clips")->role, AccessibilityRole::list);
    // A row that presses is still an item of its list: its place there is what a listener needs.
    EXPECT_EQ(tree.find("Clip row")->role, AccessibilityRole::listItem);
}

TEST(Accessibility, ButtonsPressAndCustomActionsRunByName)
{
    // The actions capture these two by reference and run only on perform, so both must outlive the
    // element that holds the actions.
    int pressed = 0;
    std::string performed;
    // The input label is an additional name: the button is still found as "Copy". The combined
    // stack has no label of its own and is found by its joined texts, "Clip, today".
    AccessibilityElement tree = accessibilityOf(VStack({
        Button("Copy", [&] { ++pressed; }).accessibilityInputLabels({"Copy clip"}),
        HStack({Text("Clip"), Text("today")})
            .accessibilityElement(AccessibilityChildBehavior::combine)
            .accessibilityAction("Pin", [&] { performed = "Pin"; })
            .accessibilityAction("Delete", [&] { performed = "Delete"; }),
    }));
    const AccessibilityElement* copy = tree.find("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->role, AccessibilityRole::button);
    EXPECT_EQ(copy->inputLabels, std::vector<std::string>{"Copy clip"});
    // The button's closure is reached under the action name "press" and has run by the time
    // perform returns, so the count can be checked at once.
    EXPECT_TRUE(copy->perform("press"));
    EXPECT_EQ(pressed, 1);

    const AccessibilityElement* clip = tree.find("Clip, today");
    ASSERT_NE(clip, nullptr);
    // Custom actions are listed in the order in which they were chained on the view.
    EXPECT_EQ(clip->actionNames(), (std::vector<std::string>{"Pin", "Delete"}));
    EXPECT_TRUE(clip->perform("Delete"));
    EXPECT_EQ(performed, "Delete");
    // A name that no action carries is reported by false.
    EXPECT_FALSE(clip->perform("Archive"));
}

TEST(Accessibility, AnnouncementsAreLoggedWithoutTheirText)
{
    // The capture is set up before the announcement, so that the entry written by it can be read
    // back.
    testing::CapturedLog log;
    ScreenReaderAnnouncer().announce("Copied hunter2");
    auto entries = log.entries("ui");
    // An ASSERT, since the checks below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    // Both checks are needed: the placeholder shows that something was left out, and the missing
    // word shows that it was the announced text.
    EXPECT_NE(entries[0].message.find("<private>"), std::string::npos);
    EXPECT_EQ(entries[0].message.find("hunter2"), std::string::npos);
}

} // namespace
} // namespace tavlo::ui
