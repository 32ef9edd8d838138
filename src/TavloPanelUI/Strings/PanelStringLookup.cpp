// Resolving the panel's texts, through the cache where the text allows it.
#include "TavloPanelUI/Strings/PanelStringLookup.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/ResourceBundle.h"
#include "TavloPanelUI/Strings/PanelStringCache.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>
#include <optional>
#include <utility>

namespace tavlo::PanelStringLookup {
namespace {

// Counts the lookups begun by resolve() and countedAfterLookup(). A text that the cache answers
// without calling back adds nothing. Relaxed order is enough because no other data is published
// through the number.
std::atomic<std::uint64_t> resolutions{0};

constexpr std::string_view countSpecifier = "%lld";

// True for exactly one count: "%lld clips" passes, while "clips" and "%lld of %lld" fail.
bool holdsOneCount(std::string_view format)
{
    const std::size_t first = format.find(countSpecifier);
    return first != std::string_view::npos && format.find(countSpecifier, first + 1) == std::string_view::npos;
}

// printf's reading of a format with one count: "%%" is a percent sign.
std::string printedWithCount(std::string_view format, std::int64_t count)
{
    // With "%lld%% done" and 5, the first four characters become "5", the next two become "%" and
    // the rest is copied, giving "5% done". The number is written in plain digits without
    // grouping, so 1200 stays "1200".
    std::string printed;
    for (std::size_t index = 0; index < format.size(); ++index) {
        if (format.substr(index).starts_with(countSpecifier)) {
            printed += std::to_string(count);
            // One less than the length of the specifier, because the loop's own increment takes
            // the last step.
            index += countSpecifier.size() - 1;
        } else if (format.substr(index).starts_with("%%")) {
            printed += '%';
            ++index;
        } else {
            printed += format[index];
        }
    }
    return printed;
}

} // namespace

const ResourceBundle& bundle()
{
    // The bundle is looked up on the first call only; initialisation of a local static is
    // thread-safe, so concurrent first calls are fine.
    static const ResourceBundle& panelBundle = ResourceBundle::named("TavloKit_TavloPanelUI.bundle");
    return panelBundle;
}

// Common end of text(), formatted() and counted(); countedAfterLookup() bypasses it and does its
// own counting.
std::string resolve(std::string_view key, std::string_view table, LocalizationValue defaultValue, const Locale& locale,
                    std::string_view comment)
{
    resolutions.fetch_add(1, std::memory_order_relaxed);
    LocalizedStringResource resource(key, std::move(defaultValue), locale, bundle(), comment);
    // The table is set after construction and must be in place before resolve() runs, or the key
    // would not be looked up in its family's table.
    resource.table = table;
    return resource.resolve();
}

std::string text(const PanelString& string, const Locale& locale)
{
    assert(!string.choosesByCount());
    // The cache is asked by key and locale but is not told the table, so a key present in two
    // tables could not be told apart. Texts of the named tables are therefore resolved anew on
    // each call.
    if (string.table != PanelStringTable::standard)
        return formatted(string, {}, locale);
    return PanelStringCache::shared().text(string.key, locale, [&] { return formatted(string, {}, locale); });
}

std::string formatted(const PanelString& string, std::vector<Argument> arguments, const Locale& locale)
{
    // A text that chooses by count must go through counted(); here its singular form would be
    // ignored and a count of 1 would get the plural.
    assert(!string.choosesByCount());
    return resolve(string.key, string.table, LocalizationValue::formatted(string.format, std::move(arguments)), locale, string.comment);
}

std::string counted(const PanelString& string, std::int64_t count, std::vector<Argument> more, const Locale& locale)
{
    assert(string.choosesByCount());
    // Only exactly 1 takes the singular; 0 and negative counts take the plural.
    const std::string_view format = count == 1 ? string.singularFormat : string.format;
    // A form may leave the number out, as a singular worded "a clip" would. The test is made on
    // the chosen form, so the two forms of one text may differ in this.
    const bool showsCount = format.find("%lld") != std::string_view::npos;
    std::vector<Argument> arguments;
    arguments.reserve(more.size() + 1);
    // The count goes in front of the other arguments because arguments fill the specifiers in
    // order. If the form has no "%lld", passing the count would shift every later argument by one
    // place.
    if (showsCount)
        arguments.emplace_back(count);
    std::move(more.begin(), more.end(), std::back_inserter(arguments));
    LocalizationValue value = LocalizationValue::formatted(format, std::move(arguments));
    // The value still has to know the count although the English form does not print it, so it is
    // attached separately and not as an argument.
    if (!showsCount)
        value.addUnshownCount(count);
    return resolve(string.key, string.table, std::move(value), locale, string.comment);
}

// Finds the translated format first and prints the count into it afterwards, unlike counted(),
// which hands the count over with the lookup. The row therefore needs a single form with one
// "%lld", which the assertion checks.
std::string countedAfterLookup(const PanelString& string, std::int64_t count, const Locale& locale)
{
    assert(!string.choosesByCount() && holdsOneCount(string.format));
    resolutions.fetch_add(1, std::memory_order_relaxed);
    // The English format is the starting point and stays in use when there is no entry for the key
    // or when its translation is rejected.
    std::string_view format = string.format;
    if (const std::optional<ResourceBundle::Entry> entry = bundle().entry(string.key, string.table, locale)) {
        // A translation without the specifier would lose the number and one with two would print
        // it twice, so either is reported and the English format is printed instead.
        if (holdsOneCount(entry->translation.text()))
            format = entry->translation.text();
        else
            bundle().reportUnusableTranslation(string.key, string.table, entry->localization, string.format);
    }
    return printedWithCount(format, count);
}

// The total only grows, so the difference between two readings gives the number of lookups begun
// between them; an unchanged total after a repeated text() call means the cache answered it.
std::uint64_t resolutionCount()
{
    return resolutions.load(std::memory_order_relaxed);
}

} // namespace tavlo::PanelStringLookup
