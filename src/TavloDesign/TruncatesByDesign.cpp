/*
 * Swaps the text renderer through the environment, so that a probe sees the text of a subtree
 * except where truncation is accepted. The flag set by `probingTruncation` is what
 * `TruncatesByDesign` checks before it overrides the renderer.
 */
#include "TavloDesign/TruncatesByDesign.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TruncationProbeRenderer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"

namespace tavlo {

ui::View TruncatesByDesign::body(ui::Context& context) const
{
    if (!context.environment(env::isProbingTruncation))
        return content;
    // One shared renderer serves every marked text, so evaluating the body again hands on the same
    // pointer and not a new object.
    static const std::shared_ptr<const ui::TextRenderer> passThrough = std::make_shared<PassThroughTextRenderer>();
    return content.environment(ui::env::textRenderer, passThrough);
}

ui::View truncatesByDesign(const ui::View& view)
{
    return TruncatesByDesign{view};
}

ui::View probingTruncation(const ui::View& view, std::shared_ptr<TruncationProbe> probe)
{
    const std::shared_ptr<const ui::TextRenderer> renderer = std::make_shared<TruncationProbeRenderer>(std::move(probe));
    return view.environment(ui::env::textRenderer, renderer).environment(env::isProbingTruncation, true);
}

} // namespace tavlo
