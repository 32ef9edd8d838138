// The symbolic link "tavlo" that puts the command-line tool on the user's command search path.
//
// The tool is the `tavlo` program beside the application's own: both sit in <prefix>/bin once
// installed, and a build puts both in its own bin/. A link is looked for in four folders, in order:
// ~/.local/bin, /usr/local/bin, /opt/homebrew/bin and ~/bin; only the first folder that holds a
// symbolic link named "tavlo" counts, whatever it points at. Where no folder holds one and the tool
// itself lies in a folder of the command path (an installed package's /usr/bin/tavlo, or
// /usr/local/bin/tavlo after make install), it is on the path already and needs no link. Links are compared by their text,
// standardized, without resolving any link on the way, so a link reached through another link's
// spelling counts as another copy. A link counts as installed only while the tool it names is
// there and may be run, and no link is made to a tool that is not: a link that cannot start the
// tool would only fail later, in the user's terminal. A regular file or folder named "tavlo" is
// never replaced or removed. Synchronous file-system calls without shared state; no logging.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace tavlo {

struct CommandLineToolLink {
    static constexpr std::string_view toolName = "tavlo";

    enum class Kind {
        installed, // the first link found points at the running application's tool, which runs
        outdated, // the first link found points anywhere else (another copy, a removed one),
                  // or at a tool that is missing or may not be run
        notInstalled, // no candidate folder holds a link named "tavlo"
        onCommandPath, // no link either, but the tool itself is in a folder of the command path
    };
    struct State {
        Kind kind;
        std::filesystem::path link; // empty with notInstalled; the tool itself with onCommandPath
        bool operator==(const State&) const = default;
    };

    // The tool beside this process's program file.
    static std::filesystem::path bundledTool();
    static std::vector<std::filesystem::path> candidateDirectories(const std::filesystem::path& home);

    // The folders of a PATH value, in order, empty pieces left out.
    static std::vector<std::filesystem::path> commandPath(std::string_view pathVariable);

    // Never fails: anything that is not a readable link counts as no link. `commandPath` holds the
    // folders the user's shell searches.
    static State state(const std::filesystem::path& target, const std::vector<std::filesystem::path>& candidates,
                       const std::vector<std::filesystem::path>& commandPath);
    // Whether the tool is a file this user may run.
    static bool runs(const std::filesystem::path& target);
    // Creates the folder (and missing parents), replaces a link of that name, and links to the
    // target; the link's path. Throws std::filesystem::filesystem_error: with
    // errc::no_such_file_or_directory, before anything changes, when the target does not run; with
    // errc::file_exists when something other than a link has the name. A failure after an old link
    // was removed leaves none.
    static std::filesystem::path install(const std::filesystem::path& folder, const std::filesystem::path& target);
    // Removes the item when it is a link; anything else is left and counts as success. Throws
    // std::filesystem::filesystem_error.
    static void remove(const std::filesystem::path& link);
    // The links named "tavlo" in the candidate folders that point at a file named "tavlo" which is
    // gone: what removing a Tavlo leaves on the user's path. Never fails.
    static std::vector<std::filesystem::path> danglingLinks(const std::vector<std::filesystem::path>& candidates);
};

} // namespace tavlo
