// Owns one X selection and serves its content to every client that asks, from a thread of ours.
//
// X has no clipboard store: the content lives in the owner, which answers each request until
// another client takes the selection. publish() takes the selection only with the finished
// content in hand, so a failed write never leaves the selection empty. Requests for large data
// are answered in INCR chunks; a transfer whose requestor stops taking chunks is dropped. Before
// the process ends, handOverToManager() gives the content to the desktop's clipboard manager, as
// the freedesktop clipboard-manager convention has owners do (SAVE_TARGETS of CLIPBOARD_MANAGER).
#pragma once

#include "Platform/Desktop/ClipboardHandover.h"
#include "Platform/Files/WakeSignal.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavlo {

class X11Connection;

// What the owner serves: each target with the property type of its answer and its bytes.
struct X11SelectionContent {
    struct Entry {
        std::string target;
        std::string propertyType;
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> entries;
};

class X11SelectionOwner {
public:
    // Opens a connection and starts the serving thread; throws X11Error when the server cannot
    // be reached.
    X11SelectionOwner(const std::string& displayName, const std::string& selectionName);
    ~X11SelectionOwner();
    X11SelectionOwner(const X11SelectionOwner&) = delete;
    X11SelectionOwner& operator=(const X11SelectionOwner&) = delete;

    struct Ownership {
        std::uint32_t window = 0;
        std::uint32_t timestamp = 0;
    };

    // Takes the selection and serves `content` from now on. Throws X11Error when the server
    // did not make us the owner, or did not answer by the deadline.
    Ownership publish(X11SelectionContent content, std::chrono::steady_clock::time_point deadline);
    // The same, only while no client has taken the selection since the change at `since` (a
    // server time): none when one has. The server decides, by the time the request names, so a
    // copy made a moment ago counts even before anyone has heard of it.
    std::optional<Ownership> publishUnlessTakenSince(X11SelectionContent content, std::uint32_t since,
                                                     std::chrono::steady_clock::time_point deadline);
    // Whether another application has asked for data of the content published last (the start
    // of a transfer counts), or that content is no longer the selection's. Reads of this
    // process's own do not count. True before anything was published.
    bool publishedContentWasTaken() const;

    using Handover = ClipboardHandover::Outcome;
    // Asks the clipboard manager to take the content published last, when it is still the
    // selection's, and serves the manager's requests until it says it has it or `deadline`.
    Handover handOverToManager(std::chrono::steady_clock::time_point deadline);
    // The targets of the content published last, for saying what a handover lost.
    std::vector<std::string> publishedTargets() const;

private:
    struct Publication {
        std::shared_ptr<const X11SelectionContent> content;
        std::chrono::steady_clock::time_point deadline;
        std::optional<std::uint32_t> unlessTakenSince;
        std::promise<std::optional<Ownership>> result;
    };
    struct HandoverRequest {
        std::chrono::steady_clock::time_point deadline;
        std::promise<Handover> result;
    };
    struct Transfer;
    class Server;

    std::optional<Ownership> publishWhile(X11SelectionContent content, std::optional<std::uint32_t> unlessTakenSince,
                                          std::chrono::steady_clock::time_point deadline);

    std::unique_ptr<Server> server_;
    mutable std::mutex mutex_;
    std::deque<Publication> publications_;
    std::deque<HandoverRequest> handovers_;
    std::vector<std::string> publishedTargets_;
    bool stopping_ = false;
    WakeSignal wakeSignal_;
    std::thread thread_;
};

} // namespace tavlo
