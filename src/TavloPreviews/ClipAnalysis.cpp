/*
 * Turns a clip's preview text into what its card or detail shows: rendered Markdown, highlighted
 * code, a JSON tree, token claims or a table. The symbol kind chosen for the clip decides which of
 * these is filled in, and the rest stay at their defaults. Sensitive clips and kinds without an
 * analysis leave early with an empty result. Work on plain text is bounded by a prefix of
 * characters, and whether that prefix is the whole clip decides if JSON is parsed at all.
 */
#include "TavloPreviews/ClipAnalysis.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Characters.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipSymbol.h"
#include "TavloPreviews/JSONParser.h"
#include "TavloPreviews/MarkdownLineRenderer.h"
#include "TavloPreviews/PreviewCompleteness.h"

#include <algorithm>

namespace tavlo {

namespace {

using previews::JSONParser;
using SymbolKind = TavloSymbol::Kind;

// Every kind that analyze() handles must be listed here, since others return before its switch.
// Kinds listed here without a case of their own there are highlighted as code.
bool isAnalysed(SymbolKind kind)
{
    switch (kind) {
    case SymbolKind::markdown:
    case SymbolKind::code:
    case SymbolKind::shellCommand:
    case SymbolKind::jwt:
    case SymbolKind::json:
    case SymbolKind::yaml:
    case SymbolKind::xml:
    case SymbolKind::csv:
    case SymbolKind::tsv:
        return true;
    default:
        return false;
    }
}

std::vector<SyntaxRun::Line> highlighted(std::string_view text, SyntaxLanguage language)
{
    return SyntaxRun::tokenize(codePoints(text), language, SyntaxRun::keywords(language));
}

// The first analysed characters are the whole preview text, and the preview text is the clip's
// whole text.
bool isComplete(const ClipSummary& summary, std::string_view prefix)
{
    // The prefix is cut from the start of this same text, so equal sizes mean that nothing was cut
    // off.
    return prefix.size() == summary.previewText.size() && previewIsWholeText(summary);
}

void analyzeJSON(ClipAnalysis& analysis, const ClipSummary& summary, bool complete)
{
    // A cut-off document isn't parsed, and json then stays unset. A whole but invalid one keeps
    // its failed parse in json and is shown as plain lines by the fallback below.
    if (complete) {
        analysis.json = JSONParser::parse(summary.previewText);
        if (analysis.json->isValid()) {
            analysis.code = highlighted(analysis.json->root().prettyPrinted(0), SyntaxLanguage::json);
            return;
        }
    }
    analysis.code = highlighted(ClipAnalysis::lines(summary.previewText, ClipAnalysis::analysedPrefix), SyntaxLanguage::json);
}

void analyzeToken(ClipAnalysis& analysis, const ClipSummary& summary)
{
    std::optional<JWTClaims> claims = JWTClaims::decode(summary.previewText);
    if (!claims)
        return;
    analysis.jwtHeader = highlighted(claims->header.prettyPrinted(0), SyntaxLanguage::json);
    analysis.jwtPayload = highlighted(claims->payload.prettyPrinted(0), SyntaxLanguage::json);
    // Moved last, because the two calls above still read the header and the payload from it.
    analysis.jwt = std::move(claims);
}

// The lines of a text split at every newline character (CR LF is one), empty lines kept.
std::vector<std::string_view> displayLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0;
    if (isEveryByteACharacter(text)) {
        for (std::size_t offset = 0; offset < text.size(); ++offset) {
            if (isNewline(static_cast<unsigned char>(text[offset]))) {
                lines.push_back(text.substr(lineStart, offset - lineStart));
                lineStart = offset + 1;
            }
        }
    } else {
        // The last entry is the end of the text, which is why the loop stops one short. For
        // "a\r\nb" the starts are 0, 1, 3, 4 and the lines are "a" and "b".
        const std::vector<std::uint32_t> starts = characterStarts(text);
        for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
            if (isNewline(firstCodePoint(text.substr(starts[index], starts[index + 1] - starts[index])))) {
                lines.push_back(text.substr(lineStart, starts[index] - lineStart));
                lineStart = starts[index + 1];
            }
        }
    }
    lines.push_back(text.substr(lineStart));
    return lines;
}

