// Where the short-lived files of a user's runs live: sockets, the pasted-files folder, and one
// folder per data folder for isolated runs.
//
// The base is $XDG_RUNTIME_DIR (private to the user, cleared at logout) or, without it, a folder
// "tavlo-<uid>" of our own in the temporary folder. An isolated run gets "tavlo-" and 16
// hexadecimal digits in the base, named after its data folder, so runs against one data folder
// share it and runs against different ones do not meet. The names are worked out without touching
// the file system, so the command-line tool finds the same socket the application binds; only the
// `prepared` forms create folders.
#pragma once

#include <filesystem>
#include <string>

namespace tavlo {

struct RuntimeFolder {
    // $XDG_RUNTIME_DIR when it is an absolute path, else "tavlo-<uid>" in $TMPDIR (else /tmp).
    static std::filesystem::path base();
    // The base made ready: the fallback folder is created and must be a real folder, ours and
    // private (anyone can write to /tmp); $XDG_RUNTIME_DIR is taken as it is. Throws
    // std::filesystem::filesystem_error.
    static std::filesystem::path preparedBase();

    // The data folder's key: the FNV-1a 64-bit hash of the standardized folder's (standardizedPath) bytes as 16
    // lower-case hexadecimal digits. "D", "D/" and "D/x/.." share one. It also names the isolated
    // run's name on the session bus.
    static std::string isolatedKey(const std::filesystem::path& dataFolder);
    // The isolated run's folder in `base`: "tavlo-" and the data folder's key.
    static std::filesystem::path isolated(const std::filesystem::path& dataFolder, const std::filesystem::path& base);
    // The same folder, created when missing and checked like the fallback base.
    static std::filesystem::path preparedIsolated(const std::filesystem::path& dataFolder, const std::filesystem::path& base);
};

} // namespace tavlo
