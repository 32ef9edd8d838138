// The design module's keys, English defaults and translator comments.
#include "TavloDesign/DesignStrings.h"

#include "Platform/Text/LocalizedStringResource.h"
#include "Platform/Text/MessageLanguage.h"
#include "Platform/Text/ResourceBundle.h"

#include <array>

namespace tavlo::DesignStrings {
namespace {

std::string localized(std::string_view key, LocalizationValue defaultValue, const Locale& locale, std::string_view comment)
{
    static const ResourceBundle& bundle = ResourceBundle::named("TavloKit_TavloDesign.bundle");
    return LocalizedStringResource(key, std::move(defaultValue), locale, bundle, comment).resolve();
}

} // namespace

std::string selfTestSample()
{
    return localized("design.selftest.sample", "design.selftest.sample", MessageLanguage::locale(),
                     "Sample string printed by Tavlo --selftest to prove the TavloDesign catalog is localized.");
}

std::string fromDevice(std::string_view deviceName, const Locale& locale)
{
    return localized("design.sourceApp.device", {"From ", LocalizationValue::text(deviceName)}, locale,
                     "Source of a clip copied on another device. The argument is the device name, e.g. iPhone.");
}

std::string droppedFrom(std::string_view appName, const Locale& locale)
{
    return localized("design.sourceApp.dropped", {"Dropped from ", LocalizationValue::text(appName)}, locale,
                     "Source of a clip dropped onto Tavlo. The argument is the app it was dragged from.");
}

std::string close(const Locale& locale)
{
    return localized("design.common.close", "Close", locale, "Accessibility label of the small x button that closes a banner or HUD.");
}

std::string negatedFilter(std::string_view filter, const Locale& locale)
{
    return localized("design.chip.negated", {"Not ", LocalizationValue::text(filter)}, locale,
                     "Label of a negated search filter chip. The argument is the filter, e.g. 'App: Slack'.");
}

std::string removeFilter(const Locale& locale)
{
    return localized("design.chip.remove", "Remove", locale,
                     "Accessibility label of the small x button that removes a filter chip from the search field.");
}

std::string pinboardColorName(TavloPinboardColor color, const Locale& locale)
{
    static constexpr std::array<std::string_view, 8> englishNames{"Red", "Orange", "Yellow", "Green", "Teal", "Blue", "Purple", "Graphite"};
    const std::string name(rawValue(color));
    const std::string shownAs = color == TavloPinboardColor::graphite ? "graphite (gray)" : name;
    return localized("design.pinboardColor." + name, englishNames[static_cast<std::size_t>(color)], locale,
                     "Name of the " + shownAs + " pinboard color, shown in the color picker and read by the screen reader.");
}

std::string queueProgress(std::int64_t position, std::int64_t total, const Locale& locale)
{
    return localized("design.queue.progress", {LocalizationValue::count(position), " of ", LocalizationValue::count(total)}, locale,
                     "Queue progress beside the slot row. First argument: current position; second: total.");
}

std::string unknownApp(const Locale& locale)
{
    return localized("design.sourceApp.unknown", "Unknown app", locale, "Source of a clip when the app it was copied from is not known.");
}

} // namespace tavlo::DesignStrings
