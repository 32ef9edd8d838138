// The details under real Qt events on an offscreen view widget: the JSON outline takes the
// keyboard from a click and then reads the plain arrows; its chevrons open members without moving
// the cursor; a link button hands its address to the environment's URL opener.
#include "UITestSupport/WidgetHarness.h"

#include "TavloPreviews/DetailLinkButton.h"
#include "TavloPreviews/URISchemeHandlerQuery.h"
#include "TavloPreviews/JSONOutline.h"
#include "TavloPreviews/JSONParser.h"

#include "Platform/UI/Controls/OpenURLAction.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using testing::WidgetHarness;

void pressKey(WidgetHarness& harness, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&harness.widget(), &release);
    harness.settle();
}

std::vector<std::string> textsOf(const ui::LayoutDump::Node& node)
{
    std::vector<std::string> texts;
    if (node.text)
        texts.push_back(node.text->text);
    for (const auto& child : node.children) {
        auto inner = textsOf(child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

// The text of the row the cursor is on; empty when no row is highlighted.
std::string cursorRow(WidgetHarness& harness)
{
    try {
        const auto texts = textsOf(harness.dump().find("json.cursor"));
        return texts.empty() ? std::string() : texts.front();
    } catch (const std::out_of_range&) {
        return {};
    }
}

TEST(JSONOutlineEvents, AClickGivesItTheKeyboardAndTheArrowsMoveAndOpen)
{
    const auto root = previews::JSONParser::parse(R"({"owner": {"name": "Ada", "age": 36}, "stable": true})").root();
    WidgetHarness harness(JSONOutline{root}, {400, 300});
    // Without the keyboard no row is highlighted and the arrows do nothing.
    pressKey(harness, Qt::Key_Down);
    EXPECT_EQ(cursorRow(harness), "");
    EXPECT_EQ(textsOf(harness.dump().root()), (std::vector<std::string>{"owner: {2}", "stable: true"}));

    harness.click({300, 200});
    EXPECT_EQ(cursorRow(harness), "owner: {2}");
    pressKey(harness, Qt::Key_Right);
    EXPECT_EQ(textsOf(harness.dump().root()), (std::vector<std::string>{"owner: {2}", "name: \"Ada\"", "age: 36", "stable: true"}));
    pressKey(harness, Qt::Key_Down);
    EXPECT_EQ(cursorRow(harness), "name: \"Ada\"");
    pressKey(harness, Qt::Key_Left); // a closed member steps to its parent
    EXPECT_EQ(cursorRow(harness), "owner: {2}");
    pressKey(harness, Qt::Key_Left); // an open one closes
    EXPECT_EQ(textsOf(harness.dump().root()), (std::vector<std::string>{"owner: {2}", "stable: true"}));

    // A chevron opens its member and leaves the cursor where it was.
    const auto chevron = harness.dump().find("json.chevron").frame;
    harness.click({chevron.minX() + chevron.width() / 2, chevron.minY() + chevron.height() / 2});
    EXPECT_EQ(textsOf(harness.dump().root()).size(), 4U);
    EXPECT_EQ(cursorRow(harness), "owner: {2}");
}

TEST(DetailLinkButtonEvents, AClickHandsTheAddressToTheOpener)
{
    std::vector<std::string> opened;
    const ui::OpenURLAction recorder([&](const std::string& url) { opened.push_back(url); });
    WidgetHarness harness(ui::View(DetailLinkButton{"Compose", "square.and.pencil", "mailto:ada@example.com"})
                              .environment(ui::env::openURL, recorder)
                              .environment(previews::env::uriSchemeHandlers, URISchemeHandlerQuery::answering({"mailto"})),
                          {300, 100});
    const ui::LayoutDump dump = harness.dump();
    ASSERT_EQ(textsOf(dump.root()), std::vector<std::string>{"Compose"});
    const ui::Rect title = dump.find("detail.linkButton").frame;
    harness.click({title.minX() + title.width() / 2, title.minY() + title.height() / 2});
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:ada@example.com"});

    // Without a destination the button takes no room.
    WidgetHarness none(DetailLinkButton{"Call", "phone", std::nullopt}, {300, 100});
    EXPECT_TRUE(textsOf(none.dump().root()).empty());
}

} // namespace
} // namespace tavlo
