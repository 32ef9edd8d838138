#include "TavloSystem/AccessibilityWindowContextProvider.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloSystem/BudgetedAccessibilityElement.h"
#include "TavloSystem/DisplayNames.h"
#include "TavloSystem/FakeAccessibilityTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::FakeAccessibilityNode;

// The provider over a fake application on virtual time; readings and the caller share one
// ManualExecutor, so a test runs everything to the end with runUntilIdle().
class AccessibilityWindowContextProviderTest : public ::testing::Test {
protected:
    AccessibilityWindowContextProviderTest()
    {
        shared->clock = &clock;
        application->set("AXRole", std::string("AXApplication"));
        window = application->addChild("AXWindow");
        application->set("AXFocusedWindow", std::shared_ptr<AccessibilityNode>(window));
        window->set("AXPosition", AccessibilityPoint{100, 100}).set("AXSize", AccessibilitySize{400, 300});
    }

    AccessibilityWindowContextProvider::Environment environment()
    {
        AccessibilityWindowContextProvider::Environment environment;
        environment.isTrusted = [this] { return trusted; };
        environment.bundleID = [this](std::int32_t) { return bundleID; };
        environment.application = [this](std::int32_t, AccessibilityBudget budget) {
            ++applicationRequests;
            return std::make_shared<BudgetedAccessibilityElement>(application, budget, Duration::milliseconds(50));
        };
        environment.scheduleDeadline = [this](Duration delay, std::function<void()> handler) {
            clock.scheduleAt(clock.now() + delay, std::move(handler));
        };
        environment.systemWide = [this](AccessibilityBudget budget) {
            return std::make_shared<BudgetedAccessibilityElement>(application, budget, Duration::milliseconds(50));
        };
        environment.displayName = [](const ScreenRect& rect) -> std::optional<std::string> {
            return rect.x < 1920 ? std::optional<std::string>("Built-in Display") : std::nullopt;
        };
        return environment;
    }

    template <typename Result> Result await(Task<Result> request)
    {
        std::optional<Result> result;
        auto waiter = [](Task<Result> request, std::optional<Result>* result) -> Task<void> { result->emplace(co_await request); };
        TaskHandle handle = spawn(executor, waiter(std::move(request), &result));
        executor.runUntilIdle();
        EXPECT_TRUE(result.has_value());
        return result.value_or(Result{});
    }

    WindowContext context(Duration timeout = Duration::milliseconds(200)) { return await(provider.context(42, timeout)); }

    VirtualClock clock;
    ManualExecutor executor;
    std::shared_ptr<FakeAccessibilityNode::Shared> shared = std::make_shared<FakeAccessibilityNode::Shared>();
    std::shared_ptr<FakeAccessibilityNode> application = std::make_shared<FakeAccessibilityNode>(shared);
    std::shared_ptr<FakeAccessibilityNode> window;
    bool trusted = true;
    std::optional<std::string> bundleID = std::string("org.gnome.TextEditor");
    int applicationRequests = 0;
    AccessibilityWindowContextProvider provider{environment(), clock, executor};
};

TEST_F(AccessibilityWindowContextProviderTest, NoTimeOrNoTrustReadsNothing)
{
    EXPECT_TRUE(context(Duration()).isEmpty());
    trusted = false;
    EXPECT_TRUE(context().isEmpty());
    EXPECT_TRUE(await(provider.focusedTextGeometry(Duration::milliseconds(200))).isEmpty());
    EXPECT_EQ(applicationRequests, 0);
    EXPECT_EQ(shared->reads, 0);
}

TEST_F(AccessibilityWindowContextProviderTest, ReadsTitleDocumentAndDisplayOfTheMainWindowWhenNoneHasFocus)
{
    application->set("AXFocusedWindow", false);
    application->set("AXMainWindow", std::shared_ptr<AccessibilityNode>(window));
    window->set("AXTitle", std::string("Report one.txt — Text Editor"));
    window->set("AXDocument", AccessibilityURLValue{"file:///home/me/Report%20one.txt"});

    const WindowContext read = context();
    EXPECT_EQ(read.windowTitle, "Report one.txt — Text Editor");
    EXPECT_EQ(read.documentPath, "/home/me/Report one.txt");
    EXPECT_FALSE(read.url);
    EXPECT_EQ(read.display, "Built-in Display");
}

TEST_F(AccessibilityWindowContextProviderTest, OnlyWebAddressesOfNonBrowsersAndResolvedAddressesOfBrowsersAreKept)
{
    struct Case {
        const char* bundleID;
        const char* document;
        const char* expected; // null: no address
    };
    const Case cases[] = {
        {"org.gnome.TextEditor", "https://example.com/notes", "https://example.com/notes"},
        {"org.gnome.TextEditor", "ftp://example.com/notes", nullptr},
        // A browser's address comes from its resolver only; this window exposes none.
        {"firefox", "https://example.com/page", nullptr},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.bundleID);
        bundleID = scenario.bundleID;
        window->set("AXDocument", AccessibilityURLValue{scenario.document});
        const WindowContext read = context();
        if (scenario.expected)
            EXPECT_EQ(read.url->text(), scenario.expected);
        else
            EXPECT_FALSE(read.url);
    }
}

