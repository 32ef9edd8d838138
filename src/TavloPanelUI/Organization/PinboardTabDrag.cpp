/*
 * Gives a tab with a pinboard a drag source and hands back other content as it came.
 */
#include "TavloPanelUI/Organization/PinboardTabDrag.h"

#include "Platform/UI/DragDrop/DragContent.h"
#include "Platform/UI/DragDrop/DragSource.h"
#include "TavloPanelUI/Organization/PinboardDragReference.h"

namespace tavlo {

ui::View PinboardTabDrag::body(ui::Context&, const ui::View& content) const
{
    if (!board)
        return content;
    // Only the id is captured, by value, so the closure needs neither this view value nor its
    // board when the source calls it later.
    const PinboardID id = board->id;
    return content.modifier(ui::DragSource{.minimumDistance = 4, .content = [id] {
                                               auto dragged = std::make_shared<ui::DragContent>();
                                               const PinboardDragReference reference{id};
                                               dragged->setPrivate(std::string(PinboardDragReference::typeName), reference.encoded());
                                               return dragged;
                                           }});
}

} // namespace tavlo
