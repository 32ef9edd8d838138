/*
 * Draws the one-time code as a single line for the palette. The text functions add only joining
 * and formatting to `CodeSlotCard`'s grouping and countdown, so row and card cannot disagree about
 * a code. `body` redraws the line through `ExpiryTimeline` with a fresh `now` for the time left
 * and the spoken label, while click, press and menu are attached outside it and lead to the card's
 * own paste and menu.
 */
#include "TavloPanelUI/Clips/CodeSlotRow.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Text/TextPieces.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloCardSurfaceModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Clips/ExpiryTimeline.h"
#include "TavloPanelUI/Clips/CodeSlotCard.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Strings/PanelFooterStrings.h"
#include "TavloPanelUI/Strings/PanelLabels.h"

namespace tavlo {

std::string CodeSlotRow::groupedCode() const
{
    // Groups are joined by one space whatever spacing the clip had: "12 34 56" reads "123 456",
    // "12345678" reads "123 456 78", and a code of four characters stays undivided.
    return joinedPieces(CodeSlotCard::codeGroups(code.previewText), " ");
}

std::string CodeSlotRow::spelledCode() const
{
    // Splits by UTF-8 sequence and not by byte, so a character outside ASCII stays in one piece.
    return joinedPieces(CodeSlotCard::characters(code.previewText), " ");
}

std::string CodeSlotRow::countdown(Timestamp now) const
{
    // Stays at zero once the expiry has passed, because the card's countdown never goes below 0.
    return durationLabel(CodeSlotCard::countdown(code, now).seconds);
}

std::string CodeSlotRow::accessibilityLabel(const Locale& locale, Timestamp now) const
{
    return CodeSlotCard::accessibilityLabel(code, locale, now);
}

ui::View CodeSlotRow::body(ui::Context& context) const
{
    const Locale locale = context.environment(ui::env::locale);
    const std::weak_ptr<PanelController> weak = controller;
    // The closure outlives this call and needs the row's own functions, so it captures a copy of
    // the row instead of `this`.
    const CodeSlotRow row = *this;
    const std::string appName = code.sourceApp ? code.sourceApp->displayName : std::string();
    const ui::View content = ExpiryTimeline(true, controller->platform().time, [row, locale, appName](Timestamp now) {
        // Only this piece and the spoken label depend on the tick's `now`; the code and the badge
        // come out the same each time.
        const std::string meta = " · " + appName + " · " + PanelUIStrings::areaCodeLeft(row.countdown(now), locale);
        return ui::HStack(ui::HStackLayout{.spacing = 8},
                          {ui::View(TavloTypeBadge{.kind = TavloSymbol::Kind::oneTimeCode, .size = TavloTypeBadge::Size::regular}),
                           ui::Text(PanelUIStrings::areaCode(locale))
                               .modifier(tavloFont(TavloFont::control))
                               .foregroundStyle(TavloColor::textSecondary()),
                           ui::Text(row.groupedCode()).modifier(tavloFont(TavloFont::otpRow)).foregroundStyle(TavloColor::textPrimary()),
                           ui::Text(meta).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1),
                           ui::Spacer(0), ui::View(TavloKeycap{.label = std::string(keycap), .style = TavloKeycap::Style::onSwatch()})})
            .padding(ui::EdgeInsets{.leading = 10, .trailing = 10})
            .frame(ui::FixedFrame{.height = height})
            .modifier(tavloCardSurface(10, false))
            .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
            .accessibilityLabel(row.accessibilityLabel(locale, now));
    });
    // The full rectangle takes the click, including the empty stretch the spacer leaves before the
    // keycap.
    return content.contentShape(ui::Rectangle())
        .onTap([weak](int, ui::EventModifiers) { CodeSlotCard::paste(weak); })
        .accessibilityAddTraits(ui::AccessibilityTraits::button)
        .accessibilityAction("press", [weak] { CodeSlotCard::paste(weak); })
        .contextMenu([menu = CodeSlotMenu{controller, code}, locale] { return menu.items(locale); })
        .testTag("codeSlot");
}

} // namespace tavlo
