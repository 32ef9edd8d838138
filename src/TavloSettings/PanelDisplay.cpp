// The screen on which the panel opens.
#include "TavloSettings/PanelDisplay.h"

#include <nlohmann/json.hpp>

namespace tavlo {
namespace {
constexpr std::string_view displayPrefix = "display:";
constexpr std::string_view displayUUIDKey = "displayUUID";
} // namespace

PropertyListValue PreferenceStorable<PanelDisplay>::preferenceValue(const PanelDisplay& display)
{
    if (display.kind() == PanelDisplay::Case::specific)
        return std::string(displayPrefix) + display.displayUUID();
    return std::string(rawValue(display.kind()));
}

std::optional<PanelDisplay> PreferenceStorable<PanelDisplay>::fromPreferenceValue(const PropertyListValue& stored)
{
    const auto* text = stored.string();
    if (!text)
        return std::nullopt;
    if (*text == rawValue(PanelDisplay::Case::focusedWindow))
        return PanelDisplay::focusedWindow();
    if (*text == rawValue(PanelDisplay::Case::pointer))
        return PanelDisplay::pointer();
    if (text->size() > displayPrefix.size() && text->starts_with(displayPrefix))
        return PanelDisplay::specific(text->substr(displayPrefix.size()));
    return std::nullopt;
}

void to_json(nlohmann::json& json, const PanelDisplay& display)
{
    auto payload = writeCase(json, rawValue(display.kind()));
    if (display.kind() == PanelDisplay::Case::specific)
        payload.required(displayUUIDKey, display.displayUUID());
}

PanelDisplay from_json(const nlohmann::json& json, JSONTag<PanelDisplay>)
{
    constexpr auto& caseNames = RawValues<PanelDisplay::Case>::texts;
    const JSONCaseReader reader(json, caseNames);
    switch (static_cast<PanelDisplay::Case>(reader.caseIndex())) {
    case PanelDisplay::Case::focusedWindow:
        return PanelDisplay::focusedWindow();
    case PanelDisplay::Case::pointer:
        return PanelDisplay::pointer();
    case PanelDisplay::Case::specific:
        return PanelDisplay::specific(reader.value<std::string>(displayUUIDKey));
    }
    return PanelDisplay::focusedWindow();
}

} // namespace tavlo
