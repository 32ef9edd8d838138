// The model behind the recovery screen that the launch shows when the library is damaged or
// missing: the problem, the newest sound backup, and the user's one choice among restoring it,
// starting with an empty library and quitting.
//
// The first choice that succeeds settles the outcome for good; the launch awaits it and then goes
// on or quits. A repair that fails shows an issue (code unknown, detail "restoreFailed" or
// "startEmptyFailed") and lets the user choose again; the error itself is not shown. Without a
// backup restoring does nothing; without a recovery value only quitting does anything. Confined
// to the main executor; the repairs run there, synchronously, as the user chooses.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/DatabaseRecovery.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloSupport/TimeSource.h"

#include <memory>
#include <optional>

namespace tavlo {

class DatabaseRecoveryModel final {
public:
    struct Outcome {
        enum class Kind {
            restored,
            startedEmpty,
            quit,
        };
        Kind kind;
        // The backup restored; only with `restored`.
        std::optional<DatabaseRecovery::Backup> backup;

        static Outcome restored(DatabaseRecovery::Backup backup) { return {Kind::restored, std::move(backup)}; }
        static Outcome startedEmpty() { return {Kind::startedEmpty, std::nullopt}; }
        static Outcome quit() { return {Kind::quit, std::nullopt}; }
        bool operator==(const Outcome&) const = default;
    };

    DatabaseRecoveryModel(DatabaseRecovery::Problem problem, std::optional<DatabaseRecovery::Backup> backup,
                          std::optional<DatabaseRecovery> recovery, std::shared_ptr<const TimeSource> time);
    DatabaseRecoveryModel(const DatabaseRecoveryModel&) = delete;
    DatabaseRecoveryModel& operator=(const DatabaseRecoveryModel&) = delete;

    // A model for the screen, or none when the library needs no recovery.
    static Task<std::shared_ptr<DatabaseRecoveryModel>> make(DatabaseRecovery recovery,
                                                             std::shared_ptr<const TimeSource> time);

    const DatabaseRecovery::Problem problem;
    const std::optional<DatabaseRecovery::Backup> backup;
    Observable<std::optional<Outcome>> outcome;
    Observable<std::optional<UserFacingIssue>> issue;

    // The outcome, at once when it is settled, else once it is. One waiter at a time; a model
    // dropped before anything was chosen answers `quit`.
    Task<Outcome> waitForOutcome();

    void restoreBackup();
    void startEmpty();
    void quit();

private:
    static Task<Outcome> nextOutcome(AsyncStream<Outcome> stream);
    void settle(Outcome settled);

    std::optional<DatabaseRecovery> recovery_;
    std::shared_ptr<const TimeSource> time_;
    std::optional<AsyncStream<Outcome>::Continuation> waiter_;
};

} // namespace tavlo
