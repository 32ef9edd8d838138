/*
 * Publishes the connection for as long as the work runs, with one mutex guarding the pointer.
 */
#include "Platform/Database/InterruptibleWork.h"

#include "Platform/Database/Connection.h"

namespace tavlo {

void InterruptibleWork::interrupt()
{
    const std::lock_guard locked(lock_);
    if (running_)
        running_->interrupt();
}

InterruptibleWork::Registration::Registration(InterruptibleWork& owner, Connection& connection) : owner_(owner)
{
    const std::lock_guard locked(owner_.lock_);
    owner_.running_ = &connection;
}

InterruptibleWork::Registration::~Registration()
{
    // Waits for an interrupt() in progress, so none reaches the connection after this.
    const std::lock_guard locked(owner_.lock_);
    owner_.running_ = nullptr;
}

} // namespace tavlo
