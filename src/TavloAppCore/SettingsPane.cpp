// The settings panes by raw value, and the equality of the places a pane can send the user to.
#include "TavloAppCore/SettingsActions.h"

#include <algorithm>

namespace tavlo {

namespace {

// Rows must stand in the order of the enumerators, because rawValue() uses a pane's numeric value
// as the row index. A new pane needs its row at the same position and a larger size in both
// arrays.
constexpr std::array<std::pair<SettingsPane, std::string_view>, 11> paneRawValues{{
    {SettingsPane::general, "general"},
    {SettingsPane::panel, "panel"},
    {SettingsPane::capture, "capture"},
    {SettingsPane::privacy, "privacy"},
    {SettingsPane::history, "history"},
    {SettingsPane::paste, "paste"},
    {SettingsPane::pinboardsSnippets, "pinboardsSnippets"},
    {SettingsPane::shortcuts, "shortcuts"},
    {SettingsPane::automation, "automation"},
    {SettingsPane::data, "data"},
    {SettingsPane::permissions, "permissions"},
}};

// Built from the table at compile time, so the two orders cannot drift apart.
constexpr std::array<SettingsPane, 11> panes = [] {
    std::array<SettingsPane, 11> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = paneRawValues[i].first;
    return all;
}();

} // namespace

std::span<const SettingsPane> allSettingsPanes()
{
    // The span stays valid for the whole run, as the array has static storage.
    return panes;
}

std::string_view rawValue(SettingsPane pane)
{
    // pinboardsSnippets has the value 6 and so reads the seventh row. There is no range check: the
    // pane must be a declared enumerator.
    return paneRawValues[static_cast<std::size_t>(pane)].second;
}

std::optional<SettingsPane> settingsPaneFromRawValue(std::string_view text)
{
    const auto found = std::ranges::find(paneRawValues, text, &std::pair<SettingsPane, std::string_view>::second);
    if (found == paneRawValues.end())
        return std::nullopt;
    return found->first;
}

bool SettingsDestination::operator==(const SettingsDestination& other) const
{
    // Must come before the visit: std::get below throws when the other side holds a different
    // alternative.
    if (target.index() != other.target.index())
        return false;
    return std::visit(
        [&]<typename Target>(const Target& mine) {
            const Target& theirs = std::get<Target>(other.target);
            if constexpr (std::is_same_v<Target, Place>)
                return mine == theirs;
            else
                return mine.pinboard == theirs.pinboard;
        },
        target);
}

} // namespace tavlo
