/*
 * Keeps an observable update state in step with a driver's events and records network requests in
 * the ledger. Events enter through the callback that attach() installs, and handle() turns each
 * into a state, a ledger entry or both. Ledger entries go through a shared queue that at most one
 * detached task empties, so they are stored in event order while handle() returns at once. User
 * requests pass straight to the driver and do nothing before attach().
 */
#include "TavloAppCore/UpdateModel.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/Spawn.h"

namespace tavlo {

namespace {

using UpdateKind = UpdateState::Kind;

bool carriesVersion(UpdateKind kind)
{
    return kind == UpdateKind::available || kind == UpdateKind::downloading || kind == UpdateKind::readyToInstall;
}

} // namespace

UpdateModel::UpdateModel(Executor& main) : main_(main)
{
}

void UpdateModel::setAutomaticChecks(bool checks)
{
    // The comparison with the driver's own value keeps attach() from writing back a setting it has
    // just read from there.
    if (automaticChecks_.set(checks) && driver_ && driver_->automaticChecks() != checks)
        driver_->setAutomaticChecks(checks);
}

void UpdateModel::setAutomaticInstall(bool install)
{
    if (automaticInstall_.set(install) && driver_ && driver_->automaticInstall() != install)
        driver_->setAutomaticInstall(install);
}

Subscription UpdateModel::observeAutomaticChecks(std::function<void(const bool&)> observer)
{
    return automaticChecks_.observe(std::move(observer));
}

Subscription UpdateModel::observeAutomaticInstall(std::function<void(const bool&)> observer)
{
    return automaticInstall_.observe(std::move(observer));
}

std::optional<std::string> UpdateModel::pendingVersion() const
{
    const UpdateState current = state.get();
    return carriesVersion(current.kind) ? std::optional(current.version) : std::nullopt;
}

std::optional<std::string> UpdateModel::readyVersion() const
{
    const UpdateState current = state.get();
    return current.kind == UpdateKind::readyToInstall ? std::optional(current.version) : std::nullopt;
}

void UpdateModel::attach(std::shared_ptr<UpdateDriving> driver, std::shared_ptr<LedgerStore> ledger, std::shared_ptr<const TimeSource> time)
{
    // The driver must not be null, as it is dereferenced below. Ledger and time are stored before
    // the callback is installed, so the first event already finds them in place.
    driver_ = std::move(driver);
    ledger_ = std::move(ledger);
    time_ = std::move(time);
    setAutomaticChecks(driver_->automaticChecks());
    setAutomaticInstall(driver_->automaticInstall());
    lastChecked.set(driver_->lastChecked());
    state.set(UpdateState::plain(UpdateKind::idle));
    // The model owns the driver, so a strong capture would form a cycle and neither would be
    // freed. The model must itself be owned by a shared_ptr; otherwise the weak pointer is empty
    // and events are dropped.
    driver_->setOnEvent([weak = weak_from_this()](const UpdateEvent& event) {
        if (auto model = weak.lock())
            model->handle(event);
    });
}

void UpdateModel::checkForUpdates()
{
    if (driver_)
        driver_->checkForUpdates();
}

void UpdateModel::installUpdate()
{
    if (driver_)
        driver_->installUpdate();
}

void UpdateModel::handle(const UpdateEvent& event)
{
    const UpdateState before = state.get();
    // With 1.1 ready, a checkStarted still writes its ledger entry but leaves the state at 1.1, so
    // the pending installation stays on offer.
    const bool ready = before.kind == UpdateKind::readyToInstall;
    switch (event.kind) {
    case UpdateEvent::Kind::updateFound:
        if (!ready)
            state.set(UpdateState::withVersion(UpdateKind::available, event.version));
        break;
    case UpdateEvent::Kind::downloadStarted:
        recordNetworkRequest("update:download");
        if (!ready)
            state.set(UpdateState::withVersion(UpdateKind::downloading, event.version));
        break;
    case UpdateEvent::Kind::readyToInstall:
        state.set(UpdateState::withVersion(UpdateKind::readyToInstall, event.version));
        break;
    case UpdateEvent::Kind::checkStarted:
        recordNetworkRequest("update:check");
        if (!ready)
            state.set(UpdateState::plain(UpdateKind::checking));
        break;
    case UpdateEvent::Kind::noUpdateFound:
        if (!ready)
            state.set(UpdateState::plain(UpdateKind::idle));
        break;
    case UpdateEvent::Kind::failed:
        if (!ready)
            state.set(UpdateState::plain(UpdateKind::failed));
        break;
    case UpdateEvent::Kind::sessionFinished:
        // A failed state is left alone here, so the failure remains visible after the session
        // closes.
        if (before.kind == UpdateKind::available || before.kind == UpdateKind::downloading || before.kind == UpdateKind::checking)
            state.set(UpdateState::plain(UpdateKind::idle));
        break;
    }
    if (driver_) {
        // A driver without a date leaves the last known one standing.
        if (const auto checked = driver_->lastChecked())
            lastChecked.set(checked);
    }
    logger_.info("Update event {}", publicValue(event.text()));
}

void UpdateModel::recordNetworkRequest(std::string detail)
{
    if (!ledger_)
        return;
    // The time is taken now, so an entry that waits in the queue still carries the moment of its
    // event.
    ledgerWrites_->pending.push_back(
        LedgerEntry{LedgerEntry::Kind::networkRequest, time_->now(), std::nullopt, std::nullopt, std::move(detail)});
    // The running task tests the queue again after each append and will pick this entry up; a
    // second task could overtake it.
    if (ledgerWrites_->writing)
        return;
    ledgerWrites_->writing = true;
    spawnDetached(main_, writeLedger(ledgerWrites_, ledger_));
}

// Static, with both pointers held by the task, so queued entries are still written if the model
// goes away meanwhile.
Task<void> UpdateModel::writeLedger(std::shared_ptr<LedgerWrites> writes, std::shared_ptr<LedgerStore> ledger)
{
    while (!writes->pending.empty()) {
        LedgerEntry entry = std::move(writes->pending.front());
        writes->pending.pop_front();
        try {
            co_await ledger->append(std::move(entry));
        } catch (...) {
            ignoringFailure("the ledger logs its own failures; the next entry is still written", std::current_exception());
        }
    }
    // Nothing suspends between the last empty test and this line, so on the main executor no entry
    // can slip in and be left without a writer.
    writes->writing = false;
}

} // namespace tavlo
