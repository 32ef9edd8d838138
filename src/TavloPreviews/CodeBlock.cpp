/*
 * Turns syntax runs into one attributed text and lays it out as a block that never wraps.
 * codeBlock() gets its lines from codeBlockLines(), colours them through highlightedCode() and
 * then adds font, width, fade and direction; highlightedLine() serves callers that lay out each
 * line themselves. Both text builders make a new CodeHighlighter per call, so cached colours never
 * carry over from one appearance to another.
 */
#include "TavloPreviews/CodeBlock.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSyntaxColor.h"
#include "TavloDesign/TavloTheme.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/CodeLines.h"
#include "TavloPreviews/FadingEdge.h"
#include "TavloPreviews/TextCard.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/StyledText.h"

#include <array>

namespace tavlo {

namespace {

// Each role's colour, resolved once per build.
class CodeRoleColours {
public:
    explicit CodeRoleColours(TavloAppearance appearance) : theme_(appearance, false) { }

    ui::Color operator()(TavloSyntaxColor role)
    {
        // The role's enum value is the index, so each value must be below the number of raw texts;
        // a higher one would reach past the array.
        auto& slot = colours_[static_cast<std::size_t>(role)];
        if (!slot)
            slot = token(role).color(theme_);
        return *slot;
    }

    // Not cached, because a build asks for it at most once, for the prompt.
    ui::Color tertiary() const { return TavloColor::textTertiary().color(theme_); }

private:
    TavloTheme theme_;
    std::array<std::optional<ui::Color>, RawValues<TavloSyntaxColor>::texts.size()> colours_;
};

struct CodeHighlighter {
    CodeRoleColours colours;
    ui::Font keywordFont;

    void appendLine(ui::AttributedText& text, const SyntaxRun::Line& line)
    {
        for (const SyntaxRun& run : line) {
            // Runs other than keywords carry no font of their own and take the one the view sets.
            // The style passed to the builder must therefore be the view's style, or keywords
            // would differ in more than weight.
            ui::AttributedText::Attributes attributes{.foreground = colours(run.role)};
            if (run.role == TavloSyntaxColor::keyword)
                attributes.font = keywordFont;
            text.append(run.text, attributes);
        }
    }

    void appendPrompt(ui::AttributedText& text, std::optional<std::string_view> prompt)
    {
        if (prompt)
            text.append(*prompt, ui::AttributedText::Attributes{.foreground = colours.tertiary()});
    }
};

CodeHighlighter makeHighlighter(TavloAppearance appearance, const TavloTextStyle& style, TavloTextScale scale)
{
    ui::Font keyword = style.font(scale);
    keyword.weight = ui::Font::Weight::semibold;
    return CodeHighlighter{CodeRoleColours(appearance), keyword};
}

} // namespace

ui::AttributedText highlightedCode(const std::vector<SyntaxRun::Line>& lines, TavloAppearance appearance, const TavloTextStyle& style,
                                   TavloTextScale scale, std::optional<std::string_view> prompt)
{
    ui::AttributedText text;
    CodeHighlighter builder = makeHighlighter(appearance, style, scale);
    // The line feed goes before every line but the first, so three lines get two feeds and the
    // text does not end in an extra row; an empty line in the middle still keeps its row.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text.append("\n");
        else
            builder.appendPrompt(text, prompt);
        builder.appendLine(text, lines[index]);
    }
    return text;
}

ui::AttributedText highlightedLine(const SyntaxRun::Line& line, TavloAppearance appearance, const TavloTextStyle& style,
                                   TavloTextScale scale, std::optional<std::string_view> prompt)
{
    ui::AttributedText text;
    CodeHighlighter builder = makeHighlighter(appearance, style, scale);
    builder.appendPrompt(text, prompt);
    builder.appendLine(text, line);
    return text;
}

std::vector<SyntaxRun::Line> codeBlockLines(const ClipDescriptor& descriptor, std::size_t lineLimit)
{
    // A missing analysis and an analysis without code both fall through to the plain text below.
    if (const ClipAnalysis* analysis = descriptor.analysis(); analysis != nullptr && analysis->code) {
        const auto& code = *analysis->code;
        // The smaller of the two counts keeps the end within the code: a limit of 9 on 4 lines
        // copies 4, a limit of 5 on 12 lines copies the first 5.
        return {code.begin(), code.begin() + static_cast<std::ptrdiff_t>(std::min(lineLimit, code.size()))};
    }
    // codeLines() would return nothing for 0 as well; leaving here saves preparing the text first.
    if (lineLimit == 0)
        return {};
    return codeLines(ClipAnalysis::lines(descriptor.facts().display, static_cast<std::size_t>(ClipDescriptor::factsLimit)), lineLimit);
}

ui::View codeBlock(const ClipDescriptor& descriptor, const CardMetrics& metrics, std::size_t lineLimit,
                   const TavloEnvironmentTraits& traits)
{
    const TavloTextStyle& style = metrics.isCompact ? TavloFont::monoSmall : TavloFont::monoCard;
    const std::optional<std::string_view> prompt =
        descriptor.symbol() == TavloSymbol::Kind::shellCommand ? std::optional(shellPrompt) : std::nullopt;
    // The order of the modifiers matters. fixedSize lets the text grow to its full width, the
    // frame then sets the card's inner width with the text held at its start, and the fade works
    // on that frame, so a long line fades at the card's edge and not at its own far end.
    return ui::Text(highlightedCode(codeBlockLines(descriptor, lineLimit), traits.appearance(), style, traits.textScale(), prompt))
        .modifier(tavloFont(style))
        .foregroundStyle(TavloColor::textPrimary().color(traits.theme()))
        .fixedSize(true, false)
        .frame(ui::FixedFrame{.width = TextCard::innerWidth(metrics), .alignment = ui::Alignment::topLeading})
        .modifier(FadingEdge{ui::Edge::trailing, codeFade, true})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight);
}

} // namespace tavlo
