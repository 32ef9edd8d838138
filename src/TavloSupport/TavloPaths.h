// Where the library, its blobs and backups, the caches and the command-line socket live.
//
// Folders this program creates are private to the user (mode 0700); folders that already exist
// are left as they are.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tavlo {

struct TavloPaths {
    static constexpr std::string_view bundleIdentifier = "com.pemtar.Tavlo";
    // Longest socket path, in bytes, kept in the support folder; a longer one would not fit the
    // socket address.
    static constexpr std::size_t maximumSocketPathLength = 100;

    std::filesystem::path applicationSupport;
    std::filesystem::path database;
    std::filesystem::path blobs;
    std::filesystem::path backups;
    std::filesystem::path caches;
    std::filesystem::path thumbnails;
    std::filesystem::path ipcSocket;
    // The folder of short-lived files (the pasted-files folder, the socket when the support
    // folder's path is too long): private to the user, never the shared /tmp.
    std::filesystem::path temporary;

    // Sets every path and creates the support, blob, backup, cache and thumbnail folders (with
    // missing parents). The temporary folder, where the socket goes when the support folder's path
    // is too long, is not created. Throws std::filesystem::filesystem_error naming the folder that
    // could not be made.
    TavloPaths(const std::filesystem::path& supportFolder, const std::filesystem::path& cachesFolder,
               const std::filesystem::path& temporaryFolder);

    // The user's paths: $XDG_DATA_HOME/com.pemtar.Tavlo (default ~/.local/share) and
    // $XDG_CACHE_HOME/com.pemtar.Tavlo (default ~/.cache), with $XDG_RUNTIME_DIR as the temporary
    // folder or, without one, a private folder "tavlo-<uid>" in $TMPDIR (else /tmp) that is
    // checked to be ours: a real folder, owned by this user, mode 0700.
    static TavloPaths standard();

    // The paths of isolated mode: "Support" and "Caches" inside the data folder, which is itself
    // the temporary folder.
    static TavloPaths isolated(const std::filesystem::path& dataFolder);

    // The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
    // ~/.config. Throws std::filesystem::filesystem_error when no home folder is known.
    static std::filesystem::path configurationFolder();

    // The user's home folder: $HOME when it is an absolute path, else the one the user database
    // gives. Throws std::filesystem::filesystem_error when neither knows one.
    static std::filesystem::path homeFolder();
};

} // namespace tavlo
