// The pinboard dot: its size and initial under differentiate without colour, the initial's case
// in the view's locale and its colour on the dot, the edge, and its name to accessibility.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloContrast.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloPinboardDot.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::PlacedView;

// Draws pinboard dots in a placed view and reads the result back from the display list and the
// accessibility tree. The draw() helper reduces a display list to the size, initial and edge width
// that several tests compare. Environment values select the behaviour: these switch on
// differentiate without colour, which small dots need before they show an initial, while locale,
// display scale and appearance are varied by the individual tests.
const ui::EnvironmentValues withoutColor = ui::EnvironmentValues().with(ui::env::differentiateWithoutColor, true);

// An absent initial means that no text item was drawn, which is distinct from drawing an empty
// string.
struct DrawnDot {
    ui::Size size;
    std::optional<std::string> initial;
    double edge = 0;
};

DrawnDot draw(const ui::View& dot, ui::EnvironmentValues environment = {})
{
    // The fixed size makes the dot take its own size, so the measured bounds are those it chose
    // and not those it was offered.
    const ui::DisplayList list = PlacedView(dot.fixedSize(), std::move(environment)).list();
    // Size comes from the first fill and edge from the first stroke, so draw() may only be used
    // with a view that draws both.
    DrawnDot drawn{list.all<ui::FillItem>().front()->path.bounds().size, std::nullopt, list.all<ui::StrokeItem>().front()->style.lineWidth};
    const auto texts = list.all<ui::TextItem>();
    if (!texts.empty())
        drawn.initial = texts.front()->text;
    return drawn;
}

TEST(TavloPinboardDot, SmallDotsGrowToTwelveWithAnInitialWithoutColor)
{
    struct Case {
        double diameter;
        bool differentiateWithoutColor;
        double drawn;
        bool initial;
    };
    // With the setting on, 6, 8, 12 and even 16 are all drawn at 12 with an initial, so 16
    // shrinks; 18 keeps its size and shows none. With it off, 8 stays 8.
    for (const Case& test : {Case{8, false, 8, false}, Case{6, true, 12, true}, Case{8, true, 12, true}, Case{12, true, 12, true},
                             Case{16, true, 12, true}, Case{18, true, 18, false}}) {
        SCOPED_TRACE(test.diameter);
        const ui::EnvironmentValues environment = test.differentiateWithoutColor ? withoutColor : ui::EnvironmentValues();
        const DrawnDot dot = draw(ui::View(TavloPinboardDot{TavloPinboardColor::blue, "work", test.diameter}), environment);
        EXPECT_EQ(dot.size, (ui::Size{test.drawn, test.drawn}));
        EXPECT_EQ(dot.initial.has_value(), test.initial);
    }
    // The initial keeps its 8 points at every text scale.
    const ui::DisplayList large =
        PlacedView(ui::View(TavloPinboardDot{TavloPinboardColor::blue, "work", 8}).modifier(tavloTextScale(TavloTextScale::largest)),
                   withoutColor)
            .list();
    EXPECT_EQ(large.all<ui::TextItem>().front()->font, ui::Font::system(8, ui::Font::Weight::semibold));
}

TEST(TavloPinboardDot, InitialIsCapitalisedInTheViewsLocale)
{
    struct Case {
        const char* name;
        const char* locale;
        const char* initial;
    };
    // Turkish maps i to a dotted İ, and ß becomes the two letters Ss, so the initial can be longer
    // than one character and plain ASCII uppercasing would not do.
    for (const Case& test : {Case{"istanbul", "tr", "İ"}, Case{"istanbul", "en", "I"}, Case{"ßeta", "de", "Ss"}, Case{"Work", "en", "W"},
                             Case{"", "en", ""}}) {
        SCOPED_TRACE(test.name);
        const ui::View dot =
            ui::View(TavloPinboardDot{TavloPinboardColor::teal, test.name, 8}).environment(ui::env::locale, Locale(test.locale));
        const PlacedView placed(dot.fixedSize(), withoutColor);
        const ui::DisplayList list = placed.list();
        const auto texts = list.all<ui::TextItem>();
        // No text item counts as an empty string, which lets the row with the empty name pass
        // without a drawn initial.
        EXPECT_EQ(texts.empty() ? std::string() : texts.front()->text, test.initial);
        EXPECT_EQ(list.all<ui::FillItem>().size(), 1u) << "the dot is drawn";
        const ui::AccessibilityElement root = placed.accessibility();
        ASSERT_EQ(root.children.size(), 1u);
        // Accessibility gets the full name as given, even an empty one, and the drawn initial adds
        // no child element that would be read out after it.
        EXPECT_EQ(root.children[0].label, test.name);
        EXPECT_TRUE(root.children[0].children.empty());
    }
}

TEST(TavloPinboardDot, EdgeIsOneDevicePixelNeverOverAPoint)
{
    // The width is 1 / scale capped at 1, so scale 0.5 gives 1 and not 2. The comparison is exact,
    // so a rounded third would fail.
    for (const auto& [scale, width] : {std::pair{2.0, 0.5}, std::pair{1.0, 1.0}, std::pair{0.5, 1.0}, std::pair{3.0, 1.0 / 3}}) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(
            draw(ui::View(TavloPinboardDot{TavloPinboardColor::red, "Red", 8}), ui::EnvironmentValues().with(ui::env::displayScale, scale))
                .edge,
            width);
    }
}

TEST(TavloPinboardDot, InitialTakesTheLabelThatReadsBestOnTheColourInEachAppearance)
{
    for (TavloAppearance appearance : allAppearances) {
        for (TavloPinboardColor color : {TavloPinboardColor::yellow, TavloPinboardColor::blue, TavloPinboardColor::graphite}) {
            // The appearance goes in the tens and the colour in the units, so a trace of 21 means
            // appearance 2 with colour 1.
            SCOPED_TRACE(static_cast<int>(appearance) * 10 + static_cast<int>(color));
            // The expectation asks the same contrast function, so this test pins that the dot
            // follows its choice, not which label wins for a given colour.
            const bool dark = TavloContrast::prefersDarkLabel(token(color).reference(appearance));
            const TavloColorToken& label = dark ? TavloColor::contentLabelDark() : TavloColor::contentLabelLight();
            const ui::View dot = ui::View(TavloPinboardDot{color, "Label", 8}).modifier(tavloAppearance(appearance));
            // The 8-point dot shows its initial only with this environment; without it there would
            // be no text item for front() to return.
            const ui::DisplayList list = PlacedView(dot.fixedSize(), withoutColor).list();
            EXPECT_EQ(list.all<ui::TextItem>().front()->paint, ui::Paint(label.reference(appearance).color()));
        }
    }
}

} // namespace
} // namespace tavlo
