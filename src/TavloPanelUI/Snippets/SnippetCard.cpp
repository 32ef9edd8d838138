#include "TavloPanelUI/Snippets/SnippetCard.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Snippets/SnippetReorderDrop.h"
#include "TavloPreviews/SnippetPreview.h"

#include <limits>

namespace tavlo {

ui::View SnippetCard::body(ui::Context& context) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    context.observe(controller->focusedSnippetID);
    const TavloLayout::Card& preset = card(density);
    const std::optional<Snippet> focused = controller->focusedSnippet();
    const bool isSelected = focused && focused->id == snippet.id;

    std::vector<ui::View> header{
        TavloTypeBadge{.kind = TavloSymbol::Kind::snippet, .size = TavloTypeBadge::Size::regular, .clipColor = std::nullopt}};
    if (snippet.abbreviation && !snippet.abbreviation->empty())
        header.push_back(
            TavloKeycap{.label = *snippet.abbreviation, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt});
    header.push_back(ui::Spacer(0));
    const double unbounded = std::numeric_limits<double>::infinity();
    const std::shared_ptr<PanelController> owner = controller;
    const Snippet shown = snippet;
    return ui::VStack(
               ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
               {ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(header)),
                ui::View(previews::SnippetPreview{snippet, PreviewStyle::card})
                    .frame(ui::FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded, .alignment = ui::Alignment::top}),
                ui::Text(snippet.title).modifier(tavloFont(TavloFont::cardTitle)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1)})
        .padding(preset.textInset)
        .frame(ui::FixedFrame{.width = scaledMetric(scale, preset.size.width),
                              .height = scaledMetric(scale, preset.size.height),
                              .alignment = ui::Alignment::topLeading})
        .modifier(tavloCardSurface(preset.radius, false))
        .modifier(tavloSelectionRing(isSelected ? TavloSelectionState::selected : TavloSelectionState::none, preset.radius))
        .contentShape(ui::RoundedRectangle(preset.radius))
        .onTap([owner, shown](int count, ui::EventModifiers) {
            owner->focusedSnippetID.set(shown.id);
            if (count > 1)
                owner->useSnippet(shown);
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(snippet.title)
        .accessibilityAddTraits(isSelected ? ui::AccessibilityTraits(ui::AccessibilityTraits::button) | ui::AccessibilityTraits::selected
                                           : ui::AccessibilityTraits(ui::AccessibilityTraits::button))
        .accessibility(ui::AccessibilityAttributes{.press = [owner, shown] { owner->useSnippet(shown); }})
        .modifier(SnippetReorderDrop{controller, snippet.id, true})
        .testTag("shelf.snippet." + snippet.id.uuid().uuidString());
}

} // namespace tavlo
