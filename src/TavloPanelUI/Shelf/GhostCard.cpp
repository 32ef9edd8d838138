/*
 * Shows a skipped copy as a card with one button that asks for it to be kept after all. `body`
 * stacks a symbol, the texts built by `title` and `detail`, and the button. A press goes to
 * `keep`, which locks the weak controller and spawns `keepCopy` on the main executor, and that
 * coroutine awaits the panel model. The two text functions are static and take the copy and the
 * locale as arguments, so they work without a card.
 */
#include "TavloPanelUI/Shelf/GhostCard.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/Locale.h"
#include "Platform/Text/LocaleCaseMapper.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

std::string GhostCard::title(const SkippedCopy& ghost, const Locale& locale)
{
    // The kind lands in the middle of the sentence, so it is lowercased, with the mapper for the
    // same locale as the rest of the text.
    const std::string kind = LocaleCaseMapper(locale.identifier()).lowercased(kindName(ghost.kind, locale));
    const std::string app = ghost.app ? ghost.app->displayName : PanelUIStrings::areaGhostUnknownApp(locale);
    return PanelUIStrings::areaGhost(byteCountText(ghost.byteSize, locale), kind, app, locale);
}

std::string GhostCard::detail(const SkippedCopy& ghost, const Locale& locale)
{
    return PanelUIStrings::areaGhostLimit(byteCountText(ghost.limit, locale), locale);
}

// Started on the main executor and left to finish; the result is not read: the card goes once the
// panel model has no ghost, and a ghost that expired meanwhile keeps nothing.
Task<void> GhostCard::keepCopy(std::shared_ptr<PanelModel> panel)
{
    // `panel` is a by-value shared pointer, so the coroutine frame owns the model until the await
    // finishes, even if the controller goes away meanwhile.
    co_await panel->keepSkippedCopy();
}

void GhostCard::keep(const std::weak_ptr<PanelController>& controller)
{
    // A press after the controller is gone does nothing. The task receives only the panel model,
    // so a running keep does not hold the controller.
    if (const std::shared_ptr<PanelController> alive = controller.lock())
        spawnDetached(alive->platform().main, keepCopy(alive->app->panel));
}

ui::View GhostCard::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    // Only the width and height follow the text scale below; the inset and the corner radius are
    // used as the preset gives them.
    const TavloLayout::Card& preset = card(density);
    // The button's action holds the controller weakly, so a stored action does not by itself
    // extend the controller's life.
    const std::weak_ptr<PanelController> weak = controller;
    return ui::VStack(ui::VStackLayout{.spacing = 8},
                      {ui::Symbol(std::string(TavloSymbol::skipped), 16).foregroundStyle(TavloColor::glyphSecondary()),
                       ui::Text(title(ghost, locale))
                           .modifier(tavloFont(TavloFont::cardTitle))
                           .foregroundStyle(TavloColor::textPrimary())
                           .multilineTextAlignment(ui::TextAlignment::center)
                           .lineLimit(3),
                       ui::Text(detail(ghost, locale)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()),
                       ui::Button([weak] { keep(weak); }, ui::Text(PanelUIStrings::areaGhostKeep(locale)))
                           .buttonStyle(ui::borderedButtonStyle())
                           .controlSize(ui::ControlSize::small)})
        .padding(preset.textInset)
        .frame(ui::FixedFrame{.width = scaledMetric(scale, preset.size.width), .height = scaledMetric(scale, preset.size.height)})
        .modifier(tavloDashedBorder(preset.radius))
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("shelf.ghost");
}

} // namespace tavlo
