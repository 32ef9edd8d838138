// The rows and accessors of the overlay, lock, peek and self-test texts.
#include "TavloPanelUI/PanelOverlayStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
// Declares the named rows that the accessors in this file pass to the lookup. The list is the
// single source: the array and the macro-defined accessors below are expanded from it as well, so
// a text is added there.
TAVLO_PANEL_OVERLAY_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

constexpr PanelString rows[] = {
    TAVLO_PANEL_OVERLAY_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

// Accessors for the first kind of row come from the macro. The other kinds expand to the skip
// macro here, and those below are written by hand.
TAVLO_PANEL_OVERLAY_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string PanelUIStrings::a11yPanel(std::string_view scope, std::string_view clips, const Locale& locale)
{
    // Both parts arrive as finished text: the root view passes the scope's title and the clip
    // count already worded for the locale.
    return PanelStringLookup::formatted(row::a11yPanel, {LocalizationValue::text(scope), LocalizationValue::text(clips)}, locale);
}

std::string PanelUIStrings::peekShape(std::string_view shape, const Locale& locale)
{
    return PanelStringLookup::formatted(row::peekShape, {LocalizationValue::text(shape)}, locale);
}

std::string PanelUIStrings::debugOpenTime(std::string_view milliseconds, const Locale& locale)
{
    // The number comes as text because the caller has already formatted it for the locale, with
    // one decimal.
    return PanelStringLookup::formatted(row::debugOpenTime, {LocalizationValue::text(milliseconds)}, locale);
}

std::string PanelUIStrings::lockedDeleteQuestion(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::lockedDeleteQuestion, count, {}, locale);
}

std::string PanelUIStrings::footerJoinedBy(std::string_view separator, const Locale& locale)
{
    return PanelStringLookup::formatted(row::footerJoinedBy, {LocalizationValue::text(separator)}, locale);
}

std::string PanelUIStrings::selftestSample()
{
    // Has no locale parameter, so unlike the accessors above it formats for the current locale
    // rather than for one the caller chose.
    return PanelStringLookup::formatted(row::selftestSample, {}, Locale::current());
}

std::span<const PanelString> PanelStringTables::overlays()
{
    // The span points into the constexpr array above, which has static storage, so callers may
    // keep it.
    return rows;
}

} // namespace tavlo
