// Store maintenance as a test scripts it: each expire takes the next queued outcome (identifiers
// or a failure; none left: nothing expired) and can be held until the test releases it, the
// statistics give the clip count the test sets, and every call is written to a log in order
// ("expire", "collectGarbage", "thumbnailKeysInUse", "vacuum:<pages>", "statistics", ...).
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/StoreMaintenance.h"

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo::testing {

class FakeStoreMaintenance final : public StoreMaintenance {
public:
    void queueExpired(std::vector<ClipID> clips);
    void queueExpireFailure(std::exception_ptr failure);
    // The next expire waits, after logging its call, until releaseExpire.
    void holdExpire();
    void releaseExpire();
    void setClipCount(std::int64_t count);
    void setThumbnailKeysInUse(std::set<std::string> keys);

    std::vector<std::string> calls() const;
    // How many times `name` was called.
    std::size_t callCount(const std::string& name) const;
    // The times expire was given, in order.
    std::vector<Timestamp> expireTimes() const;

    Task<std::vector<ClipID>> expire(Timestamp now, RetentionPolicy policy) override;
    Task<std::int64_t> collectGarbage() override;
    Task<void> vacuum(std::int64_t pages) override;
    Task<void> backup(std::filesystem::path destination) override;
    Task<bool> checkIntegrity() override;
    Task<StoreStatistics> statistics() override;
    Task<std::set<std::string>> thumbnailKeysInUse() override;
    Task<std::int64_t> countExpirable(Timestamp now, RetentionPolicy policy) override;
    Task<std::int64_t> countErasable(Timestamp since) override;

private:
    using ExpireOutcome = std::variant<std::vector<ClipID>, std::exception_ptr>;

    struct State {
        std::deque<ExpireOutcome> expireOutcomes;
        std::optional<AsyncStream<bool>> expireGate;
        std::optional<AsyncStream<bool>::Continuation> gateRelease;
        std::int64_t clipCount = 0;
        std::set<std::string> thumbnailKeys;
        std::vector<std::string> calls;
        std::vector<Timestamp> expireTimes;
    };

    void log(std::string call);

    Locked<State> state_;
};

} // namespace tavlo::testing
