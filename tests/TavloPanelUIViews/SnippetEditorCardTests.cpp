// The snippet editor card laid out over the real panel controller on the design-time model with
// the fixed-advance measurer: the rows' minimum heights and widths in a card narrower than its
// insert bar, that bar wrapping, the footer's note wrapping beside its buttons, and the shelf's
// sheet, lower than the card, scrolling it whole; the header's groups on one row, or wrapped
// inside a card narrower than they need. The card with pills against a golden image at 2x, grabbed
// from an offscreen view widget since its fields and body are hosted Qt widgets.
#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/WidgetHarness.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Drawing/QtRasterImage.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Palette/PaletteView.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Snippets/SnippetEditorLift.h"
#include "TavloPanelUI/Controller/PanelLiftPanel.h"
#include "TestSupport/SourceTree.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

class SnippetEditorCardTest : public testing::PanelControllerTest {
protected:
    SnippetEditorCardTest()
    {
        controller = make();
        controller->organization->snippetEditor.set(app->snippets->makeSnippet("Greeting", "Hi {date}"));
    }

    ui::LayoutDump show(ui::View view, ui::Size size)
    {
        tree.emplace(std::move(view), main, measurer, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
        for (int round = 0; round < 3; ++round) {
            main.runUntilIdle();
            tree->layout({size.width, size.height});
        }
        return tree->dump();
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
};

TEST_F(SnippetEditorCardTest, ANarrowCardKeepsItsMinimumsWrapsTheInsertBarAndTheFooterNote)
{
    const ui::LayoutDump dump =
        show(ui::View(SnippetEditorLift{controller->app, sharedLifts(controller), controller->organization}), {640, 720});
    EXPECT_GE(dump.find("snippet.header").frame.height(), SnippetEditorLift::headerMinimumHeight);
    EXPECT_EQ(dump.find("snippet.keyword").frame.width(), SnippetEditorLift::keywordWidth);
    EXPECT_GE(dump.find("snippet.body").frame.height(), SnippetEditorLift::bodyMinimumHeight);
    EXPECT_GE(dump.find("snippet.footer").frame.height(), SnippetEditorLift::footerMinimumHeight);
    EXPECT_GT(dump.find("insert.snippet").frame.minY(), dump.find("insert.date").frame.minY()) << "the insert bar wraps\n" << dump.text();
    EXPECT_LE(dump.find("insert.flow").frame.maxX(), 640) << dump.text();
    const ui::LayoutDump::Node& note = dump.find("snippet.footerText");
    EXPECT_EQ(testing::drawnText(note).rfind("Keyword works", 0), 0U);
    EXPECT_LT(note.frame.maxX(), dump.find("snippet.cancel").frame.minX());
    EXPECT_GT(note.frame.height(), 20) << "the note wraps instead of being cut\n" << dump.text();
    ASSERT_FALSE(dump.find("snippet.format").children.empty());
    EXPECT_EQ(dump.find("snippet.format").children.front().kind, "SegmentedControl");
    EXPECT_THROW(dump.find("snippet.changed"), std::out_of_range) << "an unchanged snippet has no change mark";
}

TEST_F(SnippetEditorCardTest, InAPanelLowerThanTheCardItScrollsAndTheBodyKeepsItsHeight)
{
    for (const bool isShelf : {true, false}) {
        SCOPED_TRACE(isShelf ? "shelf" : "palette");
        const ui::LayoutDump dump =
            show(ui::View(SnippetEditorLayer{{controller->app, sharedLifts(controller), controller->organization}, isShelf}), {600, 260});
        const ui::LayoutDump::Node& scroll = dump.find("snippet.scroll");
        EXPECT_LE(scroll.frame.height(), 260);
        EXPECT_GE(dump.find("snippet.body").frame.height(), SnippetEditorLift::bodyMinimumHeight);
        EXPECT_GT(dump.find("snippet.footer").frame.maxY(), scroll.frame.maxY()) << "the footer lies below, in reach by scrolling\n"
                                                                                 << dump.text();
    }
}

// In the palette the card takes the clip area's whole width, without the list beside it or the
// panel's footer below, so that at the palette's own size its footer shows whole.
TEST_F(SnippetEditorCardTest, InThePaletteTheCardTakesTheWholeClipAreaAndItsFooterShows)
{
    const ui::LayoutDump dump = show(ui::View(PaletteView{controller}), {820, 500});
    EXPECT_THROW(dump.find("palette.list"), std::out_of_range) << dump.text();
    EXPECT_THROW(dump.find("panel.footer"), std::out_of_range);
    const ui::Rect card = dump.find("snippet.editor").frame;
    EXPECT_GE(card.width(), 820 - 2 * 16 - 2) << dump.text();
    for (const char* tag : {"snippet.footer", "snippet.cancel", "snippet.save"})
        EXPECT_LE(dump.find(tag).frame.maxY(), dump.find("snippet.scroll").frame.maxY()) << tag << "\n" << dump.text();
    EXPECT_EQ(testing::drawnText(dump.find("snippet.footerText")).rfind("Keyword works", 0), 0U);
}

TEST_F(SnippetEditorCardTest, TheHeaderGroupsShareARowWhileTheyFitAndWrapInsteadOfBeingCut)
{
    for (const double width : {900.0, 560.0}) {
        SCOPED_TRACE(width);
        const ui::LayoutDump dump =
            show(ui::View(SnippetEditorLift{controller->app, sharedLifts(controller), controller->organization}), {width, 720});
        const ui::LayoutDump::Node& header = dump.find("snippet.header");
        const ui::Rect name = dump.find("snippet.name").frame;
        const ui::Rect shortcut = dump.find("snippet.shortcut").frame;
        EXPECT_GE(name.width(), SnippetEditorLift::nameMinimumWidth);
        EXPECT_LE(shortcut.maxX(), header.frame.maxX()) << dump.text();
        EXPECT_LE(dump.find("snippet.keyword").frame.maxX(), header.frame.maxX());
        EXPECT_EQ(shortcut.minY() > name.maxY(), width < 600) << "the shortcut wraps below the name only when narrow\n" << dump.text();
        EXPECT_GE(dump.find("snippet.body").frame.minY(), header.frame.maxY());
    }
}

TEST_F(SnippetEditorCardTest, TheCardWithPillsMatchesItsGoldenImageAt2x)
{
    controller->organization->snippetEditor.set(app->snippets->makeSnippet("Greeting", "Hi {date}, from {clipboard}"));
    constexpr QSize size{720, 560};
    testing::WidgetHarness harness(ui::View(SnippetEditorLift{controller->app, sharedLifts(controller), controller->organization}),
                                   {720, 560}, ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")));
    for (int round = 0; round < 3; ++round) {
        main.runUntilIdle();
        harness.settle();
    }
    // No caret: its blinking would make the image depend on the moment.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    harness.settle();
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    harness.widget().render(&image);
    testing::expectMatchesGolden(ui::rasterImage(image),
                                 testing::sourceTree() / "tests/TavloPanelUIViews/goldens/snippet-editor-card@2x.png", 8, 40);
}

} // namespace
} // namespace tavlo
