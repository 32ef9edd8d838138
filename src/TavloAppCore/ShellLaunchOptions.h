// How this run of the application was started: normally, or isolated against a data folder of its
// own, where everything it stores lives and nothing of the user's real installation (preferences,
// key store, login item, updates, the single-instance name) is touched.
//
// Read once at process start from the command line and the environment, then kept unchanged. For
// the data folder and the pasteboard name an argument ("--data-dir D", "--pasteboard N", the
// two-word form only) wins over its variable; without a data folder no other option is read.
// Parsing never fails: unusable values fall back to the defaults.
#pragma once

#include "TavloSupport/TavloPaths.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct ShellLaunchOptions {
    using Environment = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view dataDirectoryVariable = "TAVLO_DATA_DIR";
    static constexpr std::string_view pasteboardVariable = "TAVLO_PASTEBOARD";
    static constexpr std::string_view skipOnboardingVariable = "TAVLO_SKIP_ONBOARDING";
    static constexpr std::string_view panelProbeVariable = "TAVLO_PANEL_PROBE";
    static constexpr std::string_view panelSnapshotVariable = "TAVLO_PANEL_SNAPSHOT";
    static constexpr std::int64_t maximumPanelProbeCount = 500;

    // Present: isolated mode. Absolute, "." and ".." removed, no trailing slash.
    std::optional<std::filesystem::path> dataDirectory;
    // The selection read and written instead of the clipboard.
    std::optional<std::string> pasteboardName;
    bool skipsOnboarding = false;
    // 0 to 500; 0 means no panel probe.
    std::int64_t panelProbeCount = 0;
    // Where the panel probe writes its snapshot; taken as given.
    std::optional<std::filesystem::path> panelSnapshot;

    ShellLaunchOptions() = default;
    // `arguments` starts with the executable's path, as the process receives it.
    ShellLaunchOptions(const Environment& environment, const std::vector<std::string>& arguments);

    // The options of this process: its environment and its command line.
    static ShellLaunchOptions current(int argumentCount, const char* const* arguments);

    // The argument after the first occurrence of `flag` (even an empty one, or one that looks like
    // another flag); none when the flag is missing or last.
    static std::optional<std::string> value(std::string_view flag, const std::vector<std::string>& arguments);

    bool isIsolated() const { return dataDirectory.has_value(); }
    bool showsOnboarding(bool completed) const { return !completed && !skipsOnboarding; }

    // The paths of this run: the user's standard ones, or in isolated mode "Support" and "Caches"
    // in the data folder with the data folder's own runtime folder in `runtimeBase` (created
    // private and checked). The application passes RuntimeFolder::preparedBase(), the base the
    // command-line tool looks in. The runtime folder is always made; the program's own folders
    // as `folders` says. Throws std::filesystem::filesystem_error when a folder cannot be made or
    // the runtime folder is not ours.
    TavloPaths paths(const std::filesystem::path& runtimeBase, TavloPaths::Folders folders = TavloPaths::Folders::created) const;
    // The folder that holds this run's library, worked out without making anything.
    std::filesystem::path supportFolder() const;

    bool operator==(const ShellLaunchOptions&) const = default;
};

} // namespace tavlo
