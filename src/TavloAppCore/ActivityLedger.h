// The application core's writer of activity-ledger entries, and the paste decorator that records
// every paste reaching an application.
//
// Most ledger entries are written by the services themselves; this writer adds the three kinds only
// the application layer knows of: the start of capture with the permission state at that moment
// ("started"), a paste into another application ("pasted", naming the application, never the
// clip) and an automation request ("automation"). Both types are small values holding services by
// port; their operations run on whatever executor calls them and never fail (the ledger store logs
// its own failures). Copies of an ActivityLedger share one start flag, so the start entry is written
// once per flag however many copies call it, from however many threads.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/LedgerStore.h"
#include "TavloDomain/PastePerforming.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/PermissionChecking.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class ActivityLedger {
public:
    class RecordingPaste;

    ActivityLedger(std::shared_ptr<LedgerStore> ledger, std::shared_ptr<PermissionChecking> permissions,
                   std::shared_ptr<const TimeSource> time,
                   std::shared_ptr<Locked<bool>> hasStarted = std::make_shared<Locked<bool>>(false));

    // The "started" entry with the permissions of this moment, the first time it is called for this
    // ledger's start flag; later calls do nothing.
    Task<void> recordStart() const;
    // A "pasted" entry naming the application pasted into (may be none).
    Task<void> record(std::optional<std::string> appBundleID) const;
    // An "automation" entry whose detail is the request's ledger detail: the client, a colon and the
    // verb, with " count:" and the count when it has one. The task holds the store, so it may be
    // started and left to run (startDetached) after this ledger and its owner are gone.
    Task<void> recordAutomation(std::string ledgerDetail) const;

    // "accessibility:allowed postEvents:denied pasteboard:notYetAsked".
    static std::string startDetail(const PermissionStatus& status);

private:
    // A copy travels with the task, so the entry is written even when the caller's copy is gone.
    static Task<void> writeStart(ActivityLedger self);
    static Task<void> appendHolding(std::shared_ptr<LedgerStore> ledger, LedgerEntry entry);

    std::shared_ptr<LedgerStore> ledger_;
    std::shared_ptr<PermissionChecking> permissions_;
    std::shared_ptr<const TimeSource> time_;
    std::shared_ptr<Locked<bool>> hasStarted_;
};

// A paste service that records each paste that reached an application. A failed paste is passed on
// without an entry, a copy-only outcome is returned without one, and copying to the clipboard is
// forwarded untouched. The entry names the request's target, else the application in front after
// the paste. The entry is written after the paste has finished, so the paste itself never waits for
// the ledger.
class ActivityLedger::RecordingPaste final : public PastePerforming {
public:
    RecordingPaste(std::shared_ptr<PastePerforming> base, ActivityLedger activity, std::shared_ptr<FrontmostAppTracking> frontmost);

    Task<PasteOutcome> perform(PasteRequest request) override;
    Task<void> copyToClipboard(PasteboardPayload payload, std::optional<ClipID> clip) override;

private:
    std::shared_ptr<PastePerforming> base_;
    ActivityLedger activity_;
    std::shared_ptr<FrontmostAppTracking> frontmost_;
};

} // namespace tavlo
