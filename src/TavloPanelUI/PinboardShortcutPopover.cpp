/*
 * Builds a read-only card about a pinboard's shortcut: a heading, the key combination when one is
 * set, and a note. The rows are collected in a vector first because their number varies, then
 * stacked and framed as one accessible container.
 */
#include "TavloPanelUI/PinboardShortcutPopover.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/OrganizationStrings.h"
#include "TavloPanelUI/PanelController.h"

namespace tavlo {

ui::View PinboardShortcutPopover::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Kept in a variable because the same words serve as the visible heading and as the
    // container's accessibility label.
    const std::string title = OrganizationStrings::editorShortcut(locale);
    std::vector<ui::View> rows{ui::Text(title).modifier(tavloFont(TavloFont::controlEmphasis)).foregroundStyle(TavloColor::textPrimary()).testTag("shortcutPopover.title")};
    // Without a combination the row is left out rather than shown blank, giving two rows instead
    // of three. The controller and its app are dereferenced only here, so both must be set
    // whenever a combination is.
    if (combo)
        rows.push_back(ui::Text(controller->app->keyName(*combo)).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textPrimary()));
    rows.push_back(ui::Text(OrganizationStrings::editorShortcutNote(locale)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, std::move(rows))
        .padding(14)
        .frame(ui::FrameLimits{.minWidth = 240, .alignment = ui::Alignment::leading})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(title)
        .testTag("shortcutPopover");
}

} // namespace tavlo
