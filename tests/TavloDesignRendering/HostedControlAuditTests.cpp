// The truncation audit on real Qt widgets: class names from Qt, and which widgets count as hidden.
#include "UITestSupport/QtTestApplication.h"

#include "TavloDesign/TruncationProbe.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Places real Qt controls in a window that is never shown, then checks the records gathered from
// it and the lines the audit makes of them. Geometry is set by hand, so each control's width is
// known while its needed width is left to Qt.
TEST(TruncationProbe, AuditsTheControlsOfAWindow)
{
    testing::ensureQtApplication();
    QWidget window;
    window.resize(400, 200);
    auto* cut = new QPushButton("A button title far too long", &window);
    cut->setGeometry(0, 0, 40, 24);
    auto* fits = new QPushButton("OK", &window);
    fits->setGeometry(0, 30, 200, 24);
    auto* field = new QLineEdit("text", &window);
    field->setGeometry(0, 60, 4, 24);
    auto* hiddenButton = new QPushButton("Hidden and too long for its frame", &window);
    hiddenButton->setGeometry(0, 90, 40, 24);
    hiddenButton->hide();
    auto* container = new QWidget(&window);
    container->hide();
    auto* inside = new QPushButton("Inside a hidden container", container);
    inside->setGeometry(0, 0, 40, 24);
    auto* unplaced = new QPushButton("Not laid out yet", &window);
    unplaced->setGeometry(0, 120, 0, 24);

    const std::vector<ui::HostedWidgetRecord> records = ui::hostedWidgetRecords(window);
    // Seven widgets were made below the window, but the plain container gets no record of its own;
    // the button inside it does, at index 4.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[2].className, "QLineEdit");
    EXPECT_EQ(records[2].text, "text");
    EXPECT_TRUE(records[3].isHidden);
    EXPECT_FALSE(records[4].isHidden) << "hidden only through its container";

    const std::vector<std::string> lines = TruncationProbe::truncatedControls(window);
    // The wide button fits, the hidden one is skipped and the one of zero width counts as not laid
    // out, which leaves three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("QPushButton \"A button title far too long\" needs ")) << lines[0];
    // The needed width depends on font and widget style, so only the text around it is compared.
    EXPECT_TRUE(lines[0].ends_with(" pt, has 40 pt")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("QLineEdit \"text\" needs ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("QPushButton \"Inside a hidden container\" needs ")) << lines[2];
}

} // namespace
} // namespace tavlo
