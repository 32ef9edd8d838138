#include "TavloPanelUI/TypedQueryTitle.h"

#include "Platform/UI/Context.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

ui::View TypedQueryTitle::body(ui::Context& context) const
{
    // The free text is what the query's words leave once its chips (filters, sorts) are taken out.
    PanelModel& panel = *controller->app->panel;
    context.observe(panel.queryText);
    context.observe(panel.tokens);
    HighlightedTitle marked = title;
    marked.query = controller->queryChips().typedText;
    return marked;
}

} // namespace tavlo
