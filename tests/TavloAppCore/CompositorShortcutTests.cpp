// Which backend a session gets and the line its compositor needs for the panel shortcut.
#include "TavloAppCore/CompositorShortcut.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Modifiers = KeyCombo::Modifiers;

WaylandCompositorFeatures offering(bool dataControl, bool keyboard)
{
    return {.reachable = true,
            .dataControl = dataControl,
            .primarySelection = dataControl,
            .foreignToplevels = true,
            .virtualKeyboard = keyboard};
}

TEST(DesktopBackend, WaylandServesOnlyWhereTheCompositorOffersDataControl)
{
    struct Case {
        const char* name;
        std::string display;
        WaylandCompositorFeatures compositor;
        DesktopBackend::Kind kind;
        std::string shown;
        std::string lacking;
    };
    const Case cases[] = {
        {"an X11 session", "", {}, DesktopBackend::Kind::x11, "X11", ""},
        {"sway", "wayland-1", offering(true, true), DesktopBackend::Kind::wayland, "Wayland (data control)", ""},
        {"no virtual keyboard", "wayland-1", offering(true, false), DesktopBackend::Kind::wayland, "Wayland (data control)",
         "zwp_virtual_keyboard_manager_v1"},
        {"GNOME's compositor",
         "wayland-0",
         {.reachable = true},
         DesktopBackend::Kind::x11,
         "X11 through XWayland",
         "zwlr_data_control_manager_v1, zwlr_foreign_toplevel_manager_v1, zwp_virtual_keyboard_manager_v1"},
        {"a compositor that is gone",
         "wayland-9",
         {},
         DesktopBackend::Kind::x11,
         "X11 through XWayland",
         "the Wayland compositor at wayland-9 does not answer"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const DesktopBackend backend = DesktopBackend::decide(each.display, each.compositor);
        EXPECT_EQ(backend.kind, each.kind);
        EXPECT_EQ(backend.name(), each.shown);
        EXPECT_EQ(backend.lacking(), each.lacking);
    }
}

TEST(CompositorShortcut, TheLineFollowsThePanelShortcutAndTheCompositor)
{
    DesktopBackend sway = DesktopBackend::decide("wayland-1", offering(true, true));
    sway.isSway = true;
    DesktopBackend other = sway;
    other.isSway = false;
    struct Case {
        const char* name;
        DesktopBackend backend;
        KeyCombo shortcut;
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {"the default on sway", sway, {9, Modifiers{Modifiers::option, Modifiers::command}}, "bindsym Ctrl+Alt+V exec tavlo open"},
        {"Super is sway's Mod4", sway, {9, Modifiers{Modifiers::control, Modifiers::shift}}, "bindsym Mod4+Shift+V exec tavlo open"},
        {"a key sway names by its keysym", sway, {49, Modifiers{Modifiers::command}}, "bindsym Ctrl+space exec tavlo open"},
        {"another compositor gets the command", other, {9, Modifiers{Modifiers::option, Modifiers::command}}, "tavlo open"},
        {"X11 grabs the shortcut itself", DesktopBackend{}, {9, Modifiers{Modifiers::option, Modifiers::command}}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(CompositorShortcut::configurationLine(each.backend, each.shortcut), each.line);
    }
}

} // namespace
} // namespace tavlo
