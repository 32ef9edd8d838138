/*
 * Turns a drop of newline-separated clip identifiers into one enqueue action on the controller.
 * The drop handler parses the data, then locks its weak controller, and reports the drop as
 * refused when either yields nothing.
 */
#include "TavloPanelUI/Drag/ClipQueueDropTarget.h"

#include "Platform/UI/DragDrop/DropTarget.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloPanelUI/Drag/ClipDragReference.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

std::vector<ClipID> ClipQueueDropTarget::loadClipReference(std::string_view idLines)
{
    // The cut may fall inside an identifier: at 36 characters and a newline each, 1,771 whole
    // lines take 65,527 bytes, and the 9 bytes left over do not parse, so that clip is skipped.
    std::string_view rest = idLines.substr(0, byteLimit);
    std::vector<ClipID> clips;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // With no further newline the rest becomes empty and the loop ends; a trailing newline
        // does the same, since substr at the very end is valid.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Repeated identifiers are kept, in line order.
        if (const std::optional<UUID> uuid = UUID::parse(line))
            clips.emplace_back(*uuid);
    }
    return clips;
}

ui::View ClipQueueDropTarget::body(ui::Context&, const ui::View& content) const
{
    return ui::dropTarget(content,
                          ui::DropTarget{.types = {std::string(ClipDragReference::idLinesTypeName)},
                                         .ownProcessOnly = true,
                                         .perform = [weak = controller](const std::string&, const std::string& data) {
                                             std::vector<ClipID> clips = loadClipReference(data);
                                             const std::shared_ptr<PanelController> alive = weak.lock();
                                             if (clips.empty() || !alive)
                                                 return false;
                                             alive->runClipAction(ClipAction::simple(ClipAction::Simple::enqueue), std::move(clips));
                                             return true;
                                         }});
}

} // namespace tavlo
