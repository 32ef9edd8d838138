#include "TavloPanelUI/Lifts/FillInLift.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"
#include "TavloPanelUI/Lifts/FillInContent.h"
#include "TavloPanelUI/Lifts/FillInModel.h"
#include "TavloPanelUI/Lifts/LiftController.h"

namespace tavlo {

ui::View FillInLift::body(ui::Context& context) const
{
    // Made once for the life of this view; a snippet gone by then shows nothing.
    const ui::State<std::optional<std::shared_ptr<FillInModel>>> held = context.state(std::optional<std::shared_ptr<FillInModel>>());
    if (!*held)
        held.set(FillInModel::make(lifts->reads().snippets(), snippet));
    const std::shared_ptr<FillInModel> model = held->value_or(nullptr);
    if (!model)
        return ui::View();
    return FillInContent{lifts, model};
}

} // namespace tavlo