TEST_F(AccessibilityWindowContextProviderTest, AStalledReadingAnswersWithWhatItHadShortlyAfterTheTimeOut)
{
    window->set("AXTitle", std::string("Quarterly report"));
    window->setStall("AXDocument", Duration::seconds(5));

    const WindowContext read = context(Duration::milliseconds(200));
    EXPECT_EQ(read, (WindowContext{std::string("Quarterly report"), std::nullopt, std::nullopt, std::nullopt}));
    // The stalled call ran to its end (5 s) before the test's executor got the caller going, but
    // the answer was fixed when the deadline fired at 220 ms.
    EXPECT_GE(clock.now(), Duration::seconds(5));
}

TEST_F(AccessibilityWindowContextProviderTest, ARequestQueuedBehindASlowOneKeepsItsOwnDeadline)
{
    window->set("AXTitle", std::string("Busy"));
    window->setStall("AXDocument", Duration::milliseconds(500));
    std::optional<WindowContext> first, second;
    auto waiter = [](Task<WindowContext> request, std::optional<WindowContext>* result) -> Task<void> {
        result->emplace(co_await request);
    };
    TaskHandle firstHandle = spawn(executor, waiter(provider.context(1, Duration::milliseconds(100)), &first));
    TaskHandle secondHandle = spawn(executor, waiter(provider.context(2, Duration::milliseconds(100)), &second));
    executor.runUntilIdle();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->windowTitle, "Busy");
    EXPECT_TRUE(second->isEmpty()) << "its deadline passed while the first reading stalled";
}

TEST_F(AccessibilityWindowContextProviderTest, ZeroSelectionBoundsLeaveTheCaretOutButTheFrameIn)
{
    auto field = window->addChild("AXTextField");
    field->set("AXSelectedTextRange", AccessibilityRange{4, 0});
    field->set("AXPosition", AccessibilityPoint{10, 20}).set("AXSize", AccessibilitySize{200, 24});
    field->setBounds({0, 0, 0, 0});
    application->set("AXFocusedUIElement", std::shared_ptr<AccessibilityNode>(field));

    const FocusedTextGeometry geometry = await(provider.focusedTextGeometry(Duration::milliseconds(200)));
    EXPECT_FALSE(geometry.caretRect);
    EXPECT_EQ(geometry.elementFrame, (ScreenRect{10, 20, 200, 24}));
}

// As the application stops, a request still waiting for its reading is answered at once, so that
// its caller resumes while the main loop runs; one asked for after reads nothing. Under the leak
// checker a caller left suspended would show as lost at exit.
TEST_F(AccessibilityWindowContextProviderTest, ClosingAnswersAWaitingRequestAtOnceAndALaterOneWithNothing)
{
    ManualExecutor readings;
    AccessibilityWindowContextProvider closing{environment(), clock, readings};
    std::optional<FocusedTextGeometry> answer;
    auto waiter = [](Task<FocusedTextGeometry> request, std::optional<FocusedTextGeometry>* answer) -> Task<void> {
        answer->emplace(co_await request);
    };
    TaskHandle pending = spawn(executor, waiter(closing.focusedTextGeometry(Duration::milliseconds(200)), &answer));
    executor.runUntilIdle();
    ASSERT_FALSE(answer.has_value());

    closing.close();
    executor.runUntilIdle();
    EXPECT_EQ(answer, FocusedTextGeometry{}) << "answered before its reading or its deadline";
    EXPECT_TRUE(await(closing.focusedTextGeometry(Duration::milliseconds(200))).isEmpty());
    EXPECT_TRUE(await(closing.context(42, Duration::milliseconds(200))).isEmpty());
    EXPECT_EQ(readings.pendingCount(), 1u) << "only the first request queued a reading";
}

TEST(DisplayNames, TheScreenShowingMostOfTheWindowNamesIt)
{
    const std::vector<DesktopMonitor> monitors = {
        {1, "eDP-1", {0, 0, 1920, 1080}},
        {2, "HDMI-1", {1920, 0, 2560, 1440}},
        {3, "", {0, 1080, 1920, 1080}},
    };
    struct Case {
        const char* what;
        ScreenRect window;
        const char* expected; // null: none
    };
    const Case cases[] = {
        {"inside the first", {100, 100, 800, 600}, "eDP-1"},
        {"mostly on the second", {1800, 100, 800, 600}, "HDMI-1"},
        {"half and half: the first listed", {1520, 100, 800, 600}, "eDP-1"},
        {"on the screen without a name", {100, 1200, 800, 600}, nullptr},
        {"empty", {100, 100, 0, 600}, nullptr},
        {"off every screen", {-5000, -5000, 100, 100}, nullptr},
    };
    DisplayNames names([&] { return monitors; });
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.what);
        const auto name = names.nameOf(scenario.window);
        if (scenario.expected)
            EXPECT_EQ(name, scenario.expected);
        else
            EXPECT_FALSE(name);
    }
}

} // namespace
} // namespace tavlo
