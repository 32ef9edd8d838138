// What a removed Tavlo leaves pointing at nothing: the login entry that starts a program that is
// gone, and "tavlo" links on the user's path to a tool that is gone (after `apt-get remove tavlo`,
// or a build folder deleted). A Tavlo that starts mends them for the user, touching only what is
// Tavlo's own: the login entry exactly as Tavlo wrote it, and links named "tavlo" to a file named
// "tavlo".
//
// The login entry is repaired while the user's "Launch at login" is on (the choice stands, and
// this Tavlo is the one to start) and removed while it is off. A dangling tool link is repaired to
// this Tavlo's tool when that tool runs (the user asked for the command on their path), and left
// alone otherwise. Synchronous file-system calls; each mend says what it did.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class AutostartEntry;

struct LeftoverLinks {
    enum class Mend { repaired, removed };

    struct LoginEntryMend {
        Mend mend;
        std::filesystem::path departed; // the program the entry started
    };
    // None when there is nothing to mend. Throws what AutostartEntry throws.
    static std::optional<LoginEntryMend> mendLoginEntry(const AutostartEntry& entry, const std::filesystem::path& program,
                                                        bool launchAtLogin);

    struct ToolLinkMend {
        std::filesystem::path link;
        // Why the link could not be repaired (one in a folder of the system's); none: it points at
        // the tool now.
        std::optional<std::string> failure;
    };
    // Each dangling link and what became of it. Never fails.
    static std::vector<ToolLinkMend> mendToolLinks(const std::vector<std::filesystem::path>& candidates, const std::filesystem::path& tool);
};

} // namespace tavlo