// An empty line is blank. Bytes that can't be decoded count as content, so their line is kept.
bool isBlank(std::string_view line)
{
    std::size_t offset = 0;
    while (offset < line.size()) {
        const std::optional<char32_t> scalar = decodeCodePoint(line, offset);
        if (!scalar || !isWhiteSpace(*scalar))
            return false;
    }
    return true;
}

// Each tab becomes two spaces wherever it stands, so the indent can later be measured in spaces
// alone. Going byte by byte is fine in UTF-8, where a tab byte is never part of a longer
// character.
std::string withTabsWidened(std::string_view line)
{
    std::string widened;
    widened.reserve(line.size());
    for (const char byte : line) {
        if (byte == '\t')
            widened += "  ";
        else
            widened += byte;
    }
    return widened;
}

} // namespace

ClipAnalysis ClipAnalysis::analyze(const ClipSummary& summary)
{
    ClipAnalysis analysis;
    // This check comes first so that nothing drawn from a sensitive clip's text ends up in the
    // analysis.
    if (summary.sensitivity != Sensitivity::none)
        return analysis;
    const SymbolKind kind = ClipSymbol::kind(summary);
    if (!isAnalysed(kind))
        return analysis;
    const std::string_view prefix = characterPrefix(summary.previewText, analysedPrefix);
    const bool complete = isComplete(summary, prefix);
    switch (kind) {
    case SymbolKind::markdown:
        analysis.markdown = renderMarkdown(prefix);
        break;
    case SymbolKind::jwt:
        analyzeToken(analysis, summary);
        break;
    case SymbolKind::json:
        analyzeJSON(analysis, summary, complete);
        break;
    case SymbolKind::csv:
    case SymbolKind::tsv:
        analysis.csv = CSVTable::parse(prefix, complete);
        break;
    default:
        // The whole preview text is passed, not the prefix, because lines() makes its own cut
        // after repairing the text.
        analysis.code = highlighted(lines(summary.previewText, analysedPrefix), SyntaxRun::language(summary));
        break;
    }
    return analysis;
}

std::string ClipAnalysis::lines(std::string_view text, std::size_t limit)
{
    const std::string repaired = isValidUTF8(text) ? std::string() : repairedUTF8(text);
    // This view may point into the repaired string, which therefore has to stay alive until the
    // lines are copied.
    const std::string_view valid = repaired.empty() ? text : std::string_view(repaired);
    std::vector<std::string> lines;
    for (const std::string_view line : displayLines(characterPrefix(valid, limit)))
        lines.push_back(withTabsWidened(line));

    const auto firstKept = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return !isBlank(line); });
    if (firstKept == lines.end())
        return {};
    // The base of the reverse iterator is one past the last line with content, so the range from
    // firstKept to here is half-open and never empty.
    const auto lastKept = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) { return !isBlank(line); }).base();

    // The common indent is the smallest number of leading spaces. Blank lines are left out, or one
    // empty line would bring it to 0. "\tif x" and "\t\ty" widen to 2 and 4 spaces, so 2 are
    // removed and "if x" and "  y" remain.
    std::size_t indent = std::string::npos;
    for (auto line = firstKept; line != lastKept; ++line)
        if (!isBlank(*line))
            indent = std::min(indent, std::min(line->find_first_not_of(' '), line->size()));

    std::string joined;
    for (auto line = firstKept; line != lastKept; ++line) {
        if (line != firstKept)
            joined += '\n';
        // The indent is never longer than a line with content, so append stays in range. Blank
        // lines between others lose their spaces but keep their line break.
        if (!isBlank(*line))
            joined.append(*line, indent);
    }
    return joined;
}

ui::AttributedText ClipAnalysis::renderMarkdown(std::string_view text)
{
    // The lines below are views into this string, so it must be held in a variable for the whole
    // loop.
    const std::string prepared = MarkdownLineRenderer::preparedText(text);
    ui::AttributedText rendered;
    bool isFirstLine = true;
    for (const std::string_view line : displayLines(prepared)) {
        // The newline goes before every line but the first, so the result doesn't end with an
        // extra one.
        if (!isFirstLine)
            rendered.append("\n");
        isFirstLine = false;
        MarkdownLineRenderer::appendLine(rendered, line);
    }
    return rendered;
}

} // namespace tavlo
