/*
 * Reads one selection by first settling on an offer and then asking for its data. targets() picks
 * the bound offer or the current one and keeps its serial in listed_; fetch() and count() hand
 * that serial to the data control, so a listing has to come before them. With no offer listed they
 * return a default transfer without asking the data control.
 */
#include "Platform/Wayland/WaylandSelectionTransport.h"

namespace tavlo {

WaylandSelectionTransport::WaylandSelectionTransport(std::shared_ptr<WaylandDataControl> control, WaylandSelection selection)
    : control_(std::move(control)), selection_(selection)
{
}

void WaylandSelectionTransport::answerOnlyFrom(std::optional<X11SelectionChange> change)
{
    // The owner field holds an offer serial here. listed_ keeps its old value until the next
    // targets().
    bound_ = change ? std::optional(change->owner) : std::nullopt;
}

SelectionTargets WaylandSelectionTransport::targets(Deadline)
{
    using Status = SelectionTransfer::Status;
    const std::optional<WaylandDataControl::Offer> offer =
        bound_ ? control_->offer(selection_, *bound_) : control_->currentOffer(selection_);
    if (!offer) {
        // Without this reset, a fetch() after a failed listing would still name the previous
        // offer.
        listed_ = 0;
        // A bound read whose offer is forgotten, or emptied, lost its owner; an empty selection
        // simply has nothing.
        return {bound_ && *bound_ != 0 ? Status::ownerChanged : Status::refused, {}};
    }
    listed_ = offer->serial;
    return {Status::received, offer->mimeTypes};
}

SelectionTransport::TargetsAndData WaylandSelectionTransport::targetsWith(const std::string& target, std::int64_t limit, Deadline deadline)
{
    TargetsAndData both{targets(deadline), {}};
    if (both.targets.status == SelectionTransfer::Status::received)
        both.data = fetch(target, limit, deadline);
    return both;
}

SelectionTransfer WaylandSelectionTransport::fetch(const std::string& target, std::int64_t limit, Deadline deadline)
{
    if (listed_ == 0)
        return {};
    return control_->receive(selection_, listed_, target, limit, false, deadline);
}

SelectionTransfer WaylandSelectionTransport::count(const std::string& target, Deadline deadline)
{
    if (listed_ == 0)
        return {};
    return control_->receive(selection_, listed_, target, 0, true, deadline);
}

} // namespace tavlo
