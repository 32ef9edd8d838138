/*
 * Builds the whole picture from plain shapes. The body picks one of two builders by layout, hands
 * it the selection and lays the result over a fixed 260 by 180 area. Both builders walk the same
 * table of sample kinds and share the badge and clip drawings, so an index means the same clip in
 * either layout. Nothing is kept between calls: a new selection gives a new tree, and the
 * animation is keyed to the selection alone, not to the layout.
 */
#include "TavloOnboardingUI/LayoutMiniature.h"

#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloRaisedSurfaceModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDesign/TavloTypeBadge.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Layout/ZStack.h"

#include <array>
#include <limits>

namespace tavlo {

namespace {

constexpr double miniatureUnbounded = std::numeric_limits<double>::infinity();
// The position here is the meaning of `selection`: the shelf's cards, the palette's rows and its
// detail pane all index this array. A longer array also needs the upper bound of the clamp in
// `palette` raised.
constexpr std::array<TavloSymbol::Kind, 3> miniatureClipKinds{TavloSymbol::Kind::color, TavloSymbol::Kind::link,
                                                              TavloSymbol::Kind::plainText};

ui::View textLine(double width)
{
    return ui::Capsule().fill(TavloColor::textTertiary()).frame(ui::FixedFrame{width, 4});
}

// The swatch gets no size here, so the card or detail pane around it decides how large it is. Text
// lines have fixed widths, the widest 40, which fits the 50 points inside a shelf card (62 less 6
// on both sides).
ui::View clipBody(TavloSymbol::Kind kind)
{
    if (kind == TavloSymbol::Kind::color)
        return ui::RoundedRectangle(4).fill(TavloColor::primary()).testTag("onboarding.miniature.swatch");
    std::vector<ui::View> lines{textLine(40), textLine(30)};
    if (kind == TavloSymbol::Kind::plainText)
        lines.push_back(textLine(36));
    return ui::VStack({ui::HorizontalAlignment::leading, 3}, std::move(lines)).testTag("onboarding.miniature.text");
}

ui::View miniatureBadge(TavloSymbol::Kind kind)
{
    return TavloTypeBadge{kind, TavloTypeBadge::Size::mini, std::nullopt};
}

// Three cards take 3 × 62 + 2 × 6 = 198 points, or 214 with the ribbon's padding; the 260-point
// miniature leaves 228 between the side margins, so a fourth card would not fit.
ui::View shelf(int selection)
{
    std::vector<ui::View> cards;
    for (std::size_t index = 0; index < miniatureClipKinds.size(); ++index) {
        // A selection outside 0 to 2 matches no index, and then no card gets the ring.
        const bool selected = static_cast<int>(index) == selection;
        cards.push_back(ui::VStack({ui::HorizontalAlignment::leading, 4},
                                   {miniatureBadge(miniatureClipKinds[index]), clipBody(miniatureClipKinds[index])})
                            .padding(6)
                            .frame(ui::FixedFrame{62, 62, ui::Alignment::topLeading})
                            .modifier(tavloCardSurface(7, false))
                            .modifier(tavloSelectionRing(selected ? TavloSelectionState::selected : TavloSelectionState::none, 7))
                            .testTag(selected ? "onboarding.miniature.selected" : "onboarding.miniature.card"));
    }
    const ui::View ribbon = ui::HStack({ui::VerticalAlignment::center, 6}, std::move(cards))
                                .padding(8)
                                .frame(ui::FrameLimits{.maxWidth = miniatureUnbounded})
                                .modifier(tavloRaisedSurface(10))
                                .padding(ui::EdgeInsets{.leading = 16, .bottom = 16, .trailing = 16});
    // The spacer takes the free height above and so holds the ribbon at the bottom.
    return ui::VStack({ui::HorizontalAlignment::center}, {ui::Spacer(0), ribbon});
}

ui::View paletteRow(std::size_t index, int selection)
{
    const bool selected = static_cast<int>(index) == selection;
    ui::View row = ui::HStack({ui::VerticalAlignment::center, 4}, {miniatureBadge(miniatureClipKinds[index]), textLine(44), ui::Spacer(0)})
                       .padding(ui::EdgeInsets{.leading = 4, .trailing = 4})
                       .frame(ui::FixedFrame{std::nullopt, 20});
    // The tint goes on after the row's frame and padding, so it covers the full 20-point height
    // and not just the badge and line.
    if (selected)
        row = row.background(ui::RoundedRectangle(5).fill(TavloColor::accentTintSelection())).testTag("onboarding.miniature.selected");
    return row;
}

ui::View palette(int selection)
{
    const ui::View query =
        ui::HStack({ui::VerticalAlignment::center, 4},
                   {ui::Symbol(std::string(TavloSymbol::search), 7, ui::Font::Weight::medium).foregroundStyle(TavloColor::glyphSecondary()),
                    ui::Capsule().fill(TavloColor::textTertiary()).frame(ui::FixedFrame{46, 4}), ui::Spacer(0)})
            .padding(ui::EdgeInsets{.leading = 8, .trailing = 8})
            .frame(ui::FixedFrame{std::nullopt, 20});
    std::vector<ui::View> rows;
    for (std::size_t index = 0; index < miniatureClipKinds.size(); ++index)
        rows.push_back(paletteRow(index, selection));
    // Takes the height the three rows leave over, so they stay at the top of the list.
    rows.push_back(ui::Spacer(0));
    // Clamped because it indexes the array: 5 shows clip 2 and -1 shows clip 0, though no row is
    // highlighted for either.
    const std::size_t shown = static_cast<std::size_t>(std::clamp(selection, 0, 2));
    const ui::View body =
        ui::HStack({ui::VerticalAlignment::center, 0},
                   {
                       ui::VStack({ui::HorizontalAlignment::center, 2}, std::move(rows)).padding(4).frame(ui::FixedFrame{92, std::nullopt}),
                       ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{0.5, std::nullopt}),
                       clipBody(miniatureClipKinds[shown])
                           .padding(8)
                           .frame(ui::FrameLimits{
                               .maxWidth = miniatureUnbounded, .maxHeight = miniatureUnbounded, .alignment = ui::Alignment::topLeading})
                           .testTag("onboarding.miniature.detail"),
                   });
    return ui::VStack({ui::HorizontalAlignment::center, 0},
                      {query, ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{std::nullopt, 0.5}), body})
        .frame(ui::FixedFrame{176, 112})
        .modifier(tavloRaisedSurface(10));
}

} // namespace

ui::View LayoutMiniature::body(ui::Context&) const
{
    const ui::View drawing = layout == PanelLayout::shelf ? shelf(selection) : palette(selection);
    return ui::ZStack(ui::Alignment::center, {ui::RoundedRectangle(8).fill(TavloColor::surfaceWell()).padding(10), drawing})
        .frame(ui::FixedFrame{260, 180})
        .modifier(tavloAnimation(TavloMotion::snappy(), selection))
        .accessibilityHidden();
}

} // namespace tavlo
