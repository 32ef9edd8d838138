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

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// The panes of the Settings window, the first being general.
enum class SettingsPane : std::uint8_t { general, permissions, capture, privacy, data, automation, shortcuts, pinboards };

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
};

struct CommandLineToolStatus {
    enum class Kind { installed, outdated, notInstalled };
    Kind kind = Kind::notInstalled;
    // The link's file-system path; empty with notInstalled.
    std::string path;

    static CommandLineToolStatus notInstalled() { return {}; }
    bool operator==(const CommandLineToolStatus&) const = default;
};

struct KeyboardLayoutInfo {
    std::string name;
    bool suspendsPunctuation = false;
    bool operator==(const KeyboardLayoutInfo&) const = default;
};

struct SettingsActions {
    using Destination = SettingsDestination;

    // Absent while the shell had no services when the value was built.
    std::function<Task<std::string>(KeyCombo)> displayString;
    std::function<KeyboardLayoutInfo()> keyboardLayout;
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
};

} // namespace tavlo
