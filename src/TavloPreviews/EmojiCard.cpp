/*
 * Builds a list of one or two lines and centres it in the card frame. The glyph line is there in
 * both sizes; the names line is added on regular cards only.
 */
#include "TavloPreviews/EmojiCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/PresentationTexts.h"

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View EmojiCard::body(ui::Context&) const
{
    const std::string& text = descriptor.facts().display;
    // The scale factor of 0.5 lets the glyphs shrink from 56 to 28 points, or from 32 to 16 on
    // compact cards, to fit the one line.
    std::vector<ui::View> lines{
        ui::View(ui::Text(text)).font(ui::Font::system(metrics.isCompact ? 32 : 56)).lineLimit(1).minimumScaleFactor(0.5)};
    if (!metrics.isCompact)
        lines.push_back(ui::View(ui::Text(unicodeNames(text)))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .lineLimit(1));
    return ui::VStack(ui::VStackLayout{.spacing = 4}, std::move(lines)).modifier(cardFrame(metrics, ui::Alignment::center));
}

} // namespace tavlo
