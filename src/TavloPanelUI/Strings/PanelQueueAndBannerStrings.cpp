// The rows and accessors of the queue, heads-up display, More menu and first banner texts.
#include "TavloPanelUI/Strings/PanelQueueAndBannerStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"
#include "TavloPanelUI/Strings/PanelLiftStrings.h"

namespace tavlo {

// Builds the rows of the queue, heads-up display, More menu and banner texts and defines the
// accessors that fill in their values. Numbers are passed as they are for %lld and strings are
// wrapped as text for %@, in the order the row's placeholders have. Most accessors hand their row
// straight to the lookup; the progress text takes a detour through countOf, which other texts can
// share.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_QUEUE_AND_BANNER_STRINGS, PanelStringTable::standard, queueAndBanners)

std::string PanelUIStrings::queueCollecting(std::int64_t count, const Locale& locale)
{
    // The number stands alone after the dot, with no noun to agree with, so a single form is
    // enough and counted is not needed.
    return PanelStringLookup::formatted(row::queueCollecting, {count}, locale);
}

std::string PanelUIStrings::queueNext(std::string_view title, std::int64_t count, const Locale& locale)
{
    // The title comes first because the row reads "Next: %@ · %lld left"; in queueItem the number
    // leads, so the two calls list their arguments in opposite order.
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
    // Only the key and the translators' comment are handed over, not the row's English text.
    // Changing the wording "%lld of %lld" in the list therefore does not change what this call
    // passes to countOf.
    return PanelUIStrings::countOf(position, total, locale, row::hudProgress.key, row::hudProgress.comment);
}

std::string PanelUIStrings::hudAllPasted(std::int64_t count, const Locale& locale)
{
    // The two forms differ by more than a plural ending: "All" appears only in the second, so 1
    // gives "1 pasted" and 3 gives "All 3 pasted".
    return PanelStringLookup::counted(row::hudAllPasted, count, {}, locale);
}

std::string PanelUIStrings::hudEnded(std::int64_t count, const Locale& locale)
{
    return PanelStringLookup::formatted(row::hudEnded, {count}, locale);
}

std::string PanelUIStrings::hudStep(std::int64_t position, std::int64_t total, std::string_view pasteKey, const Locale& locale)
{
    // Two numbers and then a text, matching %lld, %lld and %@ in the row. Position and total have
    // the same type, so the compiler would not notice them swapped.
    return PanelStringLookup::formatted(row::hudStep, {position, total, LocalizationValue::text(pasteKey)}, locale);
}

std::string PanelUIStrings::hudAfterPaste(std::string_view choice, const Locale& locale)
{
    return PanelStringLookup::formatted(row::hudAfterPaste, {LocalizationValue::text(choice)}, locale);
}

std::string PanelUIStrings::bannerPausedLeft(std::string_view time, const Locale& locale)
{
    // The time is wrapped as text because it is already words, such as "10 min", and not a number
    // to be formatted here.
    return PanelStringLookup::formatted(row::bannerPausedLeft, {LocalizationValue::text(time)}, locale);
}

std::string PanelUIStrings::bannerShortcutHeld(std::string_view shortcut, const Locale& locale)
{
    return PanelStringLookup::formatted(row::bannerShortcutHeld, {LocalizationValue::text(shortcut)}, locale);
}

std::string PanelUIStrings::bannerShortcutRefused(std::string_view shortcut, const Locale& locale)
{
    return PanelStringLookup::formatted(row::bannerShortcutRefused, {LocalizationValue::text(shortcut)}, locale);
}

} // namespace tavlo
