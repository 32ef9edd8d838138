// The model behind the recovery screen that the launch (or the running application, when it meets
// damage) shows when the library is damaged, missing or cannot be written: the problem, the
// newest sound backup, and the user's one choice among repairing the library, restoring the
// backup, starting with an empty library, trying again and quitting.
//
// The first choice that succeeds settles the outcome for good; the launch awaits it and then goes
// on or quits. Repair is offered for a damaged library only. It runs on the thread pool while
// `isRepairing` holds, every other choice refused meanwhile; once it has succeeded `repaired`
// holds what came back, for the screen to say, and the user's continuing settles the outcome (or,
// when it gave back nothing, restoring the backup after all). An
// unwritable library offers trying again (the launch checks once more) and quitting, nothing that
// would set it aside. A choice that fails shows an issue (code unknown, detail "repairFailed",
// "restoreFailed" or "startEmptyFailed") and lets the user choose again; the error itself is only
// logged. Without a backup restoring does nothing; without a recovery value only quitting does
// anything. Confined to the main executor; restoring and starting empty run there, synchronously.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/DatabaseRecovery.h"
#include "TavloAppCore/UserFacingIssue.h"
#include "TavloSupport/TimeSource.h"

#include <memory>
#include <optional>

namespace tavlo {

class DatabaseRecoveryModel final : public std::enable_shared_from_this<DatabaseRecoveryModel> {
public:
    struct Outcome {
        enum class Kind {
            restored,
            startedEmpty,
            quit,
            repaired,
            retried,
        };
        Kind kind;
        // The backup restored; only with `restored`.
        std::optional<DatabaseRecovery::Backup> backup;
        // What came back; only with `repaired`.
        std::optional<LibraryRepair::Result> repair;

        static Outcome restored(DatabaseRecovery::Backup backup) { return {Kind::restored, std::move(backup), std::nullopt}; }
        static Outcome startedEmpty() { return {Kind::startedEmpty, std::nullopt, std::nullopt}; }
        static Outcome quit() { return {Kind::quit, std::nullopt, std::nullopt}; }
        static Outcome repaired(LibraryRepair::Result result) { return {Kind::repaired, std::nullopt, result}; }
        static Outcome retried() { return {Kind::retried, std::nullopt, std::nullopt}; }
        bool operator==(const Outcome&) const = default;
    };

    // `main` runs the model and must outlive it.
    DatabaseRecoveryModel(DatabaseRecovery::Problem problem, std::optional<DatabaseRecovery::Backup> backup,
                          std::optional<DatabaseRecovery> recovery, std::shared_ptr<const TimeSource> time, Executor& main);
    DatabaseRecoveryModel(const DatabaseRecoveryModel&) = delete;
    DatabaseRecoveryModel& operator=(const DatabaseRecoveryModel&) = delete;

    // A model for the screen, or none when the library needs no recovery.
    static Task<std::shared_ptr<DatabaseRecoveryModel>> make(DatabaseRecovery recovery, std::shared_ptr<const TimeSource> time,
                                                             Executor& main);

    const DatabaseRecovery::Problem problem;
    const std::optional<DatabaseRecovery::Backup> backup;
    // Why the library cannot be written; only with the problem `unwritable`.
    std::optional<DatabaseRecovery::Unwritable> unwritable;
    Observable<std::optional<Outcome>> outcome;
    Observable<std::optional<UserFacingIssue>> issue;
    Observable<bool> isRepairing{false};
    Observable<std::optional<LibraryRepair::Result>> repaired;

    bool offersRepair() const { return problem == DatabaseRecovery::Problem::damaged && recovery_.has_value(); }
    // Whether a repair gave back no clip of a library that held some, or whose clips could not
    // be counted: the backup can then still be restored in place of the empty library.
    bool repairGaveBackNothing() const;
    // The folder that holds the library; empty without a recovery value.
    std::filesystem::path libraryFolder() const { return recovery_ ? recovery_->paths().applicationSupport : std::filesystem::path(); }

    // The outcome, at once when it is settled, else once it is. One waiter at a time; a model
    // dropped before anything was chosen answers `quit`.
    Task<Outcome> waitForOutcome();

    void repair();
    // After a repair that succeeded: settles `repaired` with what came back.
    void continueAfterRepair();
    void restoreBackup();
    void startEmpty();
    // For an unwritable library: settles `retried`, and the launch checks again.
    void tryAgain();
    void quit();

private:
    static Task<Outcome> nextOutcome(AsyncStream<Outcome> stream);
    static Task<void> runRepair(std::weak_ptr<DatabaseRecoveryModel> weak, DatabaseRecovery recovery, Timestamp now);
    void settle(Outcome settled);
    bool choosing() const { return !outcome.get() && !isRepairing.get() && !repaired.get(); }

    std::optional<DatabaseRecovery> recovery_;
    std::shared_ptr<const TimeSource> time_;
    Executor& main_;
    std::optional<AsyncStream<Outcome>::Continuation> waiter_;
};

} // namespace tavlo
