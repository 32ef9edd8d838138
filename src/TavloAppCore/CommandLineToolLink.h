// The symbolic link "tavlo" that puts the command-line tool on the user's command search path.
//
// The tool is the `tavlo` program installed beside the application's own. A link is looked for in
// four folders, in order: ~/.local/bin, /usr/local/bin, /opt/homebrew/bin and ~/bin; only the
// first folder that holds a symbolic link named "tavlo" counts, whatever it points at. Links are
// compared by their text, standardized, without resolving any link on the way, so a link reached
// through another link's spelling counts as another copy. A regular file or folder named "tavlo" is
// never replaced or removed. Synchronous file-system calls without shared state; no logging.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tavlo {

struct CommandLineToolLink {
    static constexpr std::string_view toolName = "tavlo";

    enum class Kind {
        installed,     // the first link found points at the running application's tool
        outdated,      // the first link found points anywhere else (another copy, a removed one)
        notInstalled,  // no candidate folder holds a link named "tavlo"
    };
    struct State {
        Kind kind;
        std::filesystem::path link;  // empty with notInstalled
        bool operator==(const State&) const = default;
    };

    // The tool beside this process's program file.
    static std::filesystem::path bundledTool();
    static std::vector<std::filesystem::path> candidateDirectories(const std::filesystem::path& home);

    // Never fails: anything that is not a readable link counts as no link.
    static State state(const std::filesystem::path& target, const std::vector<std::filesystem::path>& candidates);
    // Creates the folder (and missing parents), replaces a link of that name, and links to the
    // target; the link's path. Throws std::filesystem::filesystem_error, with errc::file_exists when
    // something other than a link has the name. A failure after an old link was removed leaves
    // none.
    static std::filesystem::path install(const std::filesystem::path& folder, const std::filesystem::path& target);
    // Removes the item when it is a link; anything else is left and counts as success. Throws
    // std::filesystem::filesystem_error.
    static void remove(const std::filesystem::path& link);
};

} // namespace tavlo
