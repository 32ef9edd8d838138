// Motion at both ends of a clip's life in the panel.
//
// Departure: after a paste from the panel the paste sound plays, and when exactly one clip of at
// most 10 MiB was really pasted (not only copied) and the desktop does not ask for less motion, a
// picture of its cell flies from the cell toward the paste destination. The cell's frame is read
// in the panel's space "tavlo.departRoot", carried through the panel window to global y-up screen
// points, and drawn into a picture from the window's own tree. Any missing piece skips the flight
// silently; the paste has happened already.
//
// Arrival: while the panel is held open behind another application, a new first clip shows a dot
// for `arrivalDotDuration`; a clip arriving again while it shows keeps its one dot and one timer.
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Animation/Transaction.h"
#include "Platform/UI/Windows/WindowPlacement.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloPanelUI/DepartAnimator.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"
#include "TavloSettings/Preferences.h"

namespace tavlo {
namespace {

constexpr std::int64_t departMaximumBytes = 10 * 1024 * 1024;
constexpr std::string_view departSpace = "tavlo.departRoot";

} // namespace

void PanelController::playActionFeedback(const ActionResult& result, const std::optional<ClipSummary>& summary, std::size_t count)
{
    const auto* pasted = std::get_if<ActionResult::Pasted>(&result.result);
    if (!pasted)
        return;
    sounds->play(PanelSound::paste());
    const bool reducesMotion = platform_.reducesMotion && platform_.reducesMotion();
    if (summary && count == 1 && pasted->outcome == PasteOutcome::pasted() && !reducesMotion && summary->byteSize <= departMaximumBytes)
        startDeparture(*summary);
}

void PanelController::startDeparture(const ClipSummary& summary)
{
    const std::optional<DepartSource> source = departSource.get();
    if (!source || source->clip != summary.id)
        return;
    const std::shared_ptr<ui::WindowPlacement> window = departRoot.lock();
    const PanelShellActions actions = shellActions.get();
    if (!window || !actions.departTarget)
        return;
    const std::optional<ui::Rect> target = actions.departTarget();
    if (!target)
        return;
    const std::optional<ui::Rect> snapshotRect = window->contentRect(departSpace, source->frame);
    const std::optional<ui::Rect> inWindow = snapshotRect ? window->windowRect(*snapshotRect) : std::nullopt;
    const std::optional<ui::Rect> start = inWindow ? window->screenRect(*inWindow) : std::nullopt;
    if (!start)
        return;
    const ui::Rect bounds = window->visibleFrame().value_or(*start);
    const std::optional<DepartPath> path = DepartAnimator::path(*start, target, bounds);
    if (!path)
        return;
    std::optional<ui::Image> image = window->snapshot(*snapshotRect);
    if (!image)
        return;
    departAnimator->animate(std::move(*image), *path, app->preferences->hidePanelFromScreenCapture.get());
}

bool PanelController::canShowArrival() const
{
    const PanelModel& panel = *app->panel;
    return panel.phase.get() == PanelModel::Phase::visible && panel.keepOpen.get() && !panel.isKey.get();
}

void PanelController::markArrivals(std::optional<ClipID> previous, std::optional<ClipID> now)
{
    if (!now || now == previous || !canShowArrival())
        return;
    if (arrivals.read([&](const auto& shown) { return shown.contains(*now); }))
        return;
    std::unordered_set<ClipID> shown = arrivals.get();
    shown.insert(*now);
    arrivals.set(std::move(shown));
    detach(removeArrivalLater(weak_from_this(), timing, *now));
}

Task<void> PanelController::removeArrivalLater(std::weak_ptr<PanelController> weak, PanelTiming timing, ClipID clip)
{
    try {
        co_await timing.sleep(timing.arrivalDotDuration);
    } catch (...) {
        // The dot goes whatever ended the wait.
    }
    if (const std::shared_ptr<PanelController> self = weak.lock()) {
        std::unordered_set<ClipID> shown = self->arrivals.get();
        shown.erase(clip);
        // The dot fades out even where the user asked for less motion: a fade does not move.
        ui::withAnimation(TavloMotion::fadeOut().animation(), [&] { self->arrivals.set(std::move(shown)); });
    }
}

} // namespace tavlo
