#include "TavloStorage/LaunchIntegrityCheck.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/IncrementalIntegrityCheck.h"
#include "TavloSupport/Log.h"

#include <chrono>
#include <memory>

namespace tavlo {

Task<std::optional<std::string>> LaunchIntegrityCheck::run(std::filesystem::path library, ContinuousClock* clock, Executor* executor,
                                                           std::function<bool()> goesOn)
{
    co_await executor->schedule();
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<IncrementalIntegrityCheck> check;
    try {
        check = std::make_unique<IncrementalIntegrityCheck>(library);
        for (bool more = true; more;) {
            if (!goesOn())
                co_return std::nullopt;
            more = check->step(slice.chrono(), longestSlice.chrono());
            if (!check->problems().empty())
                break;
            if (more) {
                // Cancelled (the application quits): the check ends here, its file closed.
                if (!co_await clock->sleep(pause))
                    co_return std::nullopt;
                co_await executor->schedule();
            }
        }
    } catch (const DatabaseError& error) {
        if (error.isCorruption())
            co_return error.message();
        Log::logger(Log::Category::storage).error("The library's integrity check stopped: {}", publicValue(error.what()));
        co_return std::nullopt;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!check->problems().empty())
        co_return check->problems().front();
    Log::logger(Log::Category::storage)
        .notice("The library passed its integrity check after launch in {} s", publicValue(std::to_string(seconds)));
    co_return std::nullopt;
}

} // namespace tavlo
