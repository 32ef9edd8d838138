/*
 * Connects the platform text field to the controller's typed text, focus flag and select-all
 * counter. Reads and writes go through weak references in the bindings, so the field stores no
 * text of its own here. An edit passes through `edited`, which updates the query before it resets
 * the state that depended on the old text. Key presses are offered to the suggestion strip before
 * the field uses them.
 */
#include "TavloPanelUI/Query/QueryTextField.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/TextField.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeyReading.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Query/SuggestionStrip.h"

namespace tavlo {
namespace {

// The query is updated first, so the announcement is requested for the new text. The highlight
// returns to 0 because an index into the old suggestions may mean a different one now.
void edited(PanelController& controller, const std::string& text)
{
    controller.updateQuery(text);
    controller.queryFullySelected.set(false);
    controller.queryHasSelection.set(false);
    controller.suggestionHighlight.set(0);
    controller.announceResults();
}

} // namespace

ui::View QueryTextField::body(ui::Context& context) const
{
    PanelController& panel = *controller;
    context.observe(panel.queryFocused);
    context.observe(panel.selectQueryRequest);
    const std::string typed = context.observed(panel.typedQuery);
    const std::weak_ptr<PanelController> weak = controller;
    ui::TextFieldConfiguration field{
        // Read live: the field asks again right after an edit, before this view is evaluated anew.
        .text = {[weak, typed] {
                     // The text captured at evaluation is only the fallback for a controller that
                     // is already gone.
                     const std::shared_ptr<PanelController> alive = weak.lock();
                     return alive ? alive->typedQuery.get() : typed;
                 },
                 [weak](std::string text) {
                     if (const std::shared_ptr<PanelController> alive = weak.lock())
                         edited(*alive, text);
                 }},
        .placeholder = placeholder,
        .placeholderStyle = ui::ShapeStyle(TavloColor::textTertiary()),
        .selectAllRequest = static_cast<int>(panel.selectQueryRequest.get()),
        .accessibilityLabel = PanelUIStrings::queryLabel(context.environment(ui::env::locale)),
    };
    return ui::TextField(std::move(field))
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary())
        .focused(ui::Binding<bool>{[weak] {
                                       const std::shared_ptr<PanelController> alive = weak.lock();
                                       return alive && alive->queryFocused.get();
                                   },
                                   [weak](bool focused) {
                                       if (const std::shared_ptr<PanelController> alive = weak.lock())
                                           alive->queryFocused.set(focused);
                                   }})
        .onKeyPress([weak](const ui::KeyPress& press) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            // True marks the press as used, so the field does not act on it; with false, or
            // without a controller, it goes on to normal editing.
            return alive && suggestionStripKey(*alive, readPanelKey(*alive, press));
        })
        .onChange(panel.selectQueryRequest.get(), [weak](const std::int64_t&, const std::int64_t&) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            if (!alive)
                return;
            // Selecting all of an empty field selects nothing, so both flags then become false,
            // even if an earlier request had set them.
            const bool selectedSome = !alive->typedQuery.get().empty();
            alive->queryFullySelected.set(selectedSome);
            alive->queryHasSelection.set(selectedSome);
        });
}

} // namespace tavlo
