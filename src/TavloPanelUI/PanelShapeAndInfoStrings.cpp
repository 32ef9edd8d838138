// The rows and accessors of the shape, kind and clip info texts.
#include "TavloPanelUI/PanelShapeAndInfoStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
// The list macro is expanded three times in this file, each time with other macros for its four
// kinds of entry. This pass makes the row constants that the accessors below name.
TAVLO_PANEL_SHAPE_AND_INFO_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

// Built from the same list as the constants above, so an entry added to the list reaches both
// without a second edit.
constexpr PanelString rows[] = {
    TAVLO_PANEL_SHAPE_AND_INFO_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

// Only the first kind of entry gets its accessor here. The other three are skipped, and the
// accessors that take arguments are written out by hand below.
TAVLO_PANEL_SHAPE_AND_INFO_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string PanelUIStrings::a11yShape(std::string_view shapeName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11yShape, {LocalizationValue::text(shapeName)}, locale);
}

std::string PanelUIStrings::statusTextDeleted(std::int64_t count, const Locale& locale)
{
    // The count travels apart from the list of further values, which is empty here.
    return PanelStringLookup::counted(row::statusTextDeleted, count, {}, locale);
}

std::string PanelUIStrings::tagsCreate(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::tagsCreate, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::boardsCreate(std::string_view name, const Locale& locale)
{
    return PanelStringLookup::formatted(row::boardsCreate, {LocalizationValue::text(name)}, locale);
}

std::string PanelUIStrings::footerResults(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::footerResults, count, {}, locale);
}

std::string PanelUIStrings::infoTimes(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::infoTimes, count, {}, locale);
}

std::span<const PanelString> PanelStringTables::shapesAndInfo()
{
    // The span points at a constant array with static storage, so it stays valid for the whole
    // run.
    return rows;
}

} // namespace tavlo
