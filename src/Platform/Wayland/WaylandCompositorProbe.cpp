/*
 * Opens a short-lived connection, compares the announced globals with three interface names and
 * turns the result into flags, from which missing() builds its list. The client is never started,
 * since its constructor has already read the globals.
 */
#include "Platform/Wayland/WaylandCompositorProbe.h"

#include "Platform/Wayland/WaylandClient.h"
#include "Platform/Wayland/WaylandError.h"

namespace tavlo {

namespace {

constexpr const char* dataControlInterface = "zwlr_data_control_manager_v1";
constexpr const char* toplevelInterface = "zwlr_foreign_toplevel_manager_v1";
constexpr const char* keyboardInterface = "zwp_virtual_keyboard_manager_v1";

} // namespace

std::vector<std::string> WaylandCompositorFeatures::missing() const
{
    std::vector<std::string> lacking;
    // One entry at most comes from this pair: without data control the primary selection is not
    // listed separately. A manager at version 1 yields only the "version 2" entry.
    if (!dataControl)
        lacking.emplace_back(dataControlInterface);
    else if (!primarySelection)
        lacking.emplace_back(std::string(dataControlInterface) + " version 2 (the primary selection)");
    if (!foreignToplevels)
        lacking.emplace_back(toplevelInterface);
    if (!virtualKeyboard)
        lacking.emplace_back(keyboardInterface);
    return lacking;
}

WaylandCompositorFeatures probeWaylandCompositor(const std::string& displayName)
{
    WaylandCompositorFeatures features;
    try {
        const WaylandClient client(displayName);
        features.reachable = true;
        const auto dataControl = client.global(dataControlInterface);
        features.dataControl = dataControl.has_value();
        features.primarySelection = dataControl && dataControl->version >= 2;
        features.foreignToplevels = client.global(toplevelInterface).has_value();
        features.virtualKeyboard = client.global(keyboardInterface).has_value();
    } catch (const WaylandError&) {
        // The connection failed before a flag was set, so the others keep their false defaults.
        features.reachable = false;
    }
    return features;
}

} // namespace tavlo
