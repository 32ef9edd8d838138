/*
 * Builds the list of a clip's other sources from facts already gathered, keeping the order they
 * come in. `line` makes the text of one source, and `body` sets it beside the application's icon
 * under a header, marking up the whole as a list for screen readers.
 */
#include "TavloPanelUI/Clips/EarlierSourcesList.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Lifts/LiftDateText.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {

std::string EarlierSourcesList::line(const ProvenanceFacts::Source& source, const Locale& locale)
{
    std::string text;
    // The separator goes in only once there is text before it, so a missing part leaves no stray "
    // · ": without an application the line starts with the detail, and without both it is the date
    // alone.
    const auto add = [&text](const std::string& piece) { text += (text.empty() ? "" : " · ") + piece; };
    if (source.app)
        add(source.app->displayName);
    if (source.detail)
        add(*source.detail);
    add(liftDateText(source.at, locale));
    return text;
}

ui::View EarlierSourcesList::body(ui::Context& context) const
{
    if (sources.empty())
        return ui::View();
    // A reference is enough here, as nothing in this view runs after the call returns.
    const Locale& locale = context.environment(ui::env::locale);
    std::vector<ui::View> rows{TavloSectionHeader{PanelUIStrings::toolsInfoEarlierSources(locale)}};
    for (std::size_t index = 0; index < sources.size(); ++index)
        rows.push_back(ui::HStack(ui::HStackLayout{.spacing = 8},
                                  {AppIconView{.app = sources[index].app, .size = 12, .remoteDevice = std::nullopt},
                                   ui::Text(line(sources[index], locale))
                                       .modifier(tavloFont(TavloFont::meta))
                                       .foregroundStyle(TavloColor::textSecondary())
                                       .lineLimit(1)
                                       .truncationMode(ui::TruncationMode::middle)})
                           .accessibilityElement(ui::AccessibilityChildBehavior::combine)
                           .accessibilityAddTraits(ui::AccessibilityTraits::listItem)
                           .id(ui::ViewID(static_cast<std::int64_t>(index)))
                           .testTag("earlierSources.row"));
    // `contain` keeps the rows reachable one by one inside the list, where `ignore` would hide
    // them behind its label.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 6}, std::move(rows))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityAddTraits(ui::AccessibilityTraits::list)
        .accessibilityLabel(PanelUIStrings::toolsInfoEarlierSources(locale))
        .testTag("earlierSources");
}

} // namespace tavlo
