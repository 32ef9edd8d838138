/*
 * Lays out a swatch, the colour's notations and its contrast verdicts from top to bottom in one
 * padded well. notations() and contrastRows() return plain data with the texts and verdicts
 * already settled, and body() only turns their entries into views, in the order given. The two
 * tables are built differently: notations as separate rows with a fixed label column, contrasts as
 * a grid that sizes its own columns.
 */
#include "TavloPreviews/ColorDetail.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloTextScale.h"
#include "TavloPreviews/ColorContrast.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/Locale.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {
namespace {

// Aligning on the first baseline keeps a row's label, ratio and verdict on one line of writing
// although they use three different fonts.
const ui::GridLayout gridLayout{.alignment = ui::Alignment{ui::HorizontalAlignment::leading, ui::VerticalAlignment::firstTextBaseline},
                                .horizontalSpacing = ColorDetail::spacing,
                                .verticalSpacing = ColorDetail::gridRowSpacing};

ui::View label(const std::string& text)
{
    return ui::Text(text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary());
}

// The result is told by the symbol's shape and by a word as well as by the ink, so it can be read
// without telling the two inks apart.
ui::View verdict(bool passes, const Locale& locale)
{
    return ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4},
                      {
                          ui::Symbol(passes ? "checkmark.circle.fill" : "xmark.circle.fill")
                              .foregroundStyle(passes ? TavloColor::statusCapturingInk() : TavloColor::statusProblemInk()),
                          ui::Text(passes ? PreviewsStrings::colorPass(locale) : PreviewsStrings::colorFail(locale))
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(TavloColor::textPrimary()),
                      });
}

} // namespace

// A new entry appears in body() without further changes, but a label longer than the present
// longest needs a wider notationLabelWidth.
std::vector<ColorDetail::Notation> ColorDetail::notations() const
{
    return {
        {"HEX", color.hexString()},
        {"RGB", color.rgbString()},
        {"HSL", color.hslString()},
        {"OKLCH", color.oklchString()},
        {"Display P3", color.displayP3String()},
        {"Source", color.viewColorSource()},
    };
}

std::vector<ColorDetail::ContrastRow> ColorDetail::contrastRows(const Locale& locale) const
{
    const ColorContrast contrast = ColorContrast::of(color.rgba);
    // The verdict uses the ratio itself and not its text: 4.48 is shown as 4.5:1 and still fails,
    // being below 4.5.
    auto row = [&](std::string title, double ratio) {
        return ContrastRow{std::move(title), formattedRatio(ratio, locale) + ":1", ratio >= passingRatio};
    };
    // Opaque black, for example, has luminance 0 and gives 1.05 / 0.05 = 21 on white, which
    // passes, and 0.05 / 0.05 = 1 on black, which fails.
    return {row(PreviewsStrings::colorOnWhite(locale), contrast.onWhite), row(PreviewsStrings::colorOnBlack(locale), contrast.onBlack)};
}

ui::View ColorDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const TavloRGBA& rgba = color.rgba;
    std::vector<ui::View> swatchLayers;
    // Added first so that it lies beneath the colour; at full alpha nothing of it would show.
    if (rgba.alpha < 1)
        swatchLayers.push_back(ui::View(TavloCheckerboard{checkerSquare}).testTag("ColorDetail.checkerboard"));
    swatchLayers.push_back(ui::Rectangle().fill(ui::Color{rgba.red, rgba.green, rgba.blue, rgba.alpha}));
    // Only the height is fixed, so the width is left to the layout. The border comes after the
    // clip and uses the same radius, so that the outline follows the rounded corners and is not
    // cut by them.
    ui::View swatch = ui::ZStack(std::move(swatchLayers))
                          .frame(ui::FixedFrame{.height = swatchHeight})
                          .clipShape(ui::RoundedRectangle(swatchCornerRadius))
                          .modifier(tavloBorder(TavloColor::lineCard(), swatchCornerRadius));

    // Rows of a fixed label column rather than a grid, which keeps its cells' ideal widths: a long
    // value is offered the room that is left and cut at its end.
    const double labelWidth = scaledType(TavloEnvironmentTraits(context).textScale(), notationLabelWidth);
    std::vector<ui::View> notationRows;
    for (const Notation& notation : notations()) {
        // Each row is laid out on its own, so it is the shared label width that makes the values
        // start at the same place. That width has already been scaled with the text, so larger
        // labels still fit.
        notationRows.push_back(
            ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = spacing},
                       {
                           label(notation.label).frame(ui::FixedFrame{.width = labelWidth, .alignment = ui::Alignment::leading}),
                           ui::Text(notation.value)
                               .modifier(tavloFont(TavloFont::mono))
                               .foregroundStyle(TavloColor::textPrimary())
                               .lineLimit(1)
                               .textSelection(true),
                       }));
    }
    // A grid suits these short cells: its columns adapt to the localised labels, whose lengths
    // differ from language to language.
    std::vector<ui::View> contrast;
    for (const ContrastRow& row : contrastRows(locale)) {
        contrast.push_back(ui::GridRow({
            label(row.label),
            ui::Text(row.ratio).modifier(tavloFont(TavloFont::mono)).foregroundStyle(TavloColor::textPrimary()),
            verdict(row.passes, locale),
        }));
    }
    // Left to right is forced on the notations alone; the contrast grid holds localised words and
    // keeps the direction of the interface.
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing},
                      {
                          swatch,
                          ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = gridRowSpacing}, std::move(notationRows))
                              .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight),
                          ui::Grid(gridLayout, std::move(contrast)),
                      })
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
