/*
 * Lays out a snippet as badge, texts and optional keycap over a selection fill, then adds its
 * clicks, accessibility and reordering. Focus lives in the controller, not in the row: a click
 * writes the focused id there, and body() observes that id, so the rows update their own
 * highlight. Using a snippet also goes through the controller, from a double click or an
 * accessibility press.
 */
#include "TavloPanelUI/Snippets/SnippetRow.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloTypeBadge.h"
#include "TavloPanelUI/Palette/PaletteRow.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Snippets/SnippetReorderDrop.h"

#include <algorithm>
#include <limits>

namespace tavlo {
namespace {

constexpr double snippetRowSpacing = 10;
constexpr double snippetRowSidePadding = 14;
constexpr double snippetRowCornerRadius = 10;

} // namespace

// Replaces byte by byte, which is sound in UTF-8 because a line feed byte never occurs inside a
// longer character. Runs are not collapsed: "a\n\nb" becomes "a", two spaces, "b".
std::string SnippetRow::preview(const std::string& body)
{
    std::string line = body;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

ui::View SnippetRow::body(ui::Context& context) const
{
    const TavloTextScale scale = context.environment(env::tavloTextScale);
    context.observe(controller->focusedSnippetID);
    const std::optional<Snippet> focusedSnippet = controller->focusedSnippet();
    // Compared by id, so the row still matches when its copy of the snippet differs in other
    // fields. With nothing focused the optional is empty and the row stays plain.
    const bool isFocused = focusedSnippet && focusedSnippet->id == snippet.id;

    std::vector<ui::View> texts{
        ui::Text(snippet.title).modifier(tavloFont(TavloFont::bodyEmphasis)).foregroundStyle(TavloColor::textPrimary()).lineLimit(1)};
    if (!isCompact)
        texts.push_back(
            ui::Text(preview(snippet.body)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1));
    std::vector<ui::View> items{
        TavloTypeBadge{.kind = TavloSymbol::Kind::snippet, .size = TavloTypeBadge::Size::regular, .clipColor = std::nullopt},
        ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 1}, std::move(texts)), ui::Spacer(0)};
    // An empty abbreviation counts as none; otherwise a blank keycap would be drawn.
    if (snippet.abbreviation && !snippet.abbreviation->empty())
        items.push_back(
            TavloKeycap{.label = *snippet.abbreviation, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt});

    // The fill is present even without focus, at opacity 0, so a focus change alters only its
    // opacity and not the row's structure. Its padding insets the highlight from the row's edges.
    const ui::View fill = ui::RoundedRectangle(snippetRowCornerRadius)
                              .fill(TavloColor::accentTintSelection())
                              .opacity(isFocused ? 1 : 0)
                              .padding(ui::EdgeInsets{.top = 1, .leading = 6, .bottom = 1, .trailing = 6});
    // The handlers below own copies, as they can run after this row value has gone.
    const std::shared_ptr<PanelController> owner = controller;
    const Snippet shown = snippet;
    const ui::AccessibilityTraits traits = isFocused
        ? ui::AccessibilityTraits(ui::AccessibilityTraits::button) | ui::AccessibilityTraits::selected
        : ui::AccessibilityTraits(ui::AccessibilityTraits::button);
    // Order matters here: the background follows the unlimited width, so the highlight spans the
    // list and not just the content. The rectangular content shape makes the empty gap left by the
    // spacer clickable too. Accessibility sees one button labelled with the title, and its press
    // uses the snippet directly, without focusing it first.
    return ui::HStack(ui::HStackLayout{.spacing = snippetRowSpacing}, std::move(items))
        .padding(ui::EdgeInsets{.leading = snippetRowSidePadding, .trailing = snippetRowSidePadding})
        .frame(ui::FixedFrame{.height = PaletteRow::height(scale, isCompact)})
        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity()})
        .background(fill)
        .contentShape(ui::Rectangle())
        .onTap([owner, shown](int count, ui::EventModifiers) {
            // Runs for single and double clicks alike, so a snippet is already focused when the
            // second click uses it.
            owner->focusedSnippetID.set(shown.id);
            if (count > 1)
                owner->useSnippet(shown);
        })
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(snippet.title)
        .accessibilityAddTraits(traits)
        .accessibility(ui::AccessibilityAttributes{.press = [owner, shown] { owner->useSnippet(shown); }})
        .modifier(SnippetReorderDrop{controller, snippet.id, false})
        .testTag("palette.snippet." + snippet.id.uuid().uuidString());
}

} // namespace tavlo
