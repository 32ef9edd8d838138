#include "TavloStorage/LogBound.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"

#include <sqlite3.h>

namespace tavlo {

Task<void> LogBound::waitBeforeStep(std::weak_ptr<DatabasePool> pool, ContinuousClock& clock, int frames,
                                    std::function<void(Connection&)> truncate, std::function<bool()> givesUp)
{
    for (;;) {
        bool withinBound = false;
        {
            // Not held over the pause: the pool may go meanwhile.
            const std::shared_ptr<DatabasePool> writer = pool.lock();
            if (!writer)
                co_return;
            withinBound = co_await writer->writeWithoutTransaction([frames, &truncate](Connection& connection) {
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
            });
        }
        if (withinBound || (givesUp && givesUp()))
            co_return;
        if (!co_await clock.sleep(pauseWhileHeld))
            co_return;
    }
}

} // namespace tavlo
