/*
 * Chooses between three layouts in body: the plain code card without a JSON analysis, the strip
 * over a shortened code block for an invalid document, and otherwise a header with one line per
 * member. For the last, rows picks the members and jsonMemberRow turns each into a line, taking
 * the value's short form from previewText. JSONOutline uses previewText too, so a change to it
 * shows in both places.
 */
#include "TavloPreviews/JSONCard.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/CardFrame.h"
#include "TavloPreviews/CodeBlock.h"
#include "TavloPreviews/CodeCard.h"
#include "TavloPreviews/InvalidStrip.h"

#include "Platform/Text/Characters.h"
#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

using previews::JSONMember;
using previews::JSONNode;

constexpr double jsonRowSpacing = 4;
constexpr double jsonInvalidSpacing = 4;
constexpr double jsonChevronSize = 8;
// The invalid form gives two of the code lines to the strip.
constexpr int jsonStripLines = 2;

// A leaf gets its chevron as well, at zero opacity, so that keys line up whether or not the value
// has children. Having children means being a container: an empty one still shows the chevron.
ui::View jsonMemberRow(const JSONMember& member, const TavloTextStyle& style, const TavloEnvironmentTraits& traits)
{
    SyntaxRun::Line runs;
    // The key is empty when rows wraps a leaf root, and then the value stands alone without a
    // colon.
    if (!member.key.empty()) {
        runs.push_back({member.key, TavloSyntaxColor::type});
        runs.push_back({": ", TavloSyntaxColor::punctuation});
    }
    runs.push_back(JSONCard::previewText(member.value));
    const bool hasChildren = member.value.children().has_value();
    return ui::HStack({.spacing = jsonRowSpacing},
                      {
                          ui::Symbol("chevron.forward", jsonChevronSize, ui::Font::Weight::semibold)
                              .foregroundStyle(TavloColor::textTertiary().color(traits.theme()))
                              .opacity(hasChildren ? 1 : 0),
                          ui::Text(highlightedLine(runs, traits.appearance(), style, traits.textScale(), std::nullopt))
                              .modifier(tavloFont(style))
                              .lineLimit(1),
                      });
}

} // namespace

std::vector<JSONMember> JSONCard::rows(const JSONNode& root, bool isCompact)
{
    // A leaf has no child list, so the root becomes the single row. An empty object or array has
    // an empty list instead, which leaves the card with its header only.
    std::vector<JSONMember> members = root.children().value_or(std::vector<JSONMember>{JSONMember{"", root}});
    const std::size_t limit = isCompact ? compactRowLimit : rowLimit;
    // The size check keeps the erase start within the vector: 10 members on a regular card lose
    // the last 3, while 2 members are left alone. resize would not compile here, because JSONNode
    // has no default constructor.
    if (members.size() > limit)
        members.erase(members.begin() + static_cast<std::ptrdiff_t>(limit), members.end());
    return members;
}

SyntaxRun JSONCard::previewText(const JSONNode& node)
{
    switch (node.kind()) {
    case JSONNode::Kind::object:
        return {"{" + std::to_string(node.members().size()) + "}", TavloSyntaxColor::punctuation};
    case JSONNode::Kind::array:
        return {"[" + std::to_string(node.elements().size()) + "]", TavloSyntaxColor::punctuation};
    case JSONNode::Kind::string: {
        const std::string_view shown = characterPrefix(node.text(), stringPreviewLength);
        // The prefix is shorter in bytes than the text exactly when something was cut. A 20-letter
        // string shows 16 letters and the ellipsis; a 16-letter one is shown whole, without it.
        const bool cut = shown.size() < node.text().size();
        return {"\"" + std::string(shown) + (cut ? "\u2026" : "") + "\"", TavloSyntaxColor::string};
    }
    case JSONNode::Kind::number:
        return {node.text(), TavloSyntaxColor::number};
    case JSONNode::Kind::bool_:
        return {node.boolValue() ? "true" : "false", TavloSyntaxColor::number};
    case JSONNode::Kind::null:
        break;
    }
    return {"null", TavloSyntaxColor::number};
}

ui::View JSONCard::body(ui::Context& context) const
{
    const ClipAnalysis* analysis = descriptor.analysis();
    if (analysis == nullptr || !analysis->json)
        return CodeCard{descriptor, metrics};
    const TavloEnvironmentTraits traits(context);
    if (!analysis->json->isValid()) {
        // Clamped before the cast, since a negative count would turn into a huge unsigned one. A
        // preset of 8 code lines leaves 6, and a preset of 1 leaves 0.
        const auto lines = static_cast<std::size_t>(std::max(metrics.preset().codeLines - jsonStripLines, 0));
        return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = jsonInvalidSpacing},
                          {InvalidStrip{analysis->json->line()}, codeBlock(descriptor, metrics, lines, traits)})
            .modifier(cardFrame(metrics, ui::Alignment::topLeading));
    }
    const TavloTextStyle& style = metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard;
    std::vector<ui::View> lines{
        ui::Text(descriptor.jsonHeader(context.environment(ui::env::locale)).value_or(""))
            .modifier(tavloFont(TavloFont::meta))
            .foregroundStyle(TavloColor::textSecondary().resolve(context)),
    };
    // The root is read only here, after the isValid check above has passed.
    for (const JSONMember& member : rows(analysis->json->root(), metrics.isCompact))
        lines.push_back(jsonMemberRow(member, style, traits));
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(lines))
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .modifier(cardFrame(metrics, ui::Alignment::topLeading));
}

} // namespace tavlo
