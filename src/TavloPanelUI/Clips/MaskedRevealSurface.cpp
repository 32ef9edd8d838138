/*
 * Adds press-to-reveal and a single spoken description to a masked preview. Press and release only
 * call the controller, which decides what is revealed; `isMasked` comes from the caller.
 */
#include "TavloPanelUI/Clips/MaskedRevealSurface.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/PressAndHold.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {

ui::View MaskedRevealSurface::body(ui::Context& context, const ui::View& content) const
{
    if (!isMasked)
        return content;
    const Locale& locale = context.environment(ui::env::locale);
    const std::string label =
        ClipDescriptor(clip, std::nullopt, *controller->previewCache).accessibilityLabel(locale, controller->platform().time->now());
    // The full rectangle takes the press, gaps in the preview included. The callbacks hold the
    // controller strongly, so a release still reaches it; only the clip's ID is captured.
    return content.contentShape(ui::Rectangle())
        .modifier(PressAndHold{.began = [controller = controller, clip = clip.id] { controller->beginPressReveal(clip, true); },
                               .ended = [controller = controller] { controller->endPressReveal(); }})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label);
}

} // namespace tavlo
