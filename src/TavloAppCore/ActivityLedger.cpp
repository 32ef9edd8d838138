/*
 * Writes ledger entries for the start of capture, for pastes and for automation requests.
 * RecordingPaste wraps another paste service: it awaits the paste, works out which application
 * received it, then awaits record() before handing back the outcome. Copies of a ledger share the
 * store and the start flag through shared pointers, which lets a coroutine carry its own copy.
 */
#include "TavloAppCore/ActivityLedger.h"

#include <cassert>
#include <utility>

namespace tavlo {
namespace {

std::string_view grant(bool allowed)
{
    return allowed ? "allowed" : "denied";
}

} // namespace

// Ledgers constructed separately share a start flag only when given the same pointer; the default
// argument makes a new one per construction.
ActivityLedger::ActivityLedger(std::shared_ptr<LedgerStore> ledger, std::shared_ptr<PermissionChecking> permissions,
                               std::shared_ptr<const TimeSource> time, std::shared_ptr<Locked<bool>> hasStarted)
    : ledger_(std::move(ledger)), permissions_(std::move(permissions)), time_(std::move(time)), hasStarted_(std::move(hasStarted))
{
    assert(ledger_ && permissions_ && time_ && hasStarted_);
}

std::string ActivityLedger::startDetail(const PermissionStatus& status)
{
    std::string detail = "accessibility:";
    detail += grant(status.accessibility);
    detail += " postEvents:";
    detail += grant(status.postEvents);
    detail += " pasteboard:";
    detail += caseName(status.pasteboard);
    return detail;
}

Task<void> ActivityLedger::recordStart() const
{
    return writeStart(*this);
}

Task<void> ActivityLedger::writeStart(ActivityLedger self)
{
    // Test and set in one step before anything is awaited, so concurrent first calls write one entry.
    const bool wasStarted = self.hasStarted_->withLock([](bool& started) { return std::exchange(started, true); });
    // A later caller returns here without waiting, so its task may end before the first caller's
    // entry is appended.
    if (wasStarted)
        co_return;
    const PermissionStatus status = co_await self.permissions_->trustSnapshot();
    LedgerEntry entry{LedgerEntry::Kind::started, self.time_->now(), std::nullopt, std::nullopt, startDetail(status)};
    co_await self.ledger_->append(std::move(entry));
}

Task<void> ActivityLedger::record(std::optional<std::string> appBundleID) const
{
    // Passes on the store's own task without adding a hold on the store, unlike
    // recordAutomation(); RecordingPaste awaits it while its activity_ member keeps the store
    // alive.
    return ledger_->append(LedgerEntry{LedgerEntry::Kind::pasted, time_->now(), std::nullopt, std::move(appBundleID), std::nullopt});
}

Task<void> ActivityLedger::recordAutomation(std::string ledgerDetail) const
{
    return appendHolding(ledger_,
                         LedgerEntry{LedgerEntry::Kind::automation, time_->now(), std::nullopt, std::nullopt, std::move(ledgerDetail)});
}

// As a coroutine taking the pointer by value, it keeps the store in its frame until the append
// ends.
Task<void> ActivityLedger::appendHolding(std::shared_ptr<LedgerStore> ledger, LedgerEntry entry)
{
    co_await ledger->append(std::move(entry));
}

ActivityLedger::RecordingPaste::RecordingPaste(std::shared_ptr<PastePerforming> base, ActivityLedger activity,
                                               std::shared_ptr<FrontmostAppTracking> frontmost)
    : base_(std::move(base)), activity_(std::move(activity)), frontmost_(std::move(frontmost))
{
    assert(base_ && frontmost_);
}

Task<PasteOutcome> ActivityLedger::RecordingPaste::perform(PasteRequest request)
{
    // Copied first because the request is moved into base_ on the next line.
    std::optional<AppIdentity> target = request.target;
    const PasteOutcome outcome = co_await base_->perform(std::move(request));
    if (outcome.copyOnlyReason())
        co_return outcome;
    // Asked only when the request named no target; if this is empty too, the entry is written
    // without a bundle ID.
    if (!target)
        target = co_await frontmost_->current();
    std::optional<std::string> bundleID;
    if (target)
        bundleID = target->bundleID;
    co_await activity_.record(std::move(bundleID));
    co_return outcome;
}

Task<void> ActivityLedger::RecordingPaste::copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip)
{
    return base_->copyToClipboard(std::move(payload), std::move(clip));
}

} // namespace tavlo
