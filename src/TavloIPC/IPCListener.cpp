/*
 * Claims a socket path, hands the listening socket to the loop and gives the path back on
 * stopping. The file's identity, read after bind(), later decides whether the file may be removed.
 */
#include "TavloIPC/IPCListener.h"

#include "TavloIPC/IPCError.h"
#include "TavloIPC/IPCSocketPath.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavlo {

IPCListener::IPCListener(std::filesystem::path path, uid_t expectedPeerUserID, Handler handler, Options options) : path_(std::move(path))
{
    // Checked first, so that a path too long to bind fails before any file is touched.
    if (path_.native().size() > IPCSocketPath::maximumBytes)
        throw IPCError::socketPathTooLong(static_cast<std::int64_t>(path_.native().size()));
    removeStaleSocket(path_);
    FileDescriptor socket = UnixSocket::open();
    if (UnixSocket::bind(path_, socket.get()) != 0) {
        // Another process can still take the path between the clearing above and this bind().
        if (errno == EADDRINUSE)
            throw IPCError::addressInUse();
        throw IPCError::system("bind", errno);
    }
    identity_ = UnixSocket::identity(path_);
    try {
        // bind() made the file as the umask allows; narrow it to the owner before listen() lets
        // anyone in.
        if (::chmod(path_.c_str(), 0600) != 0)
            throw IPCError::system("chmod", errno);
        if (::listen(socket.get(), backlog) != 0)
            throw IPCError::system("listen", errno);
        loop_ = std::make_unique<IPCListenerLoop>(std::move(socket), expectedPeerUserID, std::move(handler), options);
    } catch (const IPCError&) {
        socket.close();
        removeOwnFile(true);
        throw;
    }
}

IPCListener::~IPCListener()
{
    stop();
}

void IPCListener::stop()
{
    // The exchange lets one caller through, even when several threads stop at once.
    if (stopped_.exchange(true))
        return;
    loop_->stopAccepting();
    removeOwnFile(false);
}

bool IPCListener::isServerAlive(const std::filesystem::path& path)
{
    try {
        FileDescriptor probe = UnixSocket::open();
        UnixSocket::connect(probe.get(), path, IPCDeadline::after(staleProbeTimeout));
        return true;
    } catch (const IPCError& error) {
        // A time-out counts as alive: something may hold the socket but be too busy to accept, so
        // its file must stay.
        return error.errorCase() == IPCError::Case::timedOut;
    }
}

void IPCListener::removeStaleSocket(const std::filesystem::path& path)
{
    struct stat status { };
    // lstat() does not follow links, so a symbolic link is refused as occupied even if it leads to
    // a socket.
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return;
        throw IPCError::system("lstat", errno);
    }
    if (!S_ISSOCK(status.st_mode))
        throw IPCError::pathOccupied();
    if (isServerAlive(path))
        throw IPCError::addressInUse();
    // ENOENT means that the file went away after the check, which leaves the path just as free.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw IPCError::system("unlink", errno);
}

void IPCListener::removeOwnFile(bool whenUnknown) const
{
    const std::optional<UnixSocket::FileIdentity> current = UnixSocket::identity(path_);
    // Without a remembered identity, only a failed start may unlink, and only while the path's
    // identity still cannot be read; stop() then leaves the path alone.
    const bool ours = identity_ ? current == identity_ : whenUnknown && !current;
    if (ours)
        ::unlink(path_.c_str());
}

} // namespace tavlo
