/*
 * Builds the tab as a button whose label is a horizontal row of parts: mark or symbol first, then
 * the title, then the count and the key hint when there are any. The hover flag lives in the
 * context's state; the body reads it to choose colours and the button's hover callback writes it.
 * Spring loading, refusing and editing have no effect on the label: they reach ScopeTabButtonStyle
 * with the rest of the appearance.
 */
#include "TavloPanelUI/ScopeTab.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/PinboardMark.h"
#include "TavloPanelUI/ScopeTabButtonStyle.h"

namespace tavlo {
namespace {

constexpr double labelSpacing = 6;
constexpr double labelInset = 10;
// Negative padding pulls the count back toward the title: the gap is 6 - 2 = 4 points instead of
// the row's usual 6.
constexpr double countLeadingInset = -2;
constexpr double pinboardMarkSize = 8;

std::string_view builtInSymbol(ScopeItem::Kind kind)
{
    switch (kind) {
    case ScopeItem::Kind::history:
        return TavloSymbol::history;
    case ScopeItem::Kind::pinned:
        return TavloSymbol::pin;
    // Any kind other than history and pinned lands here, so a newly added kind shows the snippets
    // symbol until it gets its own case.
    default:
        return TavloSymbol::snippets;
    }
}

} // namespace

ui::View ScopeTab::body(ui::Context& context) const
{
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<bool> isHovered = context.state(false);
    // Hover lights the colours just as being active does, but the title's font follows isActive
    // alone, so pointing at a tab does not change its text width.
    const bool lit = appearance.isActive || isHovered.get();

    std::vector<ui::View> parts;
    // A board wins over the kind, which is not looked at when a board is set.
    if (item.board) {
        parts.push_back(ui::View(PinboardMark::of(*item.board, pinboardMarkSize)));
    } else {
        parts.push_back(ui::Symbol(std::string(builtInSymbol(item.kind)), 12, ui::Font::Weight::medium)
                            .foregroundStyle(lit ? TavloColor::glyphPrimary() : TavloColor::glyphSecondary())
                            .accessibilityHidden());
    }
    // A drop target brightens the title but not the symbol, which follows lit alone.
    parts.push_back(ui::Text(title)
                        .modifier(tavloFont(appearance.isActive ? TavloFont::controlEmphasis : TavloFont::control))
                        .foregroundStyle(lit || appearance.isDropTarget ? TavloColor::textPrimary() : TavloColor::textSecondary())
                        .lineLimit(1)
                        .truncationMode(ui::TruncationMode::middle)
                        .frame(ui::FrameLimits{.maxWidth = titleMaximumWidth})
                        .testTag("scope.tab.title"));
    // Tests for presence, not for a positive number: a count of 0 is still drawn.
    if (appearance.count) {
        parts.push_back(ui::Text(localizedInteger(*appearance.count, locale))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .lineLimit(1)
                            .fixedSize()
                            .padding(ui::EdgeInsets{.leading = countLeadingInset})
                            .accessibilityHidden()
                            .testTag("scope.tab.count"));
    }
    if (appearance.keyHint) {
        parts.push_back(ui::View(TavloKeycap{.label = *appearance.keyHint, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt})
                            .fixedSize()
                            .accessibilityHidden()
                            .testTag("scope.tab.keycap"));
    }

    const double tabHeight = height(layout);
    // Fixed horizontally, the row keeps its ideal width, with the title still capped; the height
    // comes from the layout instead.
    const ui::View label = ui::HStack(ui::HStackLayout{.spacing = labelSpacing}, std::move(parts))
                               .padding(ui::EdgeInsets{.leading = labelInset, .trailing = labelInset})
                               .fixedSize(true, false)
                               .frame(ui::FixedFrame{.height = tabHeight});
    const double scale = appearance.isDropTarget && !reduceMotion ? dropTargetScale : 1;
    // The animation is tied to isDropTarget, so it runs when that flag flips and not when hovering
    // changes. The style receives the hover value read in this evaluation, not the live state.
    return ui::Button(action, label)
        .buttonStyle(std::make_shared<const ScopeTabButtonStyle>(appearance, isHovered.get(), tabHeight, reduceMotion))
        .onHover([isHovered](bool hovering) { isHovered.set(hovering); })
        .scaleEffect(scale)
        .animation(TavloMotion::snappy().animation(reduceMotion), appearance.isDropTarget);
}

} // namespace tavlo
