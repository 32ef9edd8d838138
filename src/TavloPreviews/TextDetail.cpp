/*
 * Turns a text clip's display text into rows for a lazy stack: a Markdown rendition as one row,
 * any other text as one row per segment, then a truncation notice when the facts are incomplete.
 * The column test runs first, on the whole text, because its answer sets the style and, for
 * segments, the wrapping. In the segment branch each piece passes from segments() to
 * highlightedText(), which is skipped when there are no search terms. The helpers are static and
 * keep nothing between calls.
 */
#include "TavloPreviews/TextDetail.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloPreviews/DetailWell.h"
#include "TavloPreviews/MatchRanges.h"
#include "TavloPreviews/ClipContentLinks.h"
#include "TavloPreviews/ParagraphDirection.h"
#include "TavloPreviews/PreviewEnvironment.h"
#include "TavloPreviews/PreviewsStrings.h"

#include "Platform/Text/ByteCountText.h"
#include "Platform/Text/Characters.h"
#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/StyledText.h"
#include "Platform/UI/Text/Text.h"

namespace tavlo {

namespace {

constexpr std::int64_t textDetailColumnLines = 3;
// The stack has no spacing, so that segments read on as one text; the notice therefore brings its
// own gap above it.
constexpr double textDetailNoticeInset = 12;

} // namespace

// Lines collect in a group until the next one would bring the sum of their lengths to maxLength:
// with 240, lines of 100, 100 and 50 characters give a segment of the first two, as 200 + 50
// reaches 240, and the third starts the next. Breaks inside a segment come out as line feeds,
// whatever they were in the text. maxLength must be at least 1, or cutting a long line would make
// no progress.
std::vector<std::string> TextDetail::segments(std::string_view text, std::size_t maxLength)
{
    std::vector<std::string> result;
    std::string group;
    std::size_t groupLength = 0;
    for (std::string_view line : linesOf(text)) {
        std::size_t lineLength = characterCount(line);
        if (!group.empty() && groupLength + lineLength >= maxLength) {
            result.push_back(std::move(group));
            // A moved-from string has unspecified content, and the test for an empty group below
            // decides whether a line starts a segment or joins one.
            group.clear();
            groupLength = 0;
        }
        std::string_view rest = line;
        // The group is empty here, since a line this long has flushed it above, so the pieces
        // follow the earlier text in order. Without spaces, 500 characters give two pieces of 240;
        // the last 20 start a group that later lines can join.
        while (lineLength > maxLength) {
            std::string_view piece = characterPrefix(rest, maxLength);
            if (const std::size_t space = piece.rfind(' '); space != std::string_view::npos)
                piece = piece.substr(0, space + 1);
            result.emplace_back(piece);
            rest.remove_prefix(piece.size());
            lineLength -= characterCount(piece);
        }
        if (group.empty()) {
            group = rest;
            groupLength = lineLength;
        } else {
            group += '\n';
            group += rest;
            groupLength += lineLength;
        }
    }
    if (!group.empty() || result.empty())
        result.push_back(std::move(group));
    return result;
}

ui::AttributedText TextDetail::highlightedText(std::string_view segment, const std::vector<std::string>& terms, ui::Color highlight,
                                               bool strong)
{
    ui::AttributedText text;
    std::size_t at = 0;
    const ui::AttributedText::Attributes marked{.intents = {.strong = strong}, .background = highlight};
    for (const MatchRange& range : MatchRanges::ranges(terms, segment)) {
        // Bytes before `at` are already copied. A range that starts before it or ends past the
        // segment is left unmarked, and its remaining text goes out with the next plain stretch:
        // after 0 to 4, a range 2 to 6 is skipped and copying goes on from 4.
        if (range.begin < at || range.end > segment.size())
            continue;
        text.append(segment.substr(at, range.begin - at));
        text.append(segment.substr(range.begin, range.end - range.begin), marked);
        at = range.end;
    }
    text.append(segment.substr(at));
    return text;
}

bool TextDetail::isLineOriented(const TextFacts& facts)
{
    if (facts.lineCount < textDetailColumnLines)
        return false;
    // Tabs are already two spaces in the display text, so columns show only as runs of spaces:
    // "a", two tabs, "b" is two columns here, not the three that counting tabs would give.
    const std::vector<std::string_view> lines = linesOf(facts.display);
    return TextFacts::isLineOriented(lines);
}

ui::View TextDetail::truncationNotice(ui::Context& context, std::string_view shown, std::int64_t clipBytes)
{
    const Locale locale = context.environment(ui::env::locale);
    return ui::Text(PreviewsStrings::textTruncated(byteCountText(static_cast<std::int64_t>(shown.size()), locale),
                                                   byteCountText(clipBytes, locale), locale))
        .modifier(tavloFont(TavloFont::meta))
        .foregroundStyle(TavloColor::textSecondary().resolve(context))
        .padding(ui::EdgeInsets{.top = textDetailNoticeInset});
}

ui::View TextDetail::body(ui::Context& context) const
{
    const TextFacts& facts = descriptor.facts();
    // Asked of the whole text, not of each segment, so that all rows share one style; a segment of
    // one or two lines could not pass on its own.
    const bool lineOriented = isLineOriented(facts);
    const TavloTextStyle& style = lineOriented ? TavloFont::mono : TavloFont::body;
    const ui::Color primary = TavloColor::textPrimary().resolve(context);
    const ui::FrameLimits readingWidth{.maxWidth = maximumTextWidth, .alignment = ui::Alignment::leading};

    std::vector<ui::View> rows;
    if (const ClipAnalysis* analysis = descriptor.analysis(); analysis != nullptr && analysis->markdown) {
        rows.push_back(ui::Text(*analysis->markdown)
                           .modifier(tavloFont(style))
                           .foregroundStyle(primary)
                           .textSelection(true)
                           .modifier(ClipContentLinks{})
                           .frame(readingWidth)
                           .modifier(ParagraphDirection{ParagraphDirection::layoutDirection(facts.display)}));
    } else {
        // Search terms are marked in this branch only; a Markdown rendition is shown without
        // marks.
        const auto terms = context.environment(previews::env::clipPreviewMatchTerms);
        const TavloEnvironmentTraits traits(context);
        const ui::Color highlight = TavloColor::highlightMatch().resolve(context);
        for (std::string& segment : segments(facts.display, segmentLength)) {
            // Read before the segment is moved into its text view below.
            const auto direction = ParagraphDirection::layoutDirection(segment);
            ui::View text = terms.empty() ? ui::Text(std::move(segment))
                                          : ui::Text(highlightedText(segment, terms, highlight, traits.isIncreasedContrast()));
            rows.push_back(text.modifier(tavloFont(style))
                               .foregroundStyle(primary)
                               .textSelection(true)
                               .fixedSize(lineOriented, true)
                               .frame(readingWidth)
                               .modifier(ParagraphDirection{direction}));
        }
    }
    if (!facts.isComplete)
        rows.push_back(truncationNotice(context, facts.display, descriptor.summary().byteSize));
    // Rows are built as they come near the visible part; a row not built yet is guessed at one
    // line of the style.
    return ui::LazyVStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0, .estimatedRowHeight = style.lineHeight},
                          std::move(rows))
        .modifier(DetailWell{.isPadded = true, .tracksVisibleRows = true});
}

} // namespace tavlo
