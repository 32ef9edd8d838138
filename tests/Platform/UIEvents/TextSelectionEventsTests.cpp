// Text selection through real Qt events on a shown view widget: Qt reports double clicks but not
// triple clicks, so the window counts a third click soon after a double click itself; Ctrl+C
// reaches the selection as a key event.
#include "UITestSupport/Rendering.h"
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

using testing::WidgetHarness;

TEST(TextSelectionEventsTest, DoubleAndTripleClicksSelectAWordAndAParagraphAndCtrlCCopiesThem)
{
    std::vector<std::string> copied;
    View view = VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, {Text("first words\nsecond paragraph here"), Spacer()})
                    .textSelection(true)
                    .environment(env::copyText, CopyTextAction([&](const std::string& text) { copied.push_back(text); }));
    WidgetHarness harness(view, {400, 200});
    const LayoutDump dump = harness.dump();
    const std::vector<Rect> lines = dump.root().children.at(0).text->lines;
    ASSERT_EQ(lines.size(), 2U);
    const Font font = EnvironmentValues()[env::font];
    const double secondWordX = testing::testMeasurer().advance("first w", font, 0);
    auto copy = [&] {
        copied.clear();
        QTest::keyClick(&harness.widget(), Qt::Key_C, Qt::ControlModifier);
        harness.settle();
        return copied.empty() ? std::string() : copied.back();
    };

    harness.doubleClick({secondWordX, (lines[0].minY() + lines[0].maxY()) / 2});
    EXPECT_EQ(copy(), "words");
    harness.tripleClick({10, (lines[1].minY() + lines[1].maxY()) / 2});
    EXPECT_EQ(copy(), "second paragraph here");
    harness.click({10, (lines[1].minY() + lines[1].maxY()) / 2});
    EXPECT_EQ(copy(), "") << "a click long after the double click is a single click: it only places the caret";
}

} // namespace
} // namespace tavlo::ui
