// The appearance preview matrix: what each of its eight cells hands its content, and the
// backdrop's colours.
#include "DesignTesting.h"

#include "TavloDesign/DesignStrings.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloPreviewBackdrop.h"
#include "TavloDesign/TavloPreviewMatrix.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutDump.h"
#include "Platform/UI/Text/Text.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// What one cell's content saw: the locale it was built for, and its environment.
struct Seen {
    // The locale handed to the content builder, kept apart from the one read from the environment
    // because a cell has to set both and they could disagree.
    std::string builtFor;
    std::string environmentLocale;
    TavloAppearance appearance;
    bool solid;
};

struct SeeingContent {
    std::string builtFor;
    std::vector<Seen>* seen;

    ui::View body(ui::Context& context) const
    {
        const TavloEnvironmentTraits traits(context);
        // Entries are appended in the order the bodies run, and the test uses that order as the
        // cell's index.
        seen->push_back({builtFor, context.environment(ui::env::locale).identifier(), traits.appearance(), traits.solidBackground});
        return ui::Text(builtFor);
    }
    // Compares the pointer and not the recorded entries, so appending to the vector does not make
    // the content unequal to itself.
    bool operator==(const SeeingContent&) const = default;
};

TEST(TavloPreviewMatrix, EightCellsEachInItsOwnAppearanceLanguageAndBackground)
{
    std::vector<Seen> seen;
    const TavloPreviewMatrix matrix(false, [&](const Locale& locale) { return ui::View(SeeingContent{locale.identifier(), &seen}); });
    ManualExecutor executor;
    const ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(matrix.view(), executor, measurer);
    tree.layout({2000, 2000});

    // Eight entries mean one evaluation per cell; a second one would shift the indices below.
    // Stopping here also keeps appearances[id] within its eight values.
    ASSERT_EQ(seen.size(), 8u);
    const std::vector<TavloAppearance> appearances{TavloAppearance::light,
                                                   TavloAppearance::dark,
                                                   TavloAppearance::increasedContrastLight,
                                                   TavloAppearance::increasedContrastDark,
                                                   TavloAppearance::light,
                                                   TavloAppearance::dark,
                                                   TavloAppearance::light,
                                                   TavloAppearance::dark};
    for (std::size_t id = 0; id < seen.size(); ++id) {
        SCOPED_TRACE(id);
        // Cells 4 and 5 are the Turkish pair and 6 and 7 the pair on a solid background; the first
        // four cover the appearances in English.
        const std::string language = id == 4 || id == 5 ? "tr" : "en";
        EXPECT_EQ(seen[id].builtFor, language);
        EXPECT_EQ(seen[id].environmentLocale, language);
        EXPECT_EQ(seen[id].appearance, appearances[id]);
        EXPECT_EQ(seen[id].solid, id >= 6);
    }

    // Two rows of four: the second row's cells lie below the first's, columns aligned.
    const ui::LayoutDump dump = tree.dump();
    // Finds a caption's frame by a depth-first search for a node with exactly that text, so
    // "Light" does not match "Türkçe Light".
    const auto captionFrame = [&](const char* caption) {
        // The lambda calls itself, which needs a named std::function captured by reference; an
        // auto variable could not be used in its own initialiser.
        std::function<std::optional<ui::Rect>(const ui::LayoutDump::Node&)> find =
            [&](const ui::LayoutDump::Node& node) -> std::optional<ui::Rect> {
            if (node.text && node.text->text == caption)
                return node.frame;
            for (const auto& child : node.children) {
                if (auto found = find(child))
                    return found;
            }
            return std::nullopt;
        };
        // A caption that is not found makes value() throw, which fails the test instead of
        // comparing a made-up frame.
        return find(dump.root()).value();
    };
    // Cell 4 sits under cell 0, and below cell 7 is checked under cell 3, so the first and last
    // columns fix the alignment of the grid.
    EXPECT_EQ(captionFrame("Türkçe Light").minX(), captionFrame("Light").minX());
    EXPECT_GT(captionFrame("Türkçe Light").minY(), captionFrame("Light").maxY());
    EXPECT_EQ(captionFrame("Solid Dark").minX(), captionFrame("IC Dark").minX());
    EXPECT_EQ(captionFrame("IC Dark").minY(), captionFrame("Light").minY());
}

