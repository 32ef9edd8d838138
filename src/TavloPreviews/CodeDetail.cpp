/*
 * Builds one row per line, its number beside its coloured text, and hands the rows to a lazy stack
 * in a scrolling well. body() creates all the row views up front and colours each line separately
 * through highlightedLine(), so no colouring state passes between rows.
 */
#include "TavloPreviews/CodeDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/DetailWell.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

ui::View CodeDetail::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    const TavloTheme theme = traits.theme();
    // Used twice: as the least height of each row and as the stack's estimate for a row, which
    // keeps the estimate in step with the text scale.
    const double minimumRowHeight = TavloFont::mono.lineHeightAt(traits.textScale());
    std::vector<ui::View> rows;
    rows.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // The conversion makes a view into this detail's own prompt string, without a copy. A
        // detail without a prompt yields none for the first row as well.
        const std::optional<std::string_view> prefix = index == 0 ? std::optional<std::string_view>(prompt) : std::nullopt;
        // Number and code use different fonts, so they are aligned on the first baseline; centring
        // them would set the smaller number off the code's line.
        rows.push_back(
            ui::HStack({.alignment = ui::VerticalAlignment::firstTextBaseline, .spacing = gutterSpacing},
                       {
                           ui::Text(std::to_string(index + 1))
                               .modifier(tavloFont(TavloFont::monoSmall))
                               .foregroundStyle(TavloColor::textTertiary().color(theme))
                               .frame(ui::FixedFrame{.width = gutterWidth, .alignment = ui::Alignment::trailing}),
                           ui::Text(highlightedLine(lines[index], traits.appearance(), TavloFont::mono, traits.textScale(), prefix))
                               .modifier(tavloFont(TavloFont::mono))
                               .foregroundStyle(TavloColor::textPrimary().color(theme))
                               .textSelection(true)
                               .fixedSize(),
                       })
                .frame(ui::FrameLimits{.minHeight = minimumRowHeight, .alignment = ui::Alignment::leading}));
    }
    return ui::LazyVStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0, .estimatedRowHeight = minimumRowHeight},
                          std::move(rows))
        .modifier(DetailWell{.isPadded = true, .axes = ui::ScrollAxes::both, .tracksVisibleRows = true})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight);
}

} // namespace tavlo
