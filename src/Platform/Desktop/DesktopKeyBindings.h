// The key bindings the desktop keeps for itself, as it publishes them, on our keys
// (DesktopKeyBinding.h): GNOME's through GSettings (GnomeKeyBindings.h), KDE Plasma's from
// kglobalshortcutsrc (KdeGlobalShortcuts.h). Other desktops publish none that can be read; their
// keys are met by the live grab check and the table of reserved shortcuts.
//
// The bindings are read on a thread of its own, once at the start and again whenever the user
// changes them (GSettings' "changed" signal, a file monitor on kglobalshortcutsrc), so no reader
// ever waits: `current` answers the last read at once, and nothing before the first read ends.
// Each read puts the bindings on the keys of the keymap in effect at that moment; a layout
// switched later is met at the next change of the bindings. A combination bound twice is kept
// once, with the first name given for it.
//
// `current` may be called from any thread.
#pragma once

#include "Platform/Desktop/DesktopKeyBinding.h"
#include "Platform/Desktop/XkbKeymap.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GSettingsBackend GSettingsBackend;

namespace tavlo {

class DesktopKeyBindings {
public:
    struct Sources {
        // GNOME's GSettings: the compiled schemas of `schemaFolder` (the installed ones when
        // empty) and the values of `backend` (the desktop's own when null; the reader takes a
        // reference of its own).
        struct GSettingsStore {
            std::filesystem::path schemaFolder;
            GSettingsBackend* backend = nullptr;
        };
        std::optional<GSettingsStore> gnome;
        // KDE's kglobalshortcutsrc.
        std::optional<std::filesystem::path> kdeShortcuts;
        XkbKeymap::Reader keymap;
    };

    // What the session's desktop publishes: GNOME's settings where `currentDesktop`
    // ($XDG_CURRENT_DESKTOP) names GNOME (its derivatives name it too), KDE's file where it names
    // KDE; through the keymap of the X server `displayName` ($DISPLAY when empty).
    static Sources ofSession(std::string_view currentDesktop, std::string displayName);

    // Starts reading. `changed` is called on the reading thread after every read, the first one
    // included; it must not call back into this object's destructor.
    explicit DesktopKeyBindings(Sources sources, std::function<void()> changed = {});
    // Stops following the bindings and waits for the reading thread.
    ~DesktopKeyBindings();
    DesktopKeyBindings(const DesktopKeyBindings&) = delete;
    DesktopKeyBindings& operator=(const DesktopKeyBindings&) = delete;

    std::vector<DesktopKeyBinding> current() const;

private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

} // namespace tavlo
