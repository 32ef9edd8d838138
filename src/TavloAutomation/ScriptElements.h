// The clip and board elements scripts read from the application, and the texts of clip elements
// fetched on demand when an element does not carry its own.
//
// Reads are written to the activity ledger at most once a minute per kind ("clips", "boards",
// "clipContent"), and reads refused by the application lock once a minute too ("clips.refused"),
// so a polling script neither floods the ledger nor goes unseen; a record that cannot be written
// never fails the read. Failures are ScriptError failed events with the automation code; before
// launch has finished, element reads fail with AutomationError::failed. One instance lives as long
// as the application and is used from the main executor only.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloAutomation/ScriptingLedgerWindow.h"
#include "TavloAutomation/ScriptingRequests.h"
#include "TavloAutomation/ScriptingShell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class ScriptElements {
public:
    ScriptElements(std::shared_ptr<ScriptingShell> shell, const ContinuousClock& clock) : shell_(std::move(shell)), clock_(clock) { }

    Task<std::vector<ScriptingCatalog::Clip>> clips();
    Task<std::optional<ScriptingCatalog::Clip>> clip(std::string uniqueID);
    Task<std::vector<ScriptingRequests::Board>> boards();
    // The board whose identifier is the unique ID in either case.
    Task<std::optional<ScriptingRequests::Board>> board(std::string uniqueID);
    // The text of each element in order: its own, else the clip's text read now, else none. Reads
    // nothing when every element carries what it has.
    Task<std::vector<std::optional<std::string>>> content(std::vector<ScriptingCatalog::Clip> elements);

private:
    void requireRunning() const;
    // Writes the read to the ledger when the window allows the key.
    Task<void> record(std::string key, std::optional<std::int64_t> count);
    // The failure of a read, after recording a refusal by the lock.
    Task<void> reportReadFailure(std::exception_ptr failure, std::string key);

    std::shared_ptr<ScriptingShell> shell_;
    const ContinuousClock& clock_;
    ScriptingLedgerWindow ledgerWindow_;
};

} // namespace tavlo
