// Selecting within one text through the event router, measured with the fixed-advance measurer
// (10-point font: every character 6 points wide, lines 12 high): a drag selects by characters
// either way, a double click a word, a triple click a paragraph, a right-to-left text from its
// trailing edge; Ctrl+C and the context menu's copy item (in the application's word for it) hand
// the selection to `copyText` unless a key handler takes Ctrl+C first; a click on a link run opens
// it (a drag over it does not), and a press elsewhere clears the selection.
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Controls/CopyTextAction.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextSelection.h"
#include "Platform/UI/Text/TextSelectionTexts.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo::ui {
namespace {

constexpr double advance = 6;
constexpr double lineHeight = 12;

const KeyPress ctrlC{.key = KeyPress::Key::character, .character = "c", .modifiers = EventModifiers::ctrl};

struct SelectionWindow {
    FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    std::vector<std::string> copied;
    std::vector<std::string> opened;
    ViewTree tree;
    EventRouter router{tree};

    explicit SelectionWindow(View root)
        : tree(std::move(root)
                   .font(Font::system(10))
                   .environment(env::copyText, CopyTextAction([this](const std::string& text) { copied.push_back(text); }))
                   .environment(env::openURL, OpenURLAction([this](const std::string& url) { opened.push_back(url); })),
               executor, measurer)
    {
        settle();
    }

    void settle()
    {
        executor.runUntilIdle();
        tree.layout(Proposal::exactly({300, 200}));
    }
    // A drag from one character boundary to another along one line (`line` from 0).
    void drag(double fromColumn, double toColumn, int line = 0)
    {
        const double y = line * lineHeight + lineHeight / 2;
        router.pointerPressed({fromColumn * advance, y}, 1, {});
        router.pointerMoved({(fromColumn + toColumn) / 2 * advance, y});
        router.pointerMoved({toColumn * advance, y});
        router.pointerReleased({toColumn * advance, y}, {});
        settle();
    }
    void click(Point point, int count = 1)
    {
        for (int click = 1; click <= count; ++click) {
            router.pointerPressed(point, click, {});
            router.pointerReleased(point, {});
        }
        settle();
    }
    // What Ctrl+C copies now; empty when it copies nothing.
    std::string copy()
    {
        copied.clear();
        const bool consumed = router.keyPressed(ctrlC);
        settle();
        EXPECT_EQ(consumed, !copied.empty());
        return copied.empty() ? std::string() : copied.back();
    }
};

View selectable(std::string text)
{
    return VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, {Text(std::move(text)), Spacer()}).textSelection(true);
}

TEST(TextSelectionTest, ADragSelectsTheCharactersBetweenPressAndReleaseInEitherDirection)
{
    struct Case {
        const char* name;
        double from;
        double to;
        int line;
        const char* expected;
    };
    // "alpha beta gamma" wraps nowhere in 300 points; the second text line starts at byte 17.
    const Case cases[] = {
        {"forwards", 6, 10, 0, "beta"},
        {"backwards", 10, 6, 0, "beta"},
        {"from inside a character to the nearer boundary", 6.4, 9.6, 0, "beta"},
        {"beyond the line's end", 10, 40, 0, " gamma"},
        {"on the second paragraph", 0, 3, 1, "two"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SelectionWindow window(selectable("alpha beta gamma\ntwo lines"));
        window.drag(testCase.from, testCase.to, testCase.line);
        EXPECT_EQ(window.copy(), testCase.expected);
    }
}

TEST(TextSelectionTest, ADoubleClickSelectsAWordAndATripleClickAParagraph)
{
    struct Case {
        const char* text;
        double column;
        int clicks;
        const char* expected;
    };
    const Case cases[] = {
        {"alpha beta_2 gamma", 8, 2, "beta_2"}, {"alpha, beta", 5.2, 2, ","}, {"first paragraph\nsecond one here", 3, 3, "first paragraph"},
        {"naïve café", 7, 2, "café"},           {"a single click", 3, 1, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        SelectionWindow window(selectable(testCase.text));
        window.click({testCase.column * advance, lineHeight / 2}, testCase.clicks);
        EXPECT_EQ(window.copy(), testCase.expected);
    }
}

TEST(TextSelectionTest, ARightToLeftTextCountsItsCharactersFromItsTrailingEdge)
{
    // Five Hebrew letters (30 points) at the leading edge of a right-to-left row 300 points wide:
    // the first letter is the rightmost.
    SelectionWindow window(HStack({.spacing = 0}, {Text("אבגדה"), Spacer()})
                               .textSelection(true)
                               .environment(env::layoutDirection, LayoutDirection::rightToLeft));
    window.router.pointerPressed({299, 6}, 1, {});
    window.router.pointerMoved({300 - 2 * advance, 6});
    window.router.pointerReleased({300 - 2 * advance, 6}, {});
    window.settle();
    EXPECT_EQ(window.copy(),
              "א"
              "ב");
}

TEST(TextSelectionTest, CopyGoesToTheKeyHandlersFirstAndTheContextMenuOffersItOverTheSelection)
{
    int panelCopies = 0;
    View root = selectable("copy me")
                    .onKeyPress([&](const KeyPress& press) {
                        if (press.character != "c")
                            return false;
                        ++panelCopies;
                        return true;
                    })
                    .environment(env::textSelectionTexts, {.copy = "Kopyala"});
    SelectionWindow window(std::move(root));
    window.drag(0, 4);
    EXPECT_TRUE(window.router.keyPressed(ctrlC));
    EXPECT_EQ(panelCopies, 0) << "nothing has the focus, so no handler on the focus chain sees the key";

    std::optional<std::vector<MenuItem>> menu = window.router.contextMenuAt({advance, lineHeight / 2});
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->size(), 1U);
    EXPECT_EQ(menu->front().title, "Kopyala");
    window.copied.clear();
    menu->front().action();
    EXPECT_EQ(window.copied, std::vector<std::string>{"copy"});

    window.click({200, 150});
    EXPECT_EQ(window.copy(), "") << "a press outside every text clears the selection";
    EXPECT_FALSE(window.router.contextMenuAt({advance, lineHeight / 2}).has_value());
}

TEST(TextSelectionTest, TextWithoutSelectionTakesNoPressButItsLinksTakeAClick)
{
    AttributedText linked;
    linked.append("see ");
    linked.append("the site", {.link = std::string("https://example.org/")});
    SelectionWindow window(VStack({.alignment = HorizontalAlignment::leading, .spacing = 0}, {Text(linked), Text("plain"), Spacer()}));

    window.click({6 * advance, lineHeight / 2});
    EXPECT_EQ(window.opened, std::vector<std::string>{"https://example.org/"});
    window.click({1 * advance, lineHeight / 2});
    window.drag(5, 7);
    EXPECT_EQ(window.opened.size(), 1U) << "a click beside the link and a drag over it open nothing";
    window.drag(0, 3, 1);
    EXPECT_EQ(window.copy(), "") << "the texts were not made selectable";
}

} // namespace
} // namespace tavlo::ui
