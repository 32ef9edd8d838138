/*
 * Splits the clip's first line at its slashes and lays the components out as a trail that wraps,
 * with a chevron before each one but the first. Long paths are shortened in pathComponents, before
 * any view is built, so body treats the ellipsis like any other component.
 */
#include "TavloPreviews/PathCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/FlowLayout.h"

#include "Platform/UI/Layout/CustomLayout.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

std::vector<std::string> PathCard::pathComponents(std::string_view text)
{
    std::vector<std::string> pieces;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t slash = rest.find('/');
        // A slash at the very start would give an empty piece, so leading and doubled slashes
        // leave none: "/usr//bin" gives "usr" and "bin".
        if (slash != 0)
            pieces.emplace_back(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // A text of slashes alone, such as "/", has no pieces and is shown as it stands.
    if (pieces.empty() && !text.starts_with("~"))
        return {std::string(text)};
    // Five pieces are kept whole; from six on the middle goes: "/a/b/c/d/e/f" gives a, b, the
    // ellipsis, e, f.
    if (pieces.size() > 5)
        return {pieces[0], pieces[1], "\u2026", pieces[pieces.size() - 2], pieces.back()};
    return pieces;
}

ui::View PathCard::body(ui::Context&) const
{
    const std::vector<std::string> components = pathComponents(descriptor.facts().firstLine());
    std::vector<ui::View> segments;
    for (std::size_t index = 0; index < components.size(); ++index) {
        const bool last = index + 1 == components.size();
        std::vector<ui::View> parts;
        // The chevron shares a row with the component it leads to, so wrapping cannot part them.
        if (index > 0)
            parts.push_back(ui::Symbol("chevron.forward", 8, ui::Font::Weight::semibold).foregroundStyle(TavloColor::textTertiary()));
        parts.push_back(ui::View(ui::Text(components[index]))
                            .modifier(tavloFont(last ? TavloFont::cardTitle : TavloFont::meta))
                            .foregroundStyle(last ? TavloColor::textPrimary() : TavloColor::textSecondary())
                            .lineLimit(1)
                            .truncationMode(ui::TruncationMode::middle));
        // Identified by position, because names can repeat within one path.
        segments.push_back(ui::HStack(ui::HStackLayout{.spacing = 4}, std::move(parts)).id(ui::ViewID(static_cast<std::int64_t>(index))));
    }
    // A path reads from its root left to right, even inside a right-to-left panel.
    return ui::LayoutView(FlowLayout(4, 2, metrics.isCompact ? 2 : 3), std::move(segments))
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .padding(ui::EdgeInsets{.top = metrics.isCompact ? 4.0 : 12.0})
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
