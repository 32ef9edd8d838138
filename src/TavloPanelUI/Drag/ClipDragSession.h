// One drag of clips out of the panel while it lasts: the drag's data object, the loading of what
// the entries carry, and the end of the drag. The loading fills the first 200 entries that are
// not files (the rest keep their preview texts), at most four at a time, a further one starting
// only once one has finished; after the end no further one starts, while those running still put
// what they bring into the data object, which a receiver may still read. The end also resets the
// controller's drag state, once, whether the drag was dropped or cancelled.
//
// Everything the drag carries goes out as a copy (DragStarter.h): other applications are offered
// nothing more, and nothing at all when no entry carries anything out.
//
// Main executor only.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloPanelUI/Drag/ClipDragPlan.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavlo {

class MainExecutor;
class PanelController;

class ClipDragSession : public std::enable_shared_from_this<ClipDragSession> {
public:
    static constexpr std::size_t loadLimit = 200;
    static constexpr std::size_t loadersInFlight = 4;
    using Loader = std::function<Task<ClipDragPlan::Loaded>(ClipDragPlan::Entry)>;
    // What the session and its loaders share.
    struct Loading;

    ClipDragSession(std::weak_ptr<PanelController> controller, std::vector<ClipDragPlan::Entry> entries, std::vector<ClipID> clipIDs);

    std::shared_ptr<ui::DragContent> content() const;
    std::vector<ClipDragPlan::Entry> entries() const;
    bool carriesOut() const;

    void startLoading(MainExecutor& main, Loader loader);
    // The drag ended: no further loader starts, the controller's drag state is reset.
    void ended();

private:
    std::weak_ptr<PanelController> controller_;
    std::shared_ptr<Loading> loading_;
};

} // namespace tavlo
