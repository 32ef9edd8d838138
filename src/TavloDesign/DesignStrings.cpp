// The design module's keys, English defaults and translator comments, in one table.
#include "TavloDesign/DesignStrings.h"

#include "Platform/Text/CatalogueText.h"
#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <array>
#include <vector>

namespace tavlo::DesignStrings {
namespace {

using LV = LocalizationValue;

// clang-format off
#define TAVLO_DESIGN_TEXTS(TEXT) \
    TEXT(fromDevice, "design.sourceApp.device", "From %@", "Source of a clip copied on another device. The argument is the device name, e.g. iPhone.") \
    TEXT(droppedFrom, "design.sourceApp.dropped", "Dropped from %@", "Source of a clip dropped onto Tavlo. The argument is the app it was dragged from.") \
    TEXT(close, "design.common.close", "Close", "Accessibility label of the small x button that closes a banner or HUD.") \
    TEXT(negatedFilter, "design.chip.negated", "Not %@", "Label of a negated search filter chip. The argument is the filter, e.g. 'App: Slack'.") \
    TEXT(removeFilter, "design.chip.remove", "Remove", "Accessibility label of the small x button that removes a filter chip from the search field.") \
    TEXT(red, "design.pinboardColor.red", "Red", "Name of the red pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(orange, "design.pinboardColor.orange", "Orange", "Name of the orange pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(yellow, "design.pinboardColor.yellow", "Yellow", "Name of the yellow pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(green, "design.pinboardColor.green", "Green", "Name of the green pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(teal, "design.pinboardColor.teal", "Teal", "Name of the teal pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(blue, "design.pinboardColor.blue", "Blue", "Name of the blue pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(purple, "design.pinboardColor.purple", "Purple", "Name of the purple pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(graphite, "design.pinboardColor.graphite", "Graphite", "Name of the graphite (gray) pinboard color, shown in the color picker and read by the screen reader.") \
    TEXT(queueProgress, "design.queue.progress", "%lld of %lld", "Queue progress beside the slot row. First argument: current position; second: total.") \
    TEXT(unknownApp, "design.sourceApp.unknown", "Unknown app", "Source of a clip when the app it was copied from is not known.")
// clang-format on

namespace row {
// Turns each table row into a constant, so row::close holds the key "design.common.close", the
// text "Close" and the translator comment. The inner namespace is needed because the public
// functions below bear the same names.
#define TAVLO_DESIGN_ROW(name, key, english, comment) constexpr CatalogueText name{key, english, comment};
TAVLO_DESIGN_TEXTS(TAVLO_DESIGN_ROW)
#undef TAVLO_DESIGN_ROW
} // namespace row

// Keeps only the name of a row; the variadic part swallows the key, text and comment, which the
// constant already holds.
#define TAVLO_DESIGN_ROW_ENTRY(name, ...) row::name,
// Built from the same table as the constants, so a row added there appears here too, in table
// order, without a second edit.
constexpr CatalogueText designRows[] = {TAVLO_DESIGN_TEXTS(TAVLO_DESIGN_ROW_ENTRY)};
#undef TAVLO_DESIGN_ROW_ENTRY

// In the order of TavloPinboardColor's cases.
constexpr std::array<const CatalogueText*, 8> pinboardColorRows{&row::red,  &row::orange, &row::yellow, &row::green,
                                                                &row::teal, &row::blue,   &row::purple, &row::graphite};

// The path shared by the public functions below, apart from the self-test sample: it puts the
// arguments into the row's format and resolves the result for the locale. The arguments must match
// the placeholders of the format in number, order and kind, text for %@ and a count for %lld.
std::string designText(const CatalogueText& row, const Locale& locale, std::vector<LV::Argument> arguments = {})
{
    // Looked up on the first call and kept for the later ones; the language makes this first
    // initialization safe across threads.
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloDesign.bundle");
    return LocalizedStringResource(row.key, LV::formatted(row.format, std::move(arguments)), locale, bundle, row.comment).resolve();
}

} // namespace

// The span views a constant array with static storage, so it may be kept for the life of the
// program.
std::span<const CatalogueText> catalogue()
{
    return designRows;
}

// Stands outside the table, so the catalogue does not list it. The key also takes the place of the
// English text, so the source holds no readable sentence that could pass for a catalog entry, and
// the locale is that of the messages rather than one from the caller.
std::string selfTestSample()
{
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloDesign.bundle");
    return LocalizedStringResource("design.selftest.sample", "design.selftest.sample", MessageLanguage::locale(), bundle,
                                   "Sample string printed by Tavlo --selftest to prove the TavloDesign catalog is localized.")
        .resolve();
}

// The device name is inserted as given; only the words around it come from the catalog. With the
// English text, "iPhone" gives "From iPhone".
std::string fromDevice(std::string_view deviceName, const Locale& locale)
{
    return designText(row::fromDevice, locale, {LV::text(deviceName)});
}

std::string droppedFrom(std::string_view appName, const Locale& locale)
{
    return designText(row::droppedFrom, locale, {LV::text(appName)});
}

std::string close(const Locale& locale)
{
    return designText(row::close, locale);
}

// The filter must arrive already worded for display, since only the negation around it is
// translated here: "App: Slack" gives "Not App: Slack" in English.
std::string negatedFilter(std::string_view filter, const Locale& locale)
{
    return designText(row::negatedFilter, locale, {LV::text(filter)});
}

std::string removeFilter(const Locale& locale)
{
    return designText(row::removeFilter, locale);
}

// The number behind the color is the index into the rows, so 0 gives red and 7 graphite. The index
// is not checked: a case added to the enumeration needs its row at the same place in the array,
// and reordering either one alone would give colors the wrong names.
std::string pinboardColorName(TavloPinboardColor color, const Locale& locale)
{
    return designText(*pinboardColorRows[static_cast<std::size_t>(color)], locale);
}

// The position goes first and the total second, as the translator comment promises: 2 and 5 give
// "2 of 5". Neither number is checked against the other.
std::string queueProgress(std::int64_t position, std::int64_t total, const Locale& locale)
{
    return designText(row::queueProgress, locale, {LV::count(position), LV::count(total)});
}

// A text without arguments, meant for use in place of a source name when there is none to insert.
std::string unknownApp(const Locale& locale)
{
    return designText(row::unknownApp, locale);
}

} // namespace tavlo::DesignStrings
