// The rows and accessors of the Lift texts, and the shared two-count text.
#include "TavloPanelUI/Strings/PanelLiftStrings.h"

#include "TavloPanelUI/Strings/PanelStringLookup.h"

namespace tavlo {

// Uses the list from the header a second time, now with the standard table and the family name
// `lifts`, so an entry is written once for both its declaration and its row. The accessors below
// refer to entries by their list names, as row::liftPaging.
TAVLO_PANEL_FAMILY(TAVLO_PANEL_LIFT_STRINGS, PanelStringTable::standard, lifts)

std::string PanelUIStrings::liftMergeTitle(std::int64_t count, const Locale& locale)
{
    // The entry is a COUNTED one with a singular and a plural English form, and the count decides
    // between them.
    return PanelStringLookup::counted(row::liftMergeTitle, count, {}, locale);
}

std::string PanelUIStrings::liftTransformTitle(std::string_view name, const Locale& locale)
{
    // The name fills the %@ as given and is not looked up here, so the caller passes it already in
    // the language of `locale`.
    return PanelStringLookup::formatted(row::liftTransformTitle, {LocalizationValue::text(name)}, locale);
}

// Makes three lookups in one locale: the words, the characters, then the frame that joins them.
// For 1 and 614 the inner texts are "1 word" and "614 characters", and the frame gives "1 word ·
// 614 characters".
std::string PanelUIStrings::liftWordCount(std::int64_t words, std::int64_t characters, const Locale& locale)
{
    // Each count chooses its own plural form, so each is a text of its own.
    return PanelStringLookup::formatted(row::liftWordCount,
                                        {LocalizationValue::text(PanelStringLookup::counted(row::liftWords, words, {}, locale)),
                                         LocalizationValue::text(PanelStringLookup::counted(row::liftCharacters, characters, {}, locale))},
                                        locale);
}

std::string PanelUIStrings::liftPaging(std::int64_t position, std::int64_t total, const Locale& locale)
{
    // Key and comment are taken from the row, so they cannot drift from the list entry; the
    // English text itself is put together in countOf.
    return countOf(position, total, locale, row::liftPaging.key, row::liftPaging.comment);
}

std::string PanelUIStrings::findPosition(std::int64_t position, std::int64_t total, const Locale& locale)
{
    // Reads like liftPaging in English but has its own key, so a translation can word the two
    // differently.
    return countOf(position, total, locale, row::findPosition.key, row::findPosition.comment);
}

std::string PanelUIStrings::liftTransformFirstOf(std::int64_t count, const Locale& locale)
{
    // Uses formatted and not counted, because the entry has a single form with the number in it.
    return PanelStringLookup::formatted(row::liftTransformFirstOf, {count}, locale);
}

std::string PanelUIStrings::infoClipsFromApp(std::string_view appName, const Locale& locale)
{
    return PanelStringLookup::formatted(row::infoClipsFromApp, {LocalizationValue::text(appName)}, locale);
}

std::string PanelUIStrings::a11yDiffRemoved(std::string_view text, const Locale& locale)
{
    // The piece is inserted whole; nothing here shortens a long one.
    return PanelStringLookup::formatted(row::a11yDiffRemoved, {LocalizationValue::text(text)}, locale);
}

std::string PanelUIStrings::a11yDiffInserted(std::string_view text, const Locale& locale)
{
    return PanelStringLookup::formatted(row::a11yDiffInserted, {LocalizationValue::text(text)}, locale);
}

std::string PanelUIStrings::countOf(std::int64_t first, std::int64_t second, const Locale& locale, std::string_view key,
                                    std::string_view comment)
{
    // The three pieces give the English and the order of the arguments: 2 and 5 make "2 of 5".
    // They have to stay in step with the "%lld of %lld" written in the list for the keys passed
    // here. Neither count is checked against the other.
    return PanelStringLookup::resolve(key, PanelStringTable::standard,
                                      {LocalizationValue::count(first), " of ", LocalizationValue::count(second)}, locale, comment);
}

} // namespace tavlo
