// The update state the user interface reads: whether updates are possible at all, what is going on,
// when the updater last checked, and its two settings; and the user's requests to check and to
// install.
//
// Without a driver (isolated runs, and builds without an update feed, which is every build of this
// program: updates come from the package manager) the model stays `unavailable`. Attached to a
// driver it mirrors the driver's settings and turns its events into states; once an update is
// ready to install only a newer ready update changes the state. Every check and every download is
// written to the activity ledger as a network request ("update:check", "update:download"), one
// write after another in the order of the events, without the event waiting for the store.
// Confined to the main executor; the driver's callback holds the model weakly.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/UpdateDriving.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloSupport/Log.h"
#include "TavloSupport/TimeSource.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

struct UpdateState {
    enum class Kind {
        available, // an update of `version` can be installed
        downloading, // `version` is being downloaded
        readyToInstall, // `version` is installed at quit or on request
        unavailable, // no updater in this run
        idle,
        checking,
        failed, // the last download or update cycle failed
    };

    Kind kind = Kind::unavailable;
    std::string version; // only with the first three

    static UpdateState withVersion(Kind kind, std::string version) { return {kind, std::move(version)}; }
    static UpdateState plain(Kind kind) { return {kind, {}}; }
    bool operator==(const UpdateState&) const = default;
};

class UpdateModel final : public std::enable_shared_from_this<UpdateModel> {
public:
    Observable<UpdateState> state;
    Observable<std::optional<Timestamp>> lastChecked;

    // Ledger writes run as tasks on `main`, which must outlive them.
    explicit UpdateModel(Executor& main);

    bool automaticChecks() const { return automaticChecks_.get(); }
    bool automaticInstall() const { return automaticInstall_.get(); }
    // A new value is handed to the attached driver when the driver holds another.
    void setAutomaticChecks(bool checks);
    void setAutomaticInstall(bool install);
    [[nodiscard]] Subscription observeAutomaticChecks(std::function<void(const bool&)> observer);
    [[nodiscard]] Subscription observeAutomaticInstall(std::function<void(const bool&)> observer);

    bool isAvailable() const { return state.get().kind != UpdateState::Kind::unavailable; }
    bool hasUpdate() const { return pendingVersion().has_value(); }
    // The version of an available, downloading or ready update.
    std::optional<std::string> pendingVersion() const;
    std::optional<std::string> readyVersion() const;

    // Mirrors the driver's settings and last check, becomes idle and takes the driver's events.
    // Without a ledger nothing is recorded.
    void attach(std::shared_ptr<UpdateDriving> driver, std::shared_ptr<LedgerStore> ledger, std::shared_ptr<const TimeSource> time);

    void checkForUpdates();
    void installUpdate();

private:
    struct LedgerWrites {
        std::deque<LedgerEntry> pending;
        bool writing = false;
    };

    void handle(const UpdateEvent& event);
    void recordNetworkRequest(std::string detail);
    static Task<void> writeLedger(std::shared_ptr<LedgerWrites> writes, std::shared_ptr<LedgerStore> ledger);

    Executor& main_;
    Observable<bool> automaticChecks_{true};
    Observable<bool> automaticInstall_{true};
    std::shared_ptr<UpdateDriving> driver_;
    std::shared_ptr<LedgerStore> ledger_;
    std::shared_ptr<const TimeSource> time_ = std::make_shared<SystemTimeSource>();
    std::shared_ptr<LedgerWrites> ledgerWrites_ = std::make_shared<LedgerWrites>();
    Logger logger_ = Log::logger(Log::Category::updates);
};

} // namespace tavlo
