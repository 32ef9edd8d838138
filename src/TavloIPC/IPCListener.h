// The listening end of the command-line channel: the socket file at one path and the loop that
// serves its connections (IPCListenerLoop).
//
// Starting clears the path first: a socket file left by a crashed run (nobody answers a connect
// within 0.25 s) is removed, while a live server's socket (addressInUse) and any file that is not
// a socket (pathOccupied) are left alone. The new socket file is narrowed to its owner (0600)
// before anyone may connect; its device and inode are remembered, so that stopping removes that
// file and never one another server has since put at the same path. Only peers running as
// `expectedPeerUserID` are served.
#pragma once

#include "TavloIPC/IPCListenerLoop.h"
#include "TavloIPC/UnixSocket.h"

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

namespace tavlo {

class IPCListener {
public:
    using Handler = IPCListenerLoop::Handler;
    using Options = IPCListenerLoop::Options;

    static constexpr int backlog = 128;
    static constexpr Duration staleProbeTimeout = Duration::milliseconds(250);

    // A running listener, or IPCError: socketPathTooLong, pathOccupied, addressInUse or system
    // ("lstat", "unlink", "socket", "bind", "chmod", "listen", or the loop's own calls). A failed
    // start leaves behind no file of its own.
    IPCListener(std::filesystem::path path, uid_t expectedPeerUserID, Handler handler, Options options = {});
    // Stops, then closes every connection (see IPCListenerLoop).
    ~IPCListener();
    IPCListener(const IPCListener&) = delete;
    IPCListener& operator=(const IPCListener&) = delete;

    // Refuses new connections and removes the socket file if it is still ours; admitted connections
    // run to their end. Only the first call does anything.
    void stop();

    const std::filesystem::path& path() const { return path_; }
    std::size_t activeConnections() const { return loop_->activeConnections(); }

    // Whether a server answers at the path within the probe time-out; never throws.
    static bool isServerAlive(const std::filesystem::path& path);

private:
    static void removeStaleSocket(const std::filesystem::path& path);
    // Removes the socket file when it is still the one this listener made.
    void removeOwnFile(bool whenUnknown) const;

    std::filesystem::path path_;
    std::optional<UnixSocket::FileIdentity> identity_;
    std::unique_ptr<IPCListenerLoop> loop_;
    std::atomic<bool> stopped_ = false;
};

} // namespace tavlo
