// One drag of clips out of the panel while it lasts: the drag's data object, the loading of the
// entries' texts (at most the first 200, each replacing its preview text in the offered plain
// text as it arrives), and the end of the drag, which stops the loading and ends the controller's
// drag state. Whether anything can be carried out decides nothing on X11 beyond the offered
// types: the drag offers Copy alone either way (DragStarter.h).
//
// Main executor only.
#pragma once

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloPanelUI/ClipDragPlan.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class MainExecutor;
class PanelController;

class ClipDragSession : public std::enable_shared_from_this<ClipDragSession> {
public:
    static constexpr std::size_t loadLimit = 200;
    // Makes one entry's text; none keeps the preview text.
    using Loader = std::function<Task<std::optional<std::string>>(ClipDragPlan::Entry)>;

    ClipDragSession(std::weak_ptr<PanelController> controller, std::vector<ClipDragPlan::Entry> entries, std::vector<ClipID> clipIDs);

    std::shared_ptr<ui::DragContent> content() const { return content_; }
    const std::vector<ClipDragPlan::Entry>& entries() const { return entries_; }
    bool carriesOut() const { return !entries_.empty(); }

    // Starts loading the texts on the main executor.
    void startLoading(MainExecutor& main, Loader loader);
    // The drag ended: loading stops, the controller's drag state is reset.
    void ended();

private:
    static Task<void> loadEntries(std::weak_ptr<ClipDragSession> weak, Loader loader, std::size_t count);

    std::weak_ptr<PanelController> controller_;
    std::vector<ClipDragPlan::Entry> entries_;
    std::shared_ptr<ui::DragContent> content_;
    TaskHandle loading_;
};

} // namespace tavlo
