/*
 * Attaches a drag gesture to the content and reduces its stream of change and end events to one
 * `began` and one `ended` per press. Both callbacks share a flag that says whether a press is
 * under way.
 */
#include "TavloPanelUI/PressAndHold.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/DragDrop/DragGesture.h"

#include <memory>

namespace tavlo {

ui::View PressAndHold::body(ui::Context& context, const ui::View& content) const
{
    // Written by the gesture's callbacks after evaluation, so a shared flag rather than state
    // that would evaluate the view again.
    const std::shared_ptr<bool> isPressing = context.state(std::make_shared<bool>(false)).get();
    // A minimum distance of 0 lets the press itself count, before the pointer has moved.
    return content.modifier(ui::DragGesture{.minimumDistance = 0,
                                            .changed =
                                                [isPressing, began = began](const ui::DragValue&) {
                                                    // The first change finds false, stores true and goes
                                                    // on; later ones, from pointer movement, find true
                                                    // and return.
                                                    if (std::exchange(*isPressing, true))
                                                        return;
                                                    if (began)
                                                        began();
                                                },
                                            .ended =
                                                [isPressing, ended = ended](const ui::DragValue&) {
                                                    // An end with no press under way is ignored;
                                                    // otherwise clearing the flag lets the next press
                                                    // begin.
                                                    if (!std::exchange(*isPressing, false))
                                                        return;
                                                    if (ended)
                                                        ended();
                                                }});
}

} // namespace tavlo
