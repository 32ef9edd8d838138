/*
 * Builds a date clip's card by parsing the primary facet's value and stacking one to three rows.
 * The parsed facts choose the layout: a time of day comes first, then the compact flag, then the
 * calendar leaf. Nothing is kept between calls; the facet is parsed anew for each body.
 */
#include "TavloPreviews/DateCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CalendarLeaf.h"
#include "TavloPreviews/CardDateText.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewNow.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {
namespace {

ui::View line(std::string text, const TavloTextStyle& style, const TavloColorToken& ink)
{
    return ui::View(ui::Text(std::move(text))).modifier(tavloFont(style)).foregroundStyle(ink);
}

} // namespace

std::optional<DateFacts> DateCard::dateFacts(const ClipDescriptor& descriptor, const Locale& locale)
{
    // Held by reference, so the facet belongs to the descriptor and is only borrowed for this
    // call.
    const std::optional<Facet>& facet = descriptor.summary().primaryFacet;
    if (!facet)
        return std::nullopt;
    return DateFacts::parse(facet->value, userCalendar(locale));
}

ui::View DateCard::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const std::optional<DateFacts> facts = dateFacts(descriptor, locale);
    if (!facts)
        return TextCard{descriptor, metrics};
    std::vector<ui::View> rows;
    // Tested before the compact flag, so a compact card with a time still shows both the time and
    // the date.
    if (facts->hasTime) {
        // A copy is changed here, so that tabular digits apply to this line and not to each user
        // of the shared style.
        TavloTextStyle timeStyle = TavloFont::shortText;
        timeStyle.isTabular = true;
        rows.push_back(line(cardDateText(facts->date, "jmm", locale), timeStyle, TavloColor::textPrimary()));
        rows.push_back(line(cardDateText(facts->date, "EEEdMMM", locale), TavloFont::meta, TavloColor::textSecondary()));
    } else if (metrics.isCompact) {
        rows.push_back(line(cardDateText(facts->date, "EEEdMMM", locale), TavloFont::bodyEmphasis, TavloColor::textPrimary()));
    } else {
        rows.push_back(CalendarLeaf{facts->date, leafSize});
    }
    // Closes all three layouts, and one line is its limit so that a long wording cannot make the
    // card's content taller.
    rows.push_back(
        line(relativeDateText(facts->date, previewNow(context), locale), TavloFont::meta, TavloColor::textSecondary()).lineLimit(1));
    return ui::VStack(ui::VStackLayout{.spacing = 4}, std::move(rows)).modifier(cardFrame(metrics, ui::Alignment::center));
}

} // namespace tavlo
