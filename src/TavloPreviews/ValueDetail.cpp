/*
 * Draws the detail of a clip that holds a single value, in a layout picked by the descriptor's
 * symbol: a one-time code with its countdown, an emoji with its names and code points, or a
 * labelled field for every other kind. Each branch only adds rows to one list. The end of the body
 * then stacks, aligns and wraps that list in a padded well, the same way for all kinds but for the
 * alignment.
 */
#include "TavloPreviews/ValueDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloCountdownRing.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/DetailField.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/OneTimeCodeCard.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewNow.h"

#include "Platform/Text/Locale.h"
#include "Platform/Text/UTF8.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tavlo {

namespace {

std::string joinedWithSpaces(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty())
            text += ' ';
        text += piece;
    }
    return text;
}

} // namespace

// Gives one label per code point, not per visible character: a red heart in emoji style is U+2764
// and U+FE0F, so it has two. An empty text has none.
std::vector<std::string> codePointLabels(std::string_view text)
{
    std::vector<std::string> labels;
    for (char32_t scalar : codePoints(text)) {
        char label[16];
        // Four digits are a minimum, so "A" is U+0041 and a grinning face U+1F600. The buffer
        // holds the longest result, "U+" with eight digits and the terminator, 11 bytes.
        std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(scalar));
        labels.emplace_back(label);
    }
    return labels;
}

ui::View ValueDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const std::string& display = descriptor.facts().display;
    const TavloSymbol::Kind kind = descriptor.symbol();
    std::vector<ui::View> content;
    if (kind == TavloSymbol::Kind::oneTimeCode) {
        content.push_back(ui::Text(descriptor.groupedCode())
                              .modifier(tavloFont(TavloFont::otp))
                              .foregroundStyle(TavloColor::textPrimary())
                              .textSelection(true));
        // Without a countdown the code stands alone, with no ring or empty row under it.
        if (auto countdown = OneTimeCodeCard::countdown(descriptor.summary(), previewNow(context), locale)) {
            content.push_back(
                ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 4},
                           {
                               TavloCountdownRing(std::clamp(countdown->share, 0.0, 1.0), ringDiameter, ringLineWidth),
                               ui::Text(countdown->text).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()),
                           }));
        }
    } else if (kind == TavloSymbol::Kind::emoji) {
        // The emoji stays on one line, and a long sequence may shrink to emojiMinimumScale of its
        // size to fit.
        content.push_back(ui::Text(display).font(ui::Font::system(emojiSize)).minimumScaleFactor(emojiMinimumScale).lineLimit(1));
        content.push_back(ui::Text(unicodeNames(display))
                              .modifier(tavloFont(TavloFont::bodyEmphasis))
                              .foregroundStyle(TavloColor::textPrimary())
                              .multilineTextAlignment(ui::TextAlignment::center));
        content.push_back(ui::Text(joinedWithSpaces(codePointLabels(display)))
                              .modifier(tavloFont(TavloFont::mono))
                              .foregroundStyle(TavloColor::textSecondary())
                              .textSelection(true));
    } else {
        // A descriptor without a meta line gives the field an empty label; the value is shown all
        // the same.
        content.push_back(DetailField{descriptor.metaLine(locale, previewNow(context)).value_or(std::string()), display, true});
    }
    // Used twice below, as both places must agree: the stack lines its rows up with each other,
    // and the frame, which takes all the width on offer, places the stack within it.
    const bool centred = kind == TavloSymbol::Kind::emoji;
    return ui::VStack({.alignment = centred ? ui::HorizontalAlignment::center : ui::HorizontalAlignment::leading, .spacing = spacing},
                      std::move(content))
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(),
                               .alignment = centred ? ui::Alignment::center : ui::Alignment::leading})
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
