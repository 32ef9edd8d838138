// The rows and accessors of the overlay, lock, peek and self-test texts.
#include "TavloPanelUI/Strings/PanelOverlayStrings.h"

#include "Platform/Text/MessageLanguage.h"
#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Turns the overlay list from the header into rows and supplies the accessors for its texts that
// take arguments. Each accessor picks its row by name from row::, wraps its strings as
// localisation values and passes them on with the caller's locale. Values fill the placeholders in
// the order given, so that order has to follow the row's text. The self-test sample alone takes no
// locale and asks the process for one.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_OVERLAY_STRINGS, PanelStringTable::standard, overlays)

std::string PanelUIStrings::a11yPanel(std::string_view scope, std::string_view clips, const Locale& locale)
{
    // Both arguments are strings, so swapping them still compiles and would read "Tavlo, 240
    // clips, History".
    return PanelStringLookup::formatted(row::a11yPanel, {LocalizationValue::text(scope), LocalizationValue::text(clips)}, locale);
}

std::string PanelUIStrings::a11yPanelPasting(std::string_view scope, std::string_view clips, std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(
        row::a11yPanelPasting, {LocalizationValue::text(scope), LocalizationValue::text(clips), LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::a11yPanelCopying(std::string_view scope, std::string_view clips, std::string_view app, const Locale& locale)
{
    return PanelStringLookup::formatted(
        row::a11yPanelCopying, {LocalizationValue::text(scope), LocalizationValue::text(clips), LocalizationValue::text(app)}, locale);
}

std::string PanelUIStrings::peekShape(std::string_view shape, const Locale& locale)
{
    return PanelStringLookup::formatted(row::peekShape, {LocalizationValue::text(shape)}, locale);
}

std::string PanelUIStrings::debugOpenTime(std::string_view milliseconds, const Locale& locale)
{
    return PanelStringLookup::formatted(row::debugOpenTime, {LocalizationValue::text(milliseconds)}, locale);
}

std::string PanelUIStrings::lockedDeleteQuestion(std::int64_t count, const Locale& locale)
{
    // The count goes in on its own to choose between the two forms; the braces stay empty because
    // the text holds no other value.
    return PanelStringLookup::counted(row::lockedDeleteQuestion, count, {}, locale);
}

std::string PanelUIStrings::footerJoinedBy(std::string_view separator, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerJoinedBy, {LocalizationValue::text(separator)}, locale);
}

std::string PanelUIStrings::selftestSample()
{
    // The row has no placeholders, hence the empty arguments.
    return PanelStringLookup::formatted(row::selftestSample, {}, MessageLanguage::locale());
}

} // namespace tavlo
