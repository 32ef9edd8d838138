// One selection of a Wayland seat as the pasteboard source reads it: the types of the current
// offer (or of the announced offer a read is bound to) and the data of one type.
//
// A bound read names its offer by the serial the data control gave it, carried where an X read
// carries its owner's window (X11SelectionChange::owner); the time is unused. An unbound read
// takes the offer that is current when it lists the types and keeps to it, so content of the
// next copy never mixes into it. Used from one thread at a time (the pasteboard's reader thread).
#pragma once

#include "Platform/Desktop/SelectionTransport.h"
#include "Platform/Wayland/WaylandDataControl.h"

#include <memory>

namespace tavlo {

class WaylandSelectionTransport final : public SelectionTransport {
public:
    WaylandSelectionTransport(std::shared_ptr<WaylandDataControl> control, WaylandSelection selection);

    SelectionTargets targets(Deadline deadline) override;
    TargetsAndData targetsWith(const std::string& target, std::int64_t limit, Deadline deadline) override;
    void answerOnlyFrom(std::optional<X11SelectionChange> change) override;
    SelectionTransfer fetch(const std::string& target, std::int64_t limit, Deadline deadline) override;
    SelectionTransfer count(const std::string& target, Deadline deadline) override;

    // The change that an offer's announcement names, for a bound read of it.
    static X11SelectionChange changeOf(std::uint32_t serial) { return {serial, 0}; }

private:
    std::shared_ptr<WaylandDataControl> control_;
    const WaylandSelection selection_;
    std::optional<std::uint32_t> bound_;
    std::uint32_t listed_ = 0; // the offer the last listing named; 0: none
};

} // namespace tavlo
