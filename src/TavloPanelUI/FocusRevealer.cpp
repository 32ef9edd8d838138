/*
 * Turns changes of focus and of the snippet list into scroll requests, through change handlers
 * hung on a transparent rectangle. The body observes the panel model and the controller, so a
 * change there builds it again with new values for the handlers to compare. Clips are reported by
 * ID, snippets by an item ID string.
 */
#include "TavloPanelUI/FocusRevealer.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Controller/PanelController.h"

#include <algorithm>

namespace tavlo {
namespace {

std::string snippetItemID(const SnippetID& snippet)
{
    return "snippet-" + snippet.uuid().uuidString();
}

} // namespace

ui::View FocusRevealer::body(ui::Context& context) const
{
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.focused);
    context.observe(panel.snippetResults);
    context.observe(controller->focusedSnippetID);
    // Keeps just the IDs, so an edit to a snippet's other fields does not count as a change, while
    // a reorder from [a, b] to [b, a] does.
    std::vector<SnippetID> snippetIDs = panel.snippetResults.read([](const std::vector<Snippet>& snippets) {
        std::vector<SnippetID> ids;
        for (const Snippet& snippet : snippets)
            ids.push_back(snippet.id);
        return ids;
    });
    // Reads the focus at the moment of the call, so the list handler below acts on the present
    // focus and not on the one this body was built with.
    const auto focusedSnippet = [controller = controller] { return controller->focusedSnippetID.get(); };
    return ui::Rectangle()
        .fill(ui::Color{0, 0, 0, 0})
        .allowsHitTesting(false)
        .accessibilityHidden()
        .onChange(panel.focused.get(),
                  [controller = controller, reveal = reveal](const std::optional<ClipID>&, const std::optional<ClipID>& now) {
                      if (!now || !reveal)
                          return;
                      if (controller->visibleClipIDs.read(
                              [&](const std::vector<ClipID>& visible) { return std::ranges::find(visible, *now) != visible.end(); }))
                          return;
                      reveal(*now);
                  })
        .onChange(focusedSnippet(),
                  [revealSnippet = revealSnippet](const std::optional<SnippetID>&, const std::optional<SnippetID>& now) {
                      if (now && revealSnippet)
                          revealSnippet(snippetItemID(*now));
                  })
        .onChange(std::move(snippetIDs),
                  [focusedSnippet, revealSnippet = revealSnippet](const std::vector<SnippetID>&, const std::vector<SnippetID>&) {
                      // The focus may be the same as before while its item has moved in the new
                      // list, which the focus handler above cannot notice.
                      if (const std::optional<SnippetID> focused = focusedSnippet(); focused && revealSnippet)
                          revealSnippet(snippetItemID(*focused));
                  });
}

} // namespace tavlo
