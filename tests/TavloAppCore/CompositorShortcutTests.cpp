// Which backend a session gets and the line its compositor needs for the panel shortcut.
#include "TavloAppCore/CompositorShortcut.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Modifiers = KeyCombo::Modifiers;

// Builds the features of a compositor that answers. Primary selection is switched together with
// data control and foreign toplevels are on in each call, so a case differs only in the two
// arguments.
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
    // The kind turns on data control alone: without a virtual keyboard the session stays on
    // Wayland and merely lists what it lacks. A compositor that answers but offers nothing has its
    // missing protocols joined by commas, with primary selection left out of the list. One that
    // does not answer gets a sentence with its display name instead. An empty display means a
    // plain X11 session, which lacks nothing.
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

TEST(CompositorShortcut, TheLineFollowsTheShortcutTheCompositorAndTheRunsTool)
{
    DesktopBackend sway = DesktopBackend::decide("wayland-1", offering(true, true));
    // decide() is given only the display and the features, so the test fills in the two fields
    // that shape the line by hand.
    sway.isSway = true;
    sway.toolInvocation = {"/usr/bin/tavlo"};
    DesktopBackend isolated = sway;
    // The folder holds both a space and an apostrophe, so one path exercises the quoting and the
    // escape inside it.
    isolated.toolInvocation = {"/home/me/build/bin/tavlo", "--data-dir", "/tmp/my data/it's"};
    DesktopBackend other = sway;
    other.isSway = false;
    using Case = HotkeyAction::Case;
    // The expected lines show the mapping: option is written Alt, command is written Ctrl, and
    // control becomes Mod4.
    const KeyCombo ctrlAltV{9, Modifiers{Modifiers::option, Modifiers::command}};
    struct Row {
        const char* name;
        DesktopBackend backend;
        KeyCombo shortcut;
        HotkeyAction action;
        std::optional<std::string> line;
    };
    // A shell cannot escape an apostrophe inside single quotes, so it's becomes it'\''s: close the
    // quote, add an escaped apostrophe, open it again. Words that need no quoting stay bare.
    // Modifiers come out in a fixed order, Mod4 before Ctrl and Shift, and Ctrl before Alt, even
    // where the combination names option first.
    const Row rows[] = {
        {"the default on sway", sway, ctrlAltV, HotkeyAction(Case::togglePanel), "bindsym Ctrl+Alt+V exec /usr/bin/tavlo open"},
        {"Super is sway's Mod4",
         sway,
         {9, Modifiers{Modifiers::control, Modifiers::shift}},
         HotkeyAction(Case::togglePanel),
         "bindsym Mod4+Shift+V exec /usr/bin/tavlo open"},
        {"a key sway names by its keysym",
         sway,
         {49, Modifiers{Modifiers::command}},
         HotkeyAction(Case::togglePanel),
         "bindsym Ctrl+space exec /usr/bin/tavlo open"},
        {"an arrow, by its keysym",
         sway,
         {124, Modifiers{Modifiers::control, Modifiers::command}},
         HotkeyAction(Case::skipInQueue),
         "bindsym Mod4+Ctrl+Right exec /usr/bin/tavlo shortcut skipInQueue"},
        {"an isolated run's data folder, quoted for the shell", isolated, ctrlAltV, HotkeyAction(Case::togglePanel),
         "bindsym Ctrl+Alt+V exec /home/me/build/bin/tavlo --data-dir '/tmp/my data/it'\\''s' open"},
        {"the queue's next entry", sway, ctrlAltV, HotkeyAction(Case::pasteNextInQueue),
         "bindsym Ctrl+Alt+V exec /usr/bin/tavlo queue next"},
        {"another global shortcut", sway, ctrlAltV, HotkeyAction(Case::skipInQueue),
         "bindsym Ctrl+Alt+V exec /usr/bin/tavlo shortcut skipInQueue"},
        {"an action with a target has no command", sway, ctrlAltV, HotkeyAction::pasteRecent(2), std::nullopt},
        {"another compositor gets the command", other, ctrlAltV, HotkeyAction(Case::togglePanel), "/usr/bin/tavlo open"},
        {"X11 grabs the shortcut itself", DesktopBackend{}, ctrlAltV, HotkeyAction(Case::togglePanel), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The optional is compared as a whole, so a row expecting no line would fail on an empty
        // string too.
        EXPECT_EQ(CompositorShortcut::configurationLine(row.backend, row.shortcut, row.action), row.line);
    }
}

} // namespace
} // namespace tavlo
