#include "TavloSystem/BrowserURLResolver.h"

#include "TavloSystem/BudgetedAccessibilityElement.h"
#include "TavloSystem/FakeAccessibilityTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::FakeAccessibilityNode;

TEST(BrowserURLResolver, AddressTextBecomesAnAddressOnlyWhenItLooksLikeOne)
{
    struct Case {
        const char* typed;
        const char* expected; // null: no address
    };
    const Case cases[] = {
        {"example.com", "https://example.com"},
        {"  news.example.co.uk/path?q=1 \n", "https://news.example.co.uk/path?q=1"},
        {"localhost:8080/app", "https://localhost:8080/app"},
        {"HTTPS://Example.com/A", "HTTPS://Example.com/A"},
        {"file:///home/me/Report.txt", "file:///home/me/Report.txt"},
        {"http://example.com", "http://example.com"},
        {"ftp://example.com/file", nullptr},
        {"two words.com", nullptr},
        {"192.168.1.1", nullptr},
        {"example.c0m", nullptr},
        {"example.c", nullptr},
        {".example.com", nullptr},
        {"-example.com", nullptr},
        {"my_host.example.com", nullptr},
        {"example.com:", nullptr},
        {"example.com:port", nullptr},
        {"localhost", "https://localhost"},
        {"searchword", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.typed);
        const auto url = BrowserURLResolver::addressURL(scenario.typed);
        if (!scenario.expected) {
            EXPECT_FALSE(url) << url->text();
            continue;
        }
        ASSERT_TRUE(url);
        EXPECT_EQ(url->text(), scenario.expected);
    }
}

TEST(BrowserURLResolver, FamiliesAreFoundByTheirExactIdentity)
{
    EXPECT_EQ(BrowserURLResolver::resolver(std::string("google-chrome-beta"))->family, "Chrome");
    EXPECT_EQ(BrowserURLResolver::resolver(std::string("org.mozilla.firefox"))->family, "Firefox");
    EXPECT_EQ(BrowserURLResolver::resolver(std::string("vivaldi-stable"))->family, "Vivaldi");
    EXPECT_FALSE(BrowserURLResolver::resolver(std::string("GOOGLE-CHROME-BETA")));
    EXPECT_FALSE(BrowserURLResolver::resolver(std::string("org.gnome.TextEditor")));
    EXPECT_FALSE(BrowserURLResolver::resolver(std::nullopt));
}

// A browser window: an application element, a window with a toolbar (holding the address field)
// and a web area, all reads costing `delay` of virtual time.
class BrowserWindowTest : public ::testing::Test {
protected:
    BrowserWindowTest()
    {
        shared->clock = &clock;
        application->set("AXRole", std::string("AXApplication"));
        window = application->addChild("AXWindow");
        toolbar = window->addChild("AXToolbar");
        addressField = toolbar->addChild("AXTextField");
        content = window->addChild("AXGroup");
        webArea = content->addChild("AXWebArea");
        webArea->set("AXURL", AccessibilityURLValue{"https://example.com/page"});
        focused = webArea->addChild("AXGroup")->addChild("AXStaticText");
    }

    std::optional<URL> resolve(const char* bundleID, Duration budgetTime = Duration::seconds(1))
    {
        const auto resolver = BrowserURLResolver::resolver(std::string(bundleID));
        EXPECT_TRUE(resolver);
        const auto budget = AccessibilityBudget::startingNow(clock, budgetTime);
        BudgetedAccessibilityElement applicationElement(application, budget, Duration::milliseconds(50));
        BudgetedAccessibilityElement windowElement(window, budget, Duration::milliseconds(50));
        return resolver->resolve(applicationElement, windowElement, budget);
    }

    std::string resolvedText(const char* bundleID)
    {
        const auto url = resolve(bundleID);
        return url ? url->text() : std::string("none");
    }

    VirtualClock clock;
    std::shared_ptr<FakeAccessibilityNode::Shared> shared = std::make_shared<FakeAccessibilityNode::Shared>();
    std::shared_ptr<FakeAccessibilityNode> application = std::make_shared<FakeAccessibilityNode>(shared);
    std::shared_ptr<FakeAccessibilityNode> window, toolbar, addressField, content, webArea, focused;
};

TEST_F(BrowserWindowTest, TheWindowDocumentWinsWithoutAnySearch)
{
    window->set("AXDocument", std::string("https://docs.example.com/"));
    EXPECT_EQ(resolvedText("chromium"), "https://docs.example.com/");
    EXPECT_EQ(shared->reads, 1);
}

TEST_F(BrowserWindowTest, StrategiesGoOnPastUnacceptableAnswers)
{
    window->set("AXDocument", std::string("chrome://settings"));
    application->set("AXFocusedUIElement", std::shared_ptr<AccessibilityNode>(focused));
    EXPECT_EQ(resolvedText("chromium"), "https://example.com/page") << "from the focused element's web area";

    application->set("AXFocusedUIElement", std::shared_ptr<AccessibilityNode>(toolbar));
    EXPECT_EQ(resolvedText("chromium"), "https://example.com/page") << "from the web-area search";

    webArea->set("AXURL", AccessibilityURLValue{"about:blank"});
    addressField->set("AXIdentifier", std::string("URLBAR-input")).set("AXValue", std::string("example.org/x"));
    EXPECT_EQ(resolvedText("chromium"), "https://example.org/x") << "from the address field";
}

TEST_F(BrowserWindowTest, AnAddressFieldThatDoesNotParseEndsItsStrategyWithoutTheFallback)
{
    webArea->set("AXURL", AccessibilityURLValue{"about:blank"});
    auto plainField = toolbar->addChild("AXTextField");
    plainField->set("AXValue", std::string("fallback.example.com"));
    EXPECT_EQ(resolvedText("chromium"), "https://fallback.example.com") << "a toolbar field with a host name";

    addressField->set("AXDOMIdentifier", std::string("omnibox")).set("AXValue", std::string("not an address"));
    EXPECT_EQ(resolvedText("chromium"), "none");
}

TEST_F(BrowserWindowTest, FirefoxNeverReadsTheWindowDocument)
{
    window->set("AXDocument", std::string("https://docs.example.com/"));
    EXPECT_EQ(resolvedText("firefox"), "https://example.com/page");
}

TEST_F(BrowserWindowTest, ASlowBrowserIsGivenUpAtTheDeadlineWithWhatWasFound)
{
    toolbar->addChild("AXTextField")->set("AXValue", std::string("fallback.example.com"));
    for (int index = 0; index < 40; ++index)
        content->addChild("AXGroup")->addChild("AXGroup");
    application->setDelay(Duration::milliseconds(12));

    // 17 reads of 12 ms reach the toolbar's second field; the page's groups are still unsearched
    // when the 200 ms run out.
    const auto url = resolve("firefox", Duration::milliseconds(200));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->text(), "https://fallback.example.com");
    EXPECT_GE(clock.now(), Duration::milliseconds(200));
    EXPECT_LE(clock.now(), Duration::milliseconds(200) + Duration::milliseconds(50));
}

} // namespace
} // namespace tavlo
