// Where clips dropped on the panel join the paste queue: the status cluster's queue pill and the
// palette's queue strip. Such a drop carries the clip identifiers as the private id-lines type
// (ClipDragReference), which never leaves the process, so only drags this process started are
// taken: text, files, or the same type offered by another application are refused. Of the data at
// most the first 64 KiB are read; each line that is an identifier names a clip, other lines are
// skipped, and a drop that names none is refused. The clips are queued in one action.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tavlo {

class PanelController;

struct ClipQueueDropTarget {
    static constexpr std::size_t byteLimit = 64 * 1024;

    std::weak_ptr<PanelController> controller;

    static std::vector<ClipID> loadClipReference(std::string_view idLines);

    ui::View body(ui::Context& context, const ui::View& content) const;
    bool operator==(const ClipQueueDropTarget& other) const
    {
        return !controller.owner_before(other.controller) && !other.controller.owner_before(controller);
    }
};

} // namespace tavlo
