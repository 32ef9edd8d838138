// The screen on which the panel opens: the one with the focused window, the one under the
// pointer, or one particular display.
//
// Stored as "focusedWindow", "pointer", or "display:" followed by the display's identifier (a
// stored "display:" with nothing after it is not a value). Its JSON form names the case:
// {"focusedWindow": {}}, {"pointer": {}}, {"specific": {"displayUUID": "<identifier>"}}.
#pragma once

#include "TavloDomain/JSONCoding.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSettings/PreferenceStorable.h"

#include <array>
#include <string>
#include <string_view>

namespace tavlo {

class PanelDisplay {
public:
    enum class Case { focusedWindow, pointer, specific };

    static PanelDisplay focusedWindow() { return PanelDisplay(Case::focusedWindow, {}); }
    static PanelDisplay pointer() { return PanelDisplay(Case::pointer, {}); }
    static PanelDisplay specific(std::string displayUUID) { return PanelDisplay(Case::specific, std::move(displayUUID)); }

    Case kind() const { return kind_; }
    // The identifier of the chosen display; empty unless the case is `specific`.
    const std::string& displayUUID() const { return displayUUID_; }

    bool operator==(const PanelDisplay&) const = default;

private:
    PanelDisplay(Case kind, std::string displayUUID) : kind_(kind), displayUUID_(std::move(displayUUID)) { }
    Case kind_;
    std::string displayUUID_;
};

template <> struct RawValues<PanelDisplay::Case> {
    static constexpr std::array<std::string_view, 3> texts{"focusedWindow", "pointer", "specific"};
};

template <> struct PreferenceStorable<PanelDisplay> {
    static PropertyListValue preferenceValue(const PanelDisplay& display);
    static std::optional<PanelDisplay> fromPreferenceValue(const PropertyListValue& stored);
};

void to_json(nlohmann::json& json, const PanelDisplay& display);
PanelDisplay from_json(const nlohmann::json& json, JSONTag<PanelDisplay>);

} // namespace tavlo
