// The application's end of the command-line channel: the socket path and the request handler,
// and the listener while the server runs.
//
// A server may be given a second path, for when the first one's folder cannot take a socket (a
// data folder mounted read-only, or one the user cannot write): a system call failing there, as
// bind() does on a read-only file system, sends it to the second, which the tool also tries. A
// live server or a foreign file at the first path fails the start as it is.
//
// start() and stop() may be called from any thread, one at a time; at most one listener exists.
// A server that failed to start, or was stopped, can be started again, each time with a new
// listener. Destroying the server stops it.
#pragma once

#include "TavloIPC/IPCListener.h"

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>

namespace tavlo {

class IPCServer {
public:
    using Handler = IPCListener::Handler;

    // Serves peers that run as `expectedPeerUserID`: this process's effective user, unless a test
    // says otherwise. Does no I/O.
    IPCServer(std::filesystem::path socket, Handler handler, uid_t expectedPeerUserID = ::geteuid(), IPCListener::Options options = {});
    // Binds `fallback` when `socket` fails with IPCError::Case::system.
    IPCServer(std::filesystem::path socket, std::filesystem::path fallback, Handler handler);
    ~IPCServer();
    IPCServer(const IPCServer&) = delete;
    IPCServer& operator=(const IPCServer&) = delete;

    // Starts listening; does nothing when already started. Throws IPCError (see IPCListener), the
    // fallback's when the fallback was tried too, and then keeps no listener.
    void start();
    // Stops and drops the listener, if any.
    void stop();

    // The path it listens at, or would try first.
    std::filesystem::path socket() const;
    uid_t expectedPeerUserID() const { return expectedPeerUserID_; }
    bool isRunning() const;

private:
    std::filesystem::path socket_;
    std::filesystem::path fallback_; // empty: none
    Handler handler_;
    uid_t expectedPeerUserID_;
    IPCListener::Options options_;
    mutable std::mutex mutex_;
    std::unique_ptr<IPCListener> listener_;
};

} // namespace tavlo
