// The snippet editor card laid out over the real panel controller on the design-time model with
// the fixed-advance measurer: the rows' minimum heights and widths in a card narrower than its
// insert bar, that bar wrapping, the footer's note wrapping beside its buttons, and the shelf's
// sheet, lower than the card, scrolling it whole.
#include "TavloPanelUI/PanelControllerTesting.h"
#include "TavloPanelUIViews/DrawnText.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/FixedAdvanceMeasurer.h"
#include "Platform/UI/LayoutDump.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SnippetsModel.h"
#include "TavloPanelUI/OrganizationUIState.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/SnippetEditorLift.h"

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
    const ui::LayoutDump dump = show(ui::View(SnippetEditorLift{controller}), {640, 720});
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

TEST_F(SnippetEditorCardTest, OverTheShelfTheSheetScrollsAndTheBodyKeepsItsHeight)
{
    const ui::LayoutDump dump = show(ui::View(SnippetEditorLayer{controller, true}), {600, 260});
    const ui::LayoutDump::Node& scroll = dump.find("snippet.shelfScroll");
    EXPECT_LE(scroll.frame.height(), 260);
    EXPECT_GE(dump.find("snippet.body").frame.height(), SnippetEditorLift::bodyMinimumHeight);
    EXPECT_GT(dump.find("snippet.footer").frame.maxY(), scroll.frame.maxY()) << "the footer lies below, in reach by scrolling\n" << dump.text();
    EXPECT_THROW(show(ui::View(SnippetEditorLayer{controller, false}), {600, 700}).find("snippet.shelfScroll"), std::out_of_range);
}

} // namespace
} // namespace tavlo
