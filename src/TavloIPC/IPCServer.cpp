#include "TavloIPC/IPCServer.h"

namespace tavlo {

IPCServer::IPCServer(std::filesystem::path socket, Handler handler, uid_t expectedPeerUserID, IPCListener::Options options)
    : socket_(std::move(socket)), handler_(std::move(handler)), expectedPeerUserID_(expectedPeerUserID), options_(options)
{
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
    listener_ = std::make_unique<IPCListener>(socket_, expectedPeerUserID_, handler_, options_);
}

void IPCServer::stop()
{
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
