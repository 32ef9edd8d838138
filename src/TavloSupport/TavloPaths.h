// Where the library, its blobs and backups, the caches and the command-line socket live.
//
// The socket lives where the base-directory rules put sockets, in $XDG_RUNTIME_DIR (private to the
// user and cleared at logout), not in the data folder, which may predate us with a wider mode. An
// isolated run keeps its own socket beside its own library.
//
// Folders this program creates are private to the user (mode 0700); folders that already exist
// are left as they are.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tavlo {

struct TavloPaths {
    static constexpr std::string_view bundleIdentifier = "com.pemtar.Tavlo";
    // The socket's name in its preferred folder, and in the fallback folder.
    static constexpr std::string_view socketFileName = "tavlo.sock";
    static constexpr std::string_view fallbackSocketFileName = "com.pemtar.Tavlo.sock";
    // Longest socket path, in bytes, kept in the preferred folder; a longer one may not fit the
    // socket address.
    static constexpr std::size_t maximumSocketPathLength = 100;

    // The two folders the command-line socket may live in: "tavlo.sock" in `primary` while that
    // path has at most 100 bytes, else "com.pemtar.Tavlo.sock" in `fallback`.
    struct SocketFolders {
        std::filesystem::path primary;
        std::filesystem::path fallback;
    };

    std::filesystem::path applicationSupport;
    std::filesystem::path database;
    std::filesystem::path blobs;
    std::filesystem::path backups;
    std::filesystem::path caches;
    std::filesystem::path thumbnails;
    std::filesystem::path ipcSocket;
    // Where the socket goes when the folder of `ipcSocket` cannot take it (an isolated run's data
    // folder mounted read-only): "com.pemtar.Tavlo.sock" in the fallback folder, which the tool
    // tries too. The same as `ipcSocket` when that is already there.
    std::filesystem::path ipcSocketFallback;
    // The folder of short-lived files (the pasted-files folder): private to the user, never the
    // shared /tmp.
    std::filesystem::path temporary;

    // Whether making the paths creates the program's folders too. The launch check only looks, so
    // that a data folder which cannot be written is still found and the user told why.
    enum class Folders {
        created,
        left,
    };

    // Sets every path and, unless told to leave them, creates the program's folders
    // (createFolders).
    TavloPaths(const std::filesystem::path& supportFolder, const std::filesystem::path& cachesFolder,
               const std::filesystem::path& temporaryFolder, const SocketFolders& socketFolders, Folders folders = Folders::created);

    // Creates the support, blob, backup, cache and thumbnail folders (with missing parents). The
    // temporary folder and the socket's folders are not created here. Throws
    // std::filesystem::filesystem_error naming the folder that could not be made.
    void createFolders() const;

    // The user's paths: $XDG_DATA_HOME/com.pemtar.Tavlo (default ~/.local/share) and
    // $XDG_CACHE_HOME/com.pemtar.Tavlo (default ~/.cache); $XDG_RUNTIME_DIR as the temporary
    // folder and the socket's folder or, without one, a private folder "tavlo-<uid>" in $TMPDIR
    // (else /tmp) that is created and checked to be ours: a real folder, owned by this user, mode
    // 0700.
    static TavloPaths standard(Folders folders = Folders::created);
    // The support folder of the user's paths, worked out without making anything.
    static std::filesystem::path standardSupportFolder();

    // The paths of isolated mode: "Support" and "Caches" inside the data folder, which is itself
    // the temporary folder; the socket's fallback folder is the run's own folder in the runtime
    // folder (RuntimeFolder::isolated), which the application prepares.
    static TavloPaths isolated(const std::filesystem::path& dataFolder);

    // Where the socket of the user's paths (no data folder) or of isolated mode's paths (a data
    // folder) may live, worked out from the environment alone: nothing is created or checked, so
    // that a client can look for a running server without touching the file system. The
    // application and the tool both ask this, so they agree on the folder.
    static SocketFolders socketFolders(const std::optional<std::filesystem::path>& dataFolder);
    // The same with the runtime folder given (RuntimeFolder::base() above).
    static SocketFolders socketFolders(const std::optional<std::filesystem::path>& dataFolder, const std::filesystem::path& runtimeBase);

    // The socket in its preferred folder when that path has at most 100 bytes, else in the fallback
    // folder whatever its length.
    static std::filesystem::path socketPath(const SocketFolders& folders);

    // The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
    // ~/.config. Throws std::filesystem::filesystem_error when no home folder is known.
    static std::filesystem::path configurationFolder();

    // The user's home folder: $HOME when it is an absolute path, else the one the user database
    // gives. Throws std::filesystem::filesystem_error when neither knows one.
    static std::filesystem::path homeFolder();
};

} // namespace tavlo
