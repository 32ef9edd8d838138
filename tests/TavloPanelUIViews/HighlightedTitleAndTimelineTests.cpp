// The highlighted title from paint dumps (which characters get the highlight behind them, bold
// only under increased contrast), the expiry timeline's ticks on the manual clock, and the focus
// revealer's scroll requests.
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/FocusRevealer.h"
#include "TavloPanelUI/Clips/HighlightedTitle.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Drawing/DisplayList.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloDesign/TavloColor.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// The drawn text of the title and, for each highlighted stretch, its text and whether it is bold.
struct Painted {
    // The text of all text items joined in display-list order, so a title split into bold and
    // regular runs still reads as one string.
    std::string text;
    // One entry per fill in the display list. The flag is true as soon as one semibold or heavier
    // run overlaps the fill, so it does not prove that the whole stretch is bold.
    std::vector<std::pair<std::string, bool>> highlighted;
};

// Mounts the title in a temporary tree and reads the result back from its display list. The column
// arithmetic below takes the title to start at x = 0 and to be drawn in the body font, so a change
// to either here must be carried into it.
Painted paint(const std::string& title, const std::string& query, ui::ColorSchemeContrast contrast)
{
    ManualExecutor main;
    const ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(HighlightedTitle{title, query, TavloFont::body, TavloColor::textPrimary(), ui::TruncationMode::tail}, main, measurer,
                      ui::EnvironmentValues().with(ui::env::colorSchemeContrast, contrast));
    main.runUntilIdle();
    // The width has to hold the whole title: at 0.6 of the font size per character, a title too
    // long for 400 would be cut at the tail and its text would no longer equal the input.
    tree.layout(ui::Proposal::exactly({400, 20}));
    const ui::DisplayList list = tree.displayList();
    const std::vector<const ui::TextItem*> runs = list.all<ui::TextItem>();
    Painted painted;
    for (const ui::TextItem* run : runs)
        painted.text += run->text;
    // The measurer gives every character the same advance, so a fill behind the title covers the
    // characters its edges fall between.
    std::vector<std::string> characters;
    // Splits UTF-8 into code points by pulling in continuation bytes, those of the form 10xxxxxx.
    // "Café" with a precomposed é is five bytes but four entries, which keeps the indexes in step
    // with the drawn columns.
    for (std::size_t index = 0; index < painted.text.size();) {
        std::size_t length = 1;
        while (index + length < painted.text.size() && (static_cast<unsigned char>(painted.text[index + length]) & 0xC0) == 0x80)
            ++length;
        characters.push_back(painted.text.substr(index, length));
        index += length;
    }
    // Must equal the advance of the fixed measurer, or the fill edges would map to the wrong
    // characters.
    const double advance = 0.6 * TavloFont::body.size;
    for (const ui::FillItem* fill : list.all<ui::FillItem>()) {
        const ui::Rect behind = fill->path.bounds();
        std::string covered;
        // Edges are rounded to whole columns, which absorbs floating-point error, and the range is
        // half open. For "Menu" in "Café Menu" the edges lie at 5 and 9 advances, giving
        // characters 5 to 8. A fill reaching past the last character makes at() throw instead of
        // reading beyond the vector.
        for (auto index = static_cast<std::size_t>(std::lround(behind.minX() / advance));
             index < static_cast<std::size_t>(std::lround(behind.maxX() / advance)); ++index)
            covered += characters.at(index);
        // The comparisons are strict, so a run that only touches an edge of the fill, such as the
        // text ending where the match starts, does not count.
        const bool bold = std::ranges::any_of(runs, [&](const ui::TextItem* run) {
            return run->font.weight >= ui::Font::Weight::semibold && run->origin.x < behind.maxX()
                && run->origin.x + run->width > behind.minX();
        });
        painted.highlighted.emplace_back(covered, bold);
    }
    return painted;
}

TEST(HighlightedTitleTest, MatchesAreMarkedFoldedAndBoldOnlyUnderIncreasedContrast)
{
    struct Case {
        std::string title;
        std::string query;
        std::vector<std::string> marked;
    };
    // "cafe" must match across case and accent, and the filter, tag and exclusion terms must not
    // keep "menu" from being marked. For "aa" in "aaaa" the single expected entry means that
    // neighbouring matches form one fill; two fills of "aa" would fail.
    const Case cases[] = {
        {"Café Menu", "cafe", {"Café"}}, {"Café Menu", "type:image menu #work -old", {"Menu"}},
        {"aaaa", "aa", {"aaaa"}},        {"Café Menu", "", {}},
        {"Café Menu", "pizza", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.title + " / " + testCase.query);
        for (const auto contrast : {ui::ColorSchemeContrast::standard, ui::ColorSchemeContrast::increased}) {
            const Painted painted = paint(testCase.title, testCase.query, contrast);
            EXPECT_EQ(painted.text, testCase.title);
            std::vector<std::string> marked;
            for (const auto& [text, bold] : painted.highlighted) {
                marked.push_back(text);
                // Not reached when nothing is highlighted, so a missing highlight is caught by the
                // comparison of the whole list below.
                EXPECT_EQ(bold, contrast == ui::ColorSchemeContrast::increased) << text;
            }
            EXPECT_EQ(marked, testCase.marked);
        }
    }
}

