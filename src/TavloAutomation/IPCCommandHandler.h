// What the command-line channel's server runs for each request: it logs the request, has the host
// authorize its access (which writes the ledger entry and refuses locked work), checks the
// arguments, does the work through the host, the facade or the history requests, and turns the
// outcome into the answer.
//
// It never fails: an automation error becomes an error answer with its code and message, a copy the
// library holds until it can store it "automation.copy_held", a full disk "automation.storage_full",
// any other failure the answer "automation.failed". Authorization comes before any argument is looked at, so
// a malformed request is still recorded, and locked work is refused before its arguments are
// judged; every argument check comes before the first write. "ping" and "doctor" are neither
// checked nor recorded. The handler is an immutable value shared by every request in progress.
//
// The listener starts each request on its own thread: the access check is quick there (it queues
// the ledger entry without waiting for it), a read then goes to a database reader, and every other
// request moves to the shared thread pool before its work.
//
// During the launch the listener starts as soon as the library is open, before the windows exist:
// the reads are answered at once, and every other request, once checked and recorded, waits at the
// windows' gate until they do, then runs as it would have later.
#pragma once

#include "TavloAutomation/AutomationAccess.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/HistoryRequests.h"
#include "TavloIPC/IPCRequest.h"
#include "TavloIPC/IPCRequestBounds.h"
#include "TavloIPC/IPCResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class OpeningGate;

class IPCCommandHandler {
public:
    static constexpr std::size_t mostQueueTexts = 1'000;
    static constexpr std::int64_t longestPauseSeconds = IPCRequestBounds::longestPauseSeconds;
    static constexpr std::size_t longestPanelQuery = 1'000; // characters
    static constexpr std::size_t mostDeletedClips = 1'000;
    static constexpr std::int64_t deepestPasteIndex = IPCRequestBounds::deepestPasteIndex;

    // Without a gate nothing waits: the windows are taken to exist.
    explicit IPCCommandHandler(std::shared_ptr<AutomationHost> host, std::shared_ptr<OpeningGate> windowsBuilt = nullptr);

    // The answer to the request; never throws. The task holds its own copy of the handler, so it
    // may outlive this value.
    Task<IPCResponse> handle(IPCRequest request) const;

    // The request's short name, also the verb of its access: "paste", "queueAdd", "list" or
    // "search" for the history, "getClip", "getContent", "boards"...
    static std::string logName(const IPCRequest& request);
    // The access the request is checked and recorded under: client cli, its verb and count, and
    // whether it needs the application unlocked; none for ping and doctor.
    static std::optional<AutomationAccess> access(const IPCRequest& request);
    // The answer to every request, ping included, while the application cannot serve any: its
    // library waits on the recovery screen. Nothing is recorded.
    static Task<IPCResponse> refuse(IPCRequest request, AutomationError reason);
    // The error answer carrying the automation error's code and message.
    static IPCResponse answer(const AutomationError& error);

private:
    static Task<IPCResponse> serve(IPCCommandHandler handler, IPCRequest request);
    // Checks the arguments and does the work; throws what went wrong.
    Task<IPCResponse> dispatch(IPCRequest request) const;
    static std::optional<AutomationCommand> commandFor(IPCRequest& request);
    Task<void> paste(IPCRequest::Paste paste) const;
    Task<void> deleteClips(std::vector<ClipID> clips) const;

    std::shared_ptr<AutomationHost> host_;
    std::shared_ptr<OpeningGate> windowsBuilt_;
    AutomationActions actions_;
    HistoryRequests history_;
};

} // namespace tavlo
