#include "TavloStorage/LogBound.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"

#include <sqlite3.h>

namespace tavlo {

Task<void> LogBound::waitBeforeStep(DatabasePool& pool, ContinuousClock& clock, int frames, std::function<void(Connection&)> truncate,
                                    std::function<bool()> givesUp)
{
    for (;;) {
        const bool withinBound = co_await pool.writeWithoutTransaction([frames, &truncate](Connection& connection) {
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
        if (withinBound || (givesUp && givesUp()))
            co_return;
        if (!co_await clock.sleep(pauseWhileHeld))
            co_return;
    }
}

} // namespace tavlo
