// What the Settings and Privacy Ledger windows may ask of the rest of the application: the shell
// fills one value each time it creates one of those windows, and their panes call nothing else.
//
// Every function that reaches the shell holds it weakly; once the shell is gone the functions give
// a neutral answer (nothing shown, `notInstalled`, no). The language functions work on the
// application's own preferences domain and hold nothing of the shell.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/KeyCombo.h"
#include "TavloDomain/PinboardID.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tavlo {

// The panes of the Settings window in sidebar order. A pane's identity is its raw value, the case
// name ("pinboardsSnippets").
enum class SettingsPane : std::uint8_t {
    general,
    panel,
    capture,
    privacy,
    history,
    paste,
    pinboardsSnippets,
    shortcuts,
    automation,
    data,
    permissions,
};

std::span<const SettingsPane> allSettingsPanes();
std::string_view rawValue(SettingsPane pane);
// None for a text that names no pane; the comparison is case-sensitive.
std::optional<SettingsPane> settingsPaneFromRawValue(std::string_view rawValue);

// Where a pane can send the user.
struct SettingsDestination {
    struct SmartPinboardRules {
        PinboardID pinboard;
    };
    struct Pinboard {
        PinboardID pinboard;
    };
    enum class Place {
        privacyLedger,
        shortcutSheet,
        largestClips,
        onboarding,
        shortcutsApp,
        scriptDictionary,
        backups,
        restoreBackup,
        dataFolder,
        exportDiagnostics,
        exportLedger,
    };
    std::variant<SmartPinboardRules, Pinboard, Place> target;

    // The same case and, for the two pinboard cases, the same pinboard.
    bool operator==(const SettingsDestination& other) const;
};

struct CommandLineToolStatus {
    // onCommandPath: no link, and none is needed: the tool itself sits in a folder of the command
    // path, as an installed package's /usr/bin/tavlo does; `path` is the tool's.
    enum class Kind { installed, outdated, notInstalled, onCommandPath };
    Kind kind = Kind::notInstalled;
    // The link's file-system path (the tool's with onCommandPath); empty with notInstalled.
    std::string path;

    static CommandLineToolStatus notInstalled() { return {}; }
    bool operator==(const CommandLineToolStatus&) const = default;
};

// The active keyboard layout as the settings window shows it: its name and whether it puts
// punctuation where shortcuts on brackets, slash or equals would need a dead key or AltGr.
struct KeyboardLayoutInfo {
    std::string name;
    bool suspendsPunctuation = false;
    bool operator==(const KeyboardLayoutInfo&) const = default;

    // The words whose presence in a layout's name marks it as suspending punctuation, in the order
    // they are tried.
    static const std::array<std::string_view, 16> suspendingLayoutWords;
    // What is shown when no keyboard map can be read.
    static KeyboardLayoutInfo fallback() { return {"ABC", false}; }
    // The active XKB group of the X server named by $DISPLAY; the fallback when none can be read.
    static KeyboardLayoutInfo current();
    // The layout named `sourceID` ("German", "English (US)"), its name also standing for its
    // identifier.
    static KeyboardLayoutInfo named(std::string_view sourceID);
    // Whether the identifier holds one of the words, ignoring letter case.
    static bool suspendsPunctuationFor(std::string_view sourceID);
};

struct SettingsActions {
    using Destination = SettingsDestination;

    // Absent while the shell had no services when the value was built.
    std::function<Task<std::string>(KeyCombo)> displayString;
    // Whether no key of the current layout types the combination's symbol, so that a global
    // shortcut stays on the key at its US position; absent without a keyboard map.
    std::function<Task<bool>(KeyCombo)> isOffLayout;
    std::function<KeyboardLayoutInfo()> keyboardLayout;
    // Whether another client of the display server (the desktop) has taken the combination, so it
    // would never reach us; absent without a display server, and then nothing counts as held.
    std::function<bool(KeyCombo)> isHeldByDesktop;
    // The bindings the desktop publishes for itself, each with the desktop's name of its action
    // (empty when it gives none), as last read; absent where the desktop publishes none.
    std::function<std::unordered_map<KeyCombo, std::string>()> desktopBindings;
    std::function<void()> hotkeysDidChange;
    std::function<void(Destination)> show;
    std::function<CommandLineToolStatus()> commandLineToolStatus;
    std::function<Task<CommandLineToolStatus>(bool)> setCommandLineToolInstalled;
    std::function<Task<bool>()> backUpNow;
    std::function<Task<bool>()> clearLedger;
    std::vector<std::string> appLanguages;
    std::function<std::optional<std::string>()> appLanguage;
    std::function<void(std::optional<std::string>)> setAppLanguage;
    std::function<void()> relaunch;
    // The application's program file, standing in for its bundle.
    std::filesystem::path appURL;
    // The identifiers of the connected screens, in the system's order; absent without a display.
    std::function<std::vector<std::string>()> screenIDs;
    // Whether the desktop says when the screen is shared (so that sounds keep quiet then); absent:
    // it never says.
    std::function<bool()> tellsScreenSharing;
};

} // namespace tavlo
