/*
 * Keeps the recorded socket and the cancelled flag under one lock, so a cancel either finds a
 * socket to shut down or makes the next registerSocket() refuse.
 */
#include "TavloIPC/IPCExchange.h"

#include <sys/socket.h>
#include <unistd.h>

namespace tavlo {

bool IPCExchange::registerSocket(int descriptor)
{
    return state_.withLock([descriptor](State& state) {
        // On refusal the descriptor is not closed here; that stays with the caller.
        if (state.cancelled)
            return false;
        state.descriptor = descriptor;
        return true;
    });
}

void IPCExchange::release(int descriptor)
{
    state_.withLock([descriptor](State& state) {
        state.descriptor.reset();
        ::close(descriptor);
    });
}

void IPCExchange::cancel()
{
    state_.withLock([](State& state) {
        state.cancelled = true;
        if (state.descriptor)
            ::shutdown(*state.descriptor, SHUT_RDWR);
    });
}

bool IPCExchange::isCancelled() const
{
    return state_.withLock([](const State& state) { return state.cancelled; });
}

} // namespace tavlo