TEST(ExpiryTimelineTest, TicksEachSecondOnlyWhileExpiring)
{
    for (const bool expires : {true, false}) {
        SCOPED_TRACE(expires);
        VirtualClock clock;
        ManualExecutor main;
        ui::ContinuousFrameClock frames(clock, main);
        const ui::FixedAdvanceMeasurer measurer;
        // A whole number of seconds, so the division further down yields the seconds since the
        // start.
        testing::ManualTimeSource time{Timestamp(1'700'000'000'000)};
        std::vector<Timestamp> drawnFor;
        // The aliasing constructor with an empty owner makes a shared pointer that refers to the
        // local time source without ever deleting it. The source therefore has to outlive the
        // tree, which its earlier declaration ensures.
        ui::ViewTree tree(ExpiryTimeline(expires, std::shared_ptr<const TimeSource>(std::shared_ptr<void>(), &time),
                                         [&](Timestamp now) {
                                             drawnFor.push_back(now);
                                             return ui::Text("12");
                                         }),
                          main, measurer);
        tree.setFrameClock(&frames);
        // Takes seconds since the start, not a step. Both advances are computed from the frame
        // clock's current time, so the time source has to move first: once the clock has moved,
        // the difference would be zero. It also means that work run during the clock's advance
        // already reads the new time.
        const auto at = [&](double seconds) {
            time.advance(Duration::secondsDouble(seconds) - clock.now());
            clock.advance(Duration::secondsDouble(seconds) - clock.now(), main);
            main.runUntilIdle();
            tree.layout(ui::Proposal::exactly({40, 20}));
        };
        // The stop at 0.9 falls within the first second and must not cause another draw. The later
        // stops each cross one second boundary, for example 1.5, which is recorded as 1500 / 1000
        // = 1.
        for (const double second : {0.0, 0.9, 1.5, 2.5, 3.5})
            at(second);
        std::vector<std::int64_t> seconds;
        for (const Timestamp drawn : drawnFor)
            seconds.push_back((drawn.milliseconds - 1'700'000'000'000) / 1000);
        // Comparing the full list also rejects a repeated draw within one second. Without expiry
        // only the first draw remains.
        EXPECT_EQ(seconds, (expires ? std::vector<std::int64_t>{0, 1, 2, 3} : std::vector<std::int64_t>{0}));
    }
}

class FocusRevealerTest : public testing::PanelControllerTest {
protected:
    // The panel state is in place before the tree is built, so the revealer's first value is clip
    // 1. Clips 1 and 2 count as visible, while clip 3 is listed but off screen.
    FocusRevealerTest()
    {
        panel().results.set({testing::summary(1), testing::summary(2), testing::summary(3)});
        panel().focused.set(testing::clip(1));
        controller = make();
        controller->visibleClipIDs.set({testing::clip(1), testing::clip(2)});
        tree.emplace(FocusRevealer{controller, [this](const ClipID& clip) { revealed.push_back(clip); },
                                   [this](const std::string& item) { snippets.push_back(item); }},
                     main, measurer);
        settle();
    }

    // The first run delivers pending changes, and the second handles whatever the layout has
    // queued.
    void settle()
    {
        main.runUntilIdle();
        tree->layout(ui::Proposal::exactly({10, 10}));
        main.runUntilIdle();
    }

    const ui::FixedAdvanceMeasurer measurer;
    std::optional<ui::ViewTree> tree;
    std::vector<ClipID> revealed;
    std::vector<std::string> snippets;
};

TEST_F(FocusRevealerTest, ScrollsOnlyToClipsOffScreenAndToFocusedSnippets)
{
    EXPECT_TRUE(revealed.empty()) << "nothing for the first value";
    panel().focused.set(testing::clip(2));
    settle();
    EXPECT_TRUE(revealed.empty()) << "on screen";
    panel().focused.set(testing::clip(3));
    settle();
    EXPECT_EQ(revealed, std::vector<ClipID>{testing::clip(3)});
    panel().focused.set(std::nullopt);
    settle();
    EXPECT_EQ(revealed.size(), 1u) << "to nothing";

    // The number contains hexadecimal letters so that the letter case of the identifier can be
    // checked.
    const SnippetID snippet(testing::numberedUUID(0xab));
    controller->focusedSnippetID.set(snippet);
    settle();
    const std::string item = "snippet-" + snippet.uuid().uuidString();
    EXPECT_EQ(snippets, std::vector<std::string>{item});
    // The expected item is built with the same uuidString call, so the equality above says nothing
    // about letter case; this line pins it.
    EXPECT_NE(item.find("AB"), std::string::npos) << "upper case: " << item;
    // Focus stays where it is and only the results change, yet the same request has to be made a
    // second time.
    panel().snippetResults.set({Snippet{.id = snippet, .title = "Sig", .body = "Regards"}});
    settle();
    EXPECT_EQ(snippets, (std::vector<std::string>{item, item})) << "a refresh keeps it in view";
}

} // namespace
} // namespace tavlo
