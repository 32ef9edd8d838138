#include "TavloSystem/BudgetedAccessibilityElement.h"

#include "TavloSystem/FakeAccessibilityTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::FakeAccessibilityNode;

class BudgetedAccessibilityElementTest : public ::testing::Test {
protected:
    BudgetedAccessibilityElementTest() { shared->clock = &clock; }

    std::shared_ptr<BudgetedAccessibilityElement> elementWithTimeLeft(Duration left, Duration messagingTimeout = Duration::milliseconds(50))
    {
        return std::make_shared<BudgetedAccessibilityElement>(node, AccessibilityBudget::startingNow(clock, left), messagingTimeout);
    }

    VirtualClock clock;
    std::shared_ptr<FakeAccessibilityNode::Shared> shared = std::make_shared<FakeAccessibilityNode::Shared>();
    std::shared_ptr<FakeAccessibilityNode> node = std::make_shared<FakeAccessibilityNode>(shared);
};

TEST_F(BudgetedAccessibilityElementTest, TheMessagingTimeoutIsCutToTheTimeLeftButNeverBelowFiveMilliseconds)
{
    struct Case {
        Duration left;
        Duration expected;
    };
    const Case cases[] = {
        {Duration::milliseconds(200), Duration::milliseconds(50)},
        {Duration::milliseconds(20), Duration::milliseconds(20)},
        {Duration::milliseconds(1), Duration::milliseconds(5)},
        {Duration::milliseconds(-30), Duration::milliseconds(5)},
    };
    for (const Case& scenario : cases)
        EXPECT_EQ(elementWithTimeLeft(scenario.left)->effectiveMessagingTimeout(), scenario.expected);

    node->set("AXTitle", std::string("Report"));
    elementWithTimeLeft(Duration::milliseconds(20))->value("AXTitle");
    EXPECT_EQ(shared->timeouts, std::vector<Duration>{Duration::milliseconds(20)});
}

TEST_F(BudgetedAccessibilityElementTest, ASpentBudgetAsksTheApplicationNothing)
{
    node->set("AXTitle", std::string("Report")).set("AXPosition", AccessibilityPoint{1, 2});
    node->set("AXSize", AccessibilitySize{3, 4}).set("AXSelectedTextRange", AccessibilityRange{0, 1});
    node->addChild("AXButton");
    node->setBounds({1, 2, 3, 4});
    auto element = elementWithTimeLeft(Duration());

    EXPECT_FALSE(element->value("AXTitle"));
    EXPECT_FALSE(element->url("AXTitle"));
    EXPECT_FALSE(element->element("AXParent"));
    EXPECT_TRUE(element->elements("AXChildren", 64).empty());
    EXPECT_FALSE(element->frame());
    EXPECT_FALSE(element->selectionBounds());
    EXPECT_EQ(shared->reads, 0);
}

TEST_F(BudgetedAccessibilityElementTest, ValuesOfTheWrongKindReadAsMissing)
{
    node->set("AXURL", AccessibilityURLValue{"https://example.com/a b"});
    node->set("AXDocument", std::string("file:///tmp/Report%20one.txt"));
    node->set("AXNumber", std::int64_t{7});
    node->set("AXPosition", AccessibilityPoint{10, 20});
    node->addChild("AXButton");
    node->addChildValue(std::string("not an element"));
    node->addChild("AXTextField");
    auto element = elementWithTimeLeft(Duration::seconds(1));

    EXPECT_EQ(element->url("AXDocument")->text(), "file:///tmp/Report%20one.txt");
    EXPECT_FALSE(element->url("AXNumber"));
    EXPECT_FALSE(element->frame()) << "a position without a size is no frame";

    const auto children = element->elements("AXChildren", 64);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*children[0]->value("AXRole")), "AXButton");
    EXPECT_EQ(std::get<std::string>(*children[1]->value("AXRole")), "AXTextField");
    const int readsBefore = shared->reads;
    EXPECT_TRUE(element->elements("AXChildren", 0).empty());
    EXPECT_EQ(shared->reads, readsBefore);
}

TEST_F(BudgetedAccessibilityElementTest, SelectionBoundsOfZeroAreNoBounds)
{
    node->set("AXSelectedTextRange", AccessibilityRange{3, 0});
    node->setBounds({0, 0, 0, 0});
    EXPECT_FALSE(elementWithTimeLeft(Duration::seconds(1))->selectionBounds());
    node->setBounds({5, 6, 1, 14});
    EXPECT_EQ(elementWithTimeLeft(Duration::seconds(1))->selectionBounds(), (ScreenRect{5, 6, 1, 14}));
}

TEST_F(BudgetedAccessibilityElementTest, ElementsReachedThroughAnotherShareItsDeadline)
{
    auto child = node->addChild("AXGroup");
    child->set("AXTitle", std::string("inner"));
    node->setDelay(Duration::milliseconds(30));
    child->setDelay(Duration::milliseconds(10));
    auto parent = elementWithTimeLeft(Duration::milliseconds(50));

    auto reached = parent->elements("AXChildren", 64); // done at 30 ms
    ASSERT_EQ(reached.size(), 1u);
    const AccessibilityValue inner = std::string("inner");
    EXPECT_EQ(reached[0]->value("AXTitle"), inner); // 40 ms
    EXPECT_EQ(reached[0]->value("AXTitle"), inner); // 50 ms: the shared deadline
    EXPECT_FALSE(reached[0]->value("AXTitle"));
    EXPECT_EQ(shared->reads, 3);
    EXPECT_EQ(clock.now(), Duration::milliseconds(50));
}

} // namespace
} // namespace tavlo
