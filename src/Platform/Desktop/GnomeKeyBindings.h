// GNOME's own key bindings, read through GSettings and followed by its "changed" signal.
//
// The schemas read, where they are installed:
//
// | schema                                        | holds                                        |
// |-----------------------------------------------|----------------------------------------------|
// | org.gnome.desktop.wm.keybindings              | the window manager's (switching, closing, workspaces) |
// | org.gnome.mutter.keybindings                  | mutter's own (tiling, monitors)              |
// | org.gnome.mutter.wayland.keybindings          | the compositor's (switching to a console)    |
// | org.gnome.shell.keybindings                   | the shell's (overview, notifications, screenshots) |
// | org.gnome.settings-daemon.plugins.media-keys  | the settings daemon's (lock, terminal, home folder, screenshots) |
// | ...media-keys.custom-keybinding at each path of media-keys' "custom-keybindings" | the user's own |
//
// Every key of a fixed schema that holds an accelerator ("s") or a list of them ("as") is read;
// values that are no accelerator (empty, "disabled", the paths of "custom-keybindings") read as no
// binding. A binding's action is the key's summary as the schema gives it, in the desktop's
// language; a custom binding's is the name the user gave it.
//
// Confined to the thread that makes it, whose thread-default main context delivers the signals.
#pragma once

#include "Platform/Desktop/DesktopKeyBinding.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GSettingsBackend GSettingsBackend;
typedef struct _GSettingsSchemaSource GSettingsSchemaSource;

namespace tavlo {

class GnomeKeyBindings {
public:
    // Over the schemas of `schemas` and the values of `backend` (the desktop's own, dconf, when
    // null). `changed` is called, in the thread-default main context of the caller, whenever a
    // value read so far changes.
    GnomeKeyBindings(GSettingsSchemaSource* schemas, GSettingsBackend* backend, std::function<void()> changed);
    ~GnomeKeyBindings();
    GnomeKeyBindings(const GnomeKeyBindings&) = delete;
    GnomeKeyBindings& operator=(const GnomeKeyBindings&) = delete;

    // Every binding in the order of the table, each schema's keys by name; the custom bindings
    // are followed anew when their list changed.
    std::vector<WrittenKeyBinding> read();

private:
    struct Watched;
    void watchCustomBindings(const std::vector<std::string>& paths);

    GSettingsSchemaSource* schemas_;
    GSettingsBackend* backend_;
    std::function<void()> changed_;
    std::vector<Watched> fixed_;
    std::vector<Watched> custom_;
    std::vector<std::string> customPaths_;
};

} // namespace tavlo
