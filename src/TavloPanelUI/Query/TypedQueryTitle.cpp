#include "TavloPanelUI/Query/TypedQueryTitle.h"

#include "Platform/UI/Context.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {

ui::View TypedQueryTitle::body(ui::Context& context) const
{
    // The free text is what the query's words leave once its chips (filters, sorts) are taken out.
    HighlightedTitle marked = title;
    marked.query = context.observed(controller->typedQuery);
    return marked;
}

} // namespace tavlo
