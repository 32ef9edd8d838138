/*
 * Gives the code block the card's full height at its inner width, held at the top leading corner,
 * and wraps it in the card frame; the metrics' preset decides how many lines are asked for.
 */
#include "TavloPreviews/CodeCard.h"

#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/TextCard.h"

namespace tavlo {

ui::View CodeCard::body(ui::Context& context) const
{
    const TavloEnvironmentTraits traits(context);
    return codeBlock(descriptor, metrics, static_cast<std::size_t>(metrics.preset().codeLines), traits)
        .frame(
            ui::FixedFrame{.width = TextCard::innerWidth(metrics), .height = metrics.size.height, .alignment = ui::Alignment::topLeading})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
