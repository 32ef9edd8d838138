#include "TavloStorage/LogBound.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "Platform/Database/InterruptibleWork.h"

#include <sqlite3.h>

namespace tavlo {

Task<void> LogBound::waitBeforeStep(std::weak_ptr<DatabasePool> pool, ContinuousClock& clock, int frames,
                                    std::function<void(Connection&)> truncate, std::function<bool()> givesUp,
                                    InterruptibleWork* interruptible)
{
    for (;;) {
        bool done = false;
        {
            // Not held over the pause: the pool may go meanwhile.
            const std::shared_ptr<DatabasePool> writer = pool.lock();
            if (!writer || writer->isClosed())
                co_return;
            // Copied aside first, the log is flushed and copied while writes go on; a short log
            // then needs no turn of the writer, and a long one is emptied there with little left
            // to copy.
            if (const std::optional<CheckpointProgress> aside = co_await writer->copyLogAside(); aside && aside->logFrames <= frames)
                co_return;
            // The library's owners closed it during the copy, and may be gone once this returns.
            if (writer->isClosed())
                co_return;
            const auto attempt = [frames, &truncate](Connection& connection) {
                if (connection.checkpoint(CheckpointMode::passive).logFrames <= frames)
                    return true;
                try {
                    if (truncate)
                        truncate(connection);
                    else
                        connection.checkpoint(CheckpointMode::truncate);
                    return true;
                } catch (const DatabaseError& error) {
                    if (error.primaryCode() != SQLITE_BUSY)
                        throw;
                }
                return false;
            };
            done = co_await writer->writeWithoutTransaction([&attempt, &givesUp, interruptible](Connection& connection) {
                // Work that gives way and was asked to while this attempt waited for the writer
                // leaves the writer at once.
                if (givesUp && givesUp())
                    return true;
                return interruptible ? interruptible->run(connection, attempt) : attempt(connection);
            });
        }
        if (done || (givesUp && givesUp()))
            co_return;
        if (!co_await clock.sleep(pauseWhileHeld))
            co_return;
    }
}

} // namespace tavlo
