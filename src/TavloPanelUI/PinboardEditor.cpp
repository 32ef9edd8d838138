/*
 * Builds a small labelled card whose heading depends on whether `editing` holds an existing board,
 * in which case the board's name follows on a second row.
 */
#include "TavloPanelUI/PinboardEditor.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPanelUI/OrganizationStrings.h"

namespace tavlo {

ui::View PinboardEditor::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // Null when `editing` holds another alternative, so this one pointer both picks the title and
    // guards the name row. It points into the view's own member and copies nothing.
    const auto* board = std::get_if<Pinboard>(&editing);
    const std::string title = board != nullptr ? OrganizationStrings::editorEditTitle(locale) : OrganizationStrings::editorNewTitle(locale);
    std::vector<ui::View> rows{ui::Text(title).modifier(tavloFont(TavloFont::controlEmphasis)).foregroundStyle(TavloColor::textPrimary()).testTag("pinboardEditor.title")};
    if (board != nullptr)
        rows.push_back(ui::Text(board->name).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1));
    // The heading doubles as the container's spoken label, while the rows inside stay reachable
    // one by one.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, std::move(rows))
        .padding(14)
        .frame(ui::FrameLimits{.minWidth = 240, .alignment = ui::Alignment::leading})
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(title)
        .testTag("pinboardEditor");
}

} // namespace tavlo
