// The rows and accessors of the queue, heads-up display, More menu and first banner texts.
#include "TavloPanelUI/PanelQueueAndBannerStrings.h"

#include "TavloPanelUI/PanelStringLookup.h"
#include "TavloPanelUI/PanelLiftStrings.h"

namespace tavlo {
namespace {

constexpr std::string_view table = PanelStringTable::standard;

namespace row {
// The rows are named constants because the accessors need them one by one; hudProgress even reads
// the key and comment of its row directly.
TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS(TAVLO_PANEL_TEXT_ROW, TAVLO_PANEL_OWN_ROW, TAVLO_PANEL_COUNTED_ROW, TAVLO_PANEL_CASE_ROW)
} // namespace row

// The same list in array form, for whoever walks the texts as a table instead of asking for one of
// them.
constexpr PanelString rows[] = {
    TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS(TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY, TAVLO_PANEL_ROW_ENTRY)};

} // namespace

// Texts of the first kind need nothing more than this line; those with arguments are written out
// below.
TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS(TAVLO_PANEL_DEFINE_TEXT, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP, TAVLO_PANEL_SKIP)

std::string PanelUIStrings::queueCollecting(std::int64_t count, const Locale& locale)
{
    // The count is an ordinary argument here, as in queueLeft and hudEnded, while hudClips and
    // hudAllPasted go through counted.
    return PanelStringLookup::formatted(row::queueCollecting, {count}, locale);
}

std::string PanelUIStrings::queueNext(std::string_view title, std::int64_t count, const Locale& locale)
{
    // Arguments are listed in the order of the parameters, here the title and then the number;
    // queueItem has them the other way round. Text is wrapped as a LocalizationValue, while
    // numbers are passed bare.
    return PanelStringLookup::formatted(row::queueNext, {LocalizationValue::text(title), count}, locale);
}

std::string PanelUIStrings::queueLeft(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::formatted(row::queueLeft, {count}, locale);
}

std::string PanelUIStrings::queueItem(std::int64_t position, std::string_view title, const Locale& locale)
{
    return PanelStringLookup::formatted(row::queueItem, {position, LocalizationValue::text(title)}, locale);
}

std::string PanelUIStrings::hudClips(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::hudClips, count, {}, locale);
}

std::string PanelUIStrings::hudProgress(std::int64_t position, std::int64_t total, const Locale& locale)
{
    // The wording of a position within a total is left to countOf, which is handed this row's key
    // and comment. It takes the locale before them, unlike the lookups here, where the locale
    // comes last.
    return PanelUIStrings::countOf(position, total, locale, row::hudProgress.key, row::hudProgress.comment);
}

std::string PanelUIStrings::hudAllPasted(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::counted(row::hudAllPasted, count, {}, locale);
}

std::string PanelUIStrings::hudEnded(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::formatted(row::hudEnded, {count}, locale);
}

std::string PanelUIStrings::hudStep(std::int64_t position, std::int64_t total, const Locale& locale)
{
    // Formats its own row with both numbers and does not use countOf as hudProgress does.
    return PanelStringLookup::formatted(row::hudStep, {position, total}, locale);
}

std::string PanelUIStrings::hudAfterPaste(std::string_view choice, const Locale& locale)
{
    return PanelStringLookup::formatted(row::hudAfterPaste, {LocalizationValue::text(choice)}, locale);
}

std::string PanelUIStrings::bannerPausedLeft(std::string_view time, const Locale& locale)
{
    // The remaining time is already text, so its units and rounding are up to the caller.
    return PanelStringLookup::formatted(row::bannerPausedLeft, {LocalizationValue::text(time)}, locale);
}

std::span<const PanelString> PanelStringTables::queueAndBanners()
{
    return rows;
}

} // namespace tavlo
