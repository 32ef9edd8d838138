/*
 * Shows a date clip's text and, when the primary facet parses as a date, adds the calendar leaf,
 * the written-out date, the relative day and two machine-readable forms. The three static
 * functions each turn the same parsed facts into one text. Whether the source gave a time of day
 * decides the fields of the long and ISO texts, so no hour appears that the clip did not contain.
 */
#include "TavloPreviews/DateDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CalendarLeaf.h"
#include "TavloPreviews/DateFacts.h"
#include "TavloPreviews/DetailField.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/PresentationTexts.h"
#include "TavloPreviews/PreviewNow.h"

#include "Platform/Text/DateFormatting.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

// ISO texts are the same in every language: Western digits and the Gregorian calendar.
constexpr std::string_view isoLocale = "en_US_POSIX@calendar=gregorian";

} // namespace

// The skeleton names only the fields wanted; the locale supplies their order and punctuation, and
// "j" stands for its preferred hour cycle, 12 or 24 hours.
std::string DateDetail::longDateText(const DateFacts& facts, const Locale& locale)
{
    const std::string zone = currentTimeZoneIdentifier();
    return formattedDateFromSkeleton(facts.date.milliseconds, facts.hasTime ? "EEEEdMMMMyjm" : "EEEEdMMMMy", {locale.identifier(), zone});
}

std::string DateDetail::isoText(const DateFacts& facts)
{
    const std::string zone = currentTimeZoneIdentifier();
    // A literal pattern instead of a skeleton, since the field order must not follow the locale.
    // The instant is shown in the current zone: 09:00 UTC on 15 December 2026 is written as
    // "2026-12-15T14:30:00+0530" where the offset is five and a half hours.
    return formattedDate(facts.date.milliseconds, facts.hasTime ? "yyyy-MM-dd'T'HH:mm:ssXX" : "yyyy-MM-dd", {isoLocale, zone});
}

std::string DateDetail::unixText(const DateFacts& facts)
{
    // Integer division drops the fraction on both sides of 1970: 1999 milliseconds give 1 and
    // -1500 give -1.
    return std::to_string(facts.date.milliseconds / 1000);
}

ui::View DateDetail::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    // The text goes in before any parsing, so a clip without a readable date still shows its
    // content.
    std::vector<ui::View> content{
        ui::Text(descriptor.facts().display)
            .modifier(tavloFont(TavloFont::body))
            .foregroundStyle(TavloColor::textPrimary())
            .textSelection(true),
    };
    const std::optional<Facet>& facet = descriptor.summary().primaryFacet;
    // The facet is checked before its value is read, and a missing facet and an unreadable value
    // both end as no facts, which skips all the date rows together.
    if (std::optional<DateFacts> facts = facet ? DateFacts::parse(facet->value, userCalendar(locale)) : std::nullopt) {
        // The present moment comes from the context and affects only the relative text; the other
        // rows depend on the facts, locale and time zone.
        const Timestamp now = previewNow(context);
        content.push_back(ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = leafSpacing},
                                     {
                                         CalendarLeaf{facts->date, {96, 104}},
                                         ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = textSpacing},
                                                    {
                                                        ui::Text(longDateText(*facts, locale))
                                                            .modifier(tavloFont(TavloFont::bodyEmphasis))
                                                            .foregroundStyle(TavloColor::textPrimary()),
                                                        ui::Text(relativeDateText(facts->date, now, locale))
                                                            .modifier(tavloFont(TavloFont::body))
                                                            .foregroundStyle(TavloColor::textSecondary()),
                                                    }),
                                     }));
        content.push_back(DetailField{"ISO 8601", isoText(*facts), true});
        content.push_back(DetailField{"Unix", unixText(*facts), true});
    }
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(content))
        .modifier(DetailWell{.isPadded = true});
}

} // namespace tavlo
