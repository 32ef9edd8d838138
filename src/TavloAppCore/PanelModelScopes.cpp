// Keyboard navigation between the tabs of the scope bar, and Escape peeling the panel one layer at
// a time (overlay, lift, selection, query) before it closes, and the Lift asked open or closed.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/OrganizationModel.h"

#include <algorithm>

namespace tavlo {

std::vector<Pinboard> PanelModel::listedPinboards() const
{
    const std::shared_ptr<OrganizationModel> organization = organizationModel.lock();
    return organization ? organization->pinboards.get() : std::vector<Pinboard>{};
}

// History, pinned and snippets, then the manual pinboards and after them the smart ones, each in
// the organization model's order.
std::vector<PanelScope> PanelModel::scopeOrder() const
{
    std::vector<PanelScope> order{PanelScope::history(), PanelScope::pinned(), PanelScope::snippets()};
    const std::vector<Pinboard> pinboards = listedPinboards();
    for (const bool smart : {false, true}) {
        for (const Pinboard& pinboard : pinboards) {
            if (pinboard.rule.has_value() == smart)
                order.push_back(PanelScope::pinboard(pinboard.id));
        }
    }
    return order;
}

void PanelModel::cycleScope(bool forward)
{
    const std::vector<PanelScope> order = scopeOrder();
    const auto found = std::ranges::find(order, panelScope.get());
    if (found == order.end()) {
        setPanelScope(PanelScope::history()); // the pinboard was deleted
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t at = found - order.begin();
    setPanelScope(order[static_cast<std::size_t>((forward ? at + 1 : at + count - 1) % count)]);
}

void PanelModel::jumpToScope(std::int64_t position)
{
    const std::vector<PanelScope> order = scopeOrder();
    if (position < 1 || position > static_cast<std::int64_t>(order.size()))
        return;
    setPanelScope(order[static_cast<std::size_t>(position - 1)]);
}

std::optional<Pinboard> PanelModel::currentPinboard(const PanelScope& scope) const
{
    if (scope.scopeCase() != PanelScope::Case::pinboard)
        return std::nullopt;
    const std::vector<Pinboard> pinboards = listedPinboards();
    const auto found = std::ranges::find(pinboards, *scope.pinboardID(), &Pinboard::id);
    return found == pinboards.end() ? std::nullopt : std::optional<Pinboard>(*found);
}

namespace {

// The clip a lift was about, which gets the focus back when it closes; none for a snippet.
std::optional<ClipID> liftedClip(const PanelLift& lift)
{
    if (const auto* clip = std::get_if<ClipID>(&lift.payload))
        return *clip;
    if (const auto* clips = std::get_if<std::vector<ClipID>>(&lift.payload); clips && !clips->empty())
        return clips->front();
    return std::nullopt;
}

} // namespace

PanelModel::PeelResult PanelModel::peel()
{
    if (overlay.get()) {
        setOverlay(std::nullopt);
        return PeelResult::overlay;
    }
    if (const std::optional<PanelLift> open = lift.get()) {
        closeLift();
        if (const std::optional<ClipID> clip = liftedClip(*open); clip && indexOfResult(*clip))
            setFocused(*clip);
        return PeelResult::lift;
    }
    if (!selection.get().empty()) {
        setSelection({});
        return PeelResult::selection;
    }
    if (!queryText.get().empty()) {
        setQueryText("");
        return PeelResult::query;
    }
    if (keepOpen.get())
        return PeelResult::nothing;
    close(PanelCloseReason::escape);
    return PeelResult::closed;
}

void PanelModel::openLift(PanelLift opened)
{
    if (const std::shared_ptr<LiftOpening> opening = lifts.lock())
        opening->open(std::move(opened));
}

void PanelModel::closeLift()
{
    if (const std::shared_ptr<LiftOpening> opening = lifts.lock())
        opening->close();
}

} // namespace tavlo
