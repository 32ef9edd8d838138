/*
 * Owns at most one listener, and whether that pointer is set is the whole running state. The mutex
 * guards it, while the paths, handler and options stay fixed after construction, so each start can
 * build a fresh listener from them.
 */
#include "TavloIPC/IPCServer.h"

#include "TavloIPC/IPCError.h"

namespace tavlo {

IPCServer::IPCServer(std::filesystem::path socket, Handler handler, uid_t expectedPeerUserID, IPCListener::Options options)
    : socket_(std::move(socket)), handler_(std::move(handler)), expectedPeerUserID_(expectedPeerUserID), options_(options)
{
}

IPCServer::IPCServer(std::filesystem::path socket, std::filesystem::path fallback, Handler handler)
    : IPCServer(std::move(socket), std::move(handler))
{
    // An equal path leaves the fallback empty, so a failed start is not tried twice on one path.
    if (fallback != socket_)
        fallback_ = std::move(fallback);
}

IPCServer::~IPCServer()
{
    stop();
}

void IPCServer::start()
{
    std::lock_guard lock(mutex_);
    if (listener_)
        return;
    try {
        listener_ = std::make_unique<IPCListener>(socket_, expectedPeerUserID_, handler_, options_);
    } catch (const IPCError& error) {
        if (fallback_.empty() || error.errorCase() != IPCError::Case::system)
            throw;
        listener_ = std::make_unique<IPCListener>(fallback_, expectedPeerUserID_, handler_, options_);
    }
}

std::filesystem::path IPCServer::socket() const
{
    std::lock_guard lock(mutex_);
    return listener_ ? listener_->path() : socket_;
}

void IPCServer::stop()
{
    // Declared outside the locked block, so the listener is destroyed after the mutex is released
    // and socket() and isRunning() need not wait for it.
    std::unique_ptr<IPCListener> stopping;
    {
        std::lock_guard lock(mutex_);
        stopping = std::move(listener_);
    }
}

bool IPCServer::isRunning() const
{
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}

} // namespace tavlo
