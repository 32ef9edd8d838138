// The clipboard and the primary selection of a Wayland seat, through the compositor's
// data-control protocol (zwlr_data_control_manager_v1): every change as it happens, the content
// of each offer, and content of our own served to every client that asks.
//
// Each selection event is one change of that selection: the count moves and the new offer gets a
// serial of its own, which names it the way an X selection's owner and time name an X copy. The
// offer is the content until the next change; a Wayland client serves it only while it owns the
// selection (wl-copy exits when replaced), so a burst of copies is kept only when each offer is
// asked at once. askAhead() does that: on each new offer of that selection the first of the
// given types it offers is asked for on the event thread before anything else can happen, and the
// answer waits in a pipe for the read of that change. The newest `keptOffers` offers' types and
// answers stay known after they were replaced; replaced offers are destroyed as the protocol
// demands, so only what was asked ahead can still be read from them.
//
// Content of ours is offered from a data source; each client's request is written from a thread
// of its own, so a client that reads slowly holds up nobody, and one that stops reading for
// `sendStallLimit` is dropped. The source stays until another copy cancels it. A write returns
// once the compositor has announced it back to us, so the count it reports is the one a later
// reading sees. Every method may be called from any thread; observers are called on the event
// thread and must return at once.
#pragma once

#include "Platform/Desktop/SelectionTransport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class WaylandClient;

enum class WaylandSelection { clipboard, primary };

class WaylandDataControl {
public:
    static constexpr std::size_t keptOffers = 64;
    static constexpr std::chrono::seconds sendStallLimit{5};

    using Deadline = std::chrono::steady_clock::time_point;

    struct Offer {
        std::uint32_t serial = 0;
        std::vector<std::string> mimeTypes; // in the order the owner offered them
    };

    // One type's bytes as we serve them.
    struct Entry {
        std::string mimeType;
        std::vector<std::uint8_t> data;
    };

    // Connects to `displayName` ($WAYLAND_DISPLAY when empty) and binds the first seat's data
    // device. Throws WaylandError when no compositor answers or it offers no data control.
    explicit WaylandDataControl(const std::string& displayName);
    ~WaylandDataControl();
    WaylandDataControl(const WaylandDataControl&) = delete;
    WaylandDataControl& operator=(const WaylandDataControl&) = delete;

    // Whether the compositor carries the primary selection through data control (version 2).
    bool hasPrimarySelection() const;

    std::int64_t changeCount(WaylandSelection selection) const;
    // The offer of the selection now; none while the selection is empty.
    std::optional<Offer> currentOffer(WaylandSelection selection) const;
    // A kept offer by its serial, current or replaced; none when it is no longer known.
    std::optional<Offer> offer(WaylandSelection selection, std::uint32_t serial) const;

    // Called on the event thread after each change of `selection` was counted, with the new
    // offer's serial (0 for an emptied selection) and the count right after it. Replaces an
    // earlier one of that selection.
    using ChangeObserver = std::function<void(std::uint32_t serial, std::int64_t countAfter)>;
    void setChangeObserver(WaylandSelection selection, ChangeObserver observer);
    // Tells whether a new offer is to be asked ahead, from the types it offers; called on the event
    // thread, before the offer is counted.
    using OfferFilter = std::function<bool(const std::vector<std::string>& offeredMimeTypes)>;
    // The types to ask every new offer of `selection` for at once, most wanted first, of the
    // offers `wanted` takes (empty: every offer); no types: none.
    void askAhead(WaylandSelection selection, std::vector<std::string> mimeTypes, OfferFilter wanted = {});

    // The data of one type of the offer `serial`, at most `limit` bytes (or only its size when
    // `countOnly`). An answer asked ahead is taken from its pipe; a replaced offer without one
    // answers ownerChanged.
    SelectionTransfer receive(WaylandSelection selection, std::uint32_t serial, const std::string& mimeType, std::int64_t limit,
                              bool countOnly, Deadline deadline);

    // Offers `entries` as the selection's content and waits until the change is counted; the
    // count right after it. Throws WaylandError when the compositor is gone or did not answer by
    // the deadline.
    std::int64_t publish(WaylandSelection selection, std::vector<Entry> entries, Deadline deadline);

    // The implementation's own; its protocol listeners reach it by name.
    struct State;

private:
    std::unique_ptr<WaylandClient> client_;
    std::shared_ptr<State> state_;
};

} // namespace tavlo