TEST(TavloPreviewMatrix, TurkishCellsShowTurkishDesignStrings)
{
    // The builder uses the locale it is handed and not the environment, so this covers the
    // argument alone.
    const TavloPreviewMatrix matrix(true, [](const Locale& locale) { return ui::Text(DesignStrings::close(locale)); });
    ManualExecutor executor;
    const ui::FixedAdvanceMeasurer measurer;
    ui::ViewTree tree(matrix.view(), executor, measurer);
    tree.layout({2000, 2000});
    const std::string dump = tree.dump().text();
    std::size_t turkish = 0;
    // The quotes are part of the search, so a longer text containing the word is not counted. Each
    // search resumes one character after the last hit, and the loop ends at npos.
    for (std::size_t at = dump.find("\"Kapat\""); at != std::string::npos; at = dump.find("\"Kapat\"", at + 1))
        ++turkish;
    // Two of the eight cells are Turkish, so more hits would mean the language had leaked into
    // another cell.
    EXPECT_EQ(turkish, 2u) << dump;
}

TEST(TavloPreviewBackdrop, TakesThePlainValuesOfTheColourScheme)
{
    // Draws the backdrop in an appearance and copies out its gradient colours in stop order.
    // std::get throws if the first fill is not a linear gradient, so another kind of paint fails
    // the test.
    const auto stops = [](TavloAppearance appearance) {
        const ui::DisplayList list = testing::drawnList(ui::View(TavloPreviewBackdrop{}).modifier(tavloAppearance(appearance)), {100, 100});
        const auto& paint = std::get<ui::LinearPaint>(list.all<ui::FillItem>().front()->paint);
        std::vector<ui::Color> colors;
        for (const ui::GradientStop& stop : paint.stops)
            colors.push_back(stop.color);
        return colors;
    };
    // Builds the expected colours straight from the tokens; their order here must match the order
    // of the gradient's stops.
    const auto plain = [](TavloAppearance appearance) {
        std::vector<ui::Color> colors;
        for (const TavloColorToken* token :
             {&TavloColor::brandDeep(), &TavloColor::brand(), &TavloColor::signal(), &TavloColor::brandPaper()})
            colors.push_back(token->reference(appearance).color());
        return colors;
    };
    EXPECT_EQ(stops(TavloAppearance::increasedContrastDark), plain(TavloAppearance::dark));
    EXPECT_EQ(stops(TavloAppearance::increasedContrastDark)[1], TavloRGBA::hex(0xBBF453).color())
        << "brand in plain dark, not its contrast value";
    // Confirms that brand does have a different contrast value; if the two were equal, the check
    // above could not tell which one the backdrop used.
    EXPECT_NE(TavloColor::brand().reference(TavloAppearance::increasedContrastDark), TavloRGBA::hex(0xBBF453));
    EXPECT_EQ(stops(TavloAppearance::light), plain(TavloAppearance::light));

    // The gradient runs from the top-leading to the bottom-trailing corner.
    const ui::DisplayList list = testing::drawnList(ui::View(TavloPreviewBackdrop{}), {100, 60});
    const auto& paint = std::get<ui::LinearPaint>(list.all<ui::FillItem>().front()->paint);
    // The region is wider than it is high, so an end point with width and height swapped would be
    // noticed.
    EXPECT_EQ(paint.start, (ui::Point{0, 0}));
    EXPECT_EQ(paint.end, (ui::Point{100, 60}));
}

} // namespace
} // namespace tavlo
