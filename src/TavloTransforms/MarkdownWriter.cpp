// The Markdown writer: blocks by case, inlines with their delimiters, and the escapes that keep
// text from reading as markup. Characters are grapheme clusters, as the reader counts them: an
// asterisk carrying a combining mark is no delimiter, so it needs no backslash.
#include "TavloTransforms/MarkdownWriter.h"

#include "Platform/Text/TextPieces.h"

#include "Platform/Text/CharacterClasses.h"
#include "TavloTransforms/CharacterView.h"
#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/TextBlockLayout.h"

#include <algorithm>

namespace tavlo {

namespace {

// Inline writing recurses: containers and links call markdownInlines on their children and wrap
// the result. Text is escaped once, at the leaf, so delimiters added further out stay bare.
std::string markdownBlock(const RichBlock& block);
std::string markdownInlines(const std::vector<RichInline>& inlines);

// The result is 0 when there is no backtick. Both code writers make their fence one longer than
// this, so nothing inside the code can close it.
std::size_t longestBacktickRun(const CharacterView& characters)
{
    std::size_t longest = 0;
    for (std::size_t index = 0; index < characters.size();) {
        const std::size_t run = characters.runLength(index, '`');
        longest = std::max(longest, run);
        // A character that is no backtick gives a run of 0, and without the minimum step of 1 the
        // loop would never advance.
        index += std::max<std::size_t>(run, 1);
    }
    return longest;
}

bool isLetterOrNumber(const CharacterView& characters, std::size_t index)
{
    // An index past the end counts as no letter. escapeMarkdownText relies on this when it asks
    // for the neighbour after the last character.
    if (index >= characters.size())
        return false;
    const std::string_view character = characters[index];
    return isLetterCharacter(character) || isNumberCharacter(character);
}

// The characters that may need a backslash, depending on their neighbours.
bool isEscapedSomewhere(char byte)
{
    switch (byte) {
    case '\\':
    case '`':
    case '*':
    case '[':
    case ']':
    case '<':
    case '_':
    case '~':
        return true;
    default:
        return false;
    }
}

std::string escapeMarkdownText(std::string_view text)
{
    // Every character that may need a backslash is one ASCII byte, and no byte of a longer UTF-8
    // sequence equals one, so this byte scan can skip the segmentation without missing any.
    if (std::none_of(text.begin(), text.end(), isEscapedSomewhere))
        return std::string(text);
    const SegmentedText segmented{text};
    const CharacterView characters(segmented);
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (std::size_t index = 0; index < characters.size(); ++index) {
        bool backslash = false;
        if (characters[index].size() == 1) {
            switch (characters[index].front()) {
            case '\\':
            case '`':
            case '*':
            case '[':
            case ']':
            case '<':
                backslash = true;
                break;
            case '_':
                // An underscore between two letters or digits stays bare, as in snake_case, while
                // "_x" becomes "\_x". The test for index 0 comes first so that index - 1 cannot
                // wrap around.
                backslash = index == 0 || !isLetterOrNumber(characters, index - 1) || !isLetterOrNumber(characters, index + 1);
                break;
            case '~':
                // One tilde alone opens nothing, so a backslash goes only before a tilde that
                // another follows: "a~~b" becomes "a\~~b", which leaves no bare pair.
                backslash = characters.is(index + 1, '~');
                break;
            default:
                break;
            }
        }
        if (backslash)
            escaped += '\\';
        escaped += characters[index];
    }
    return escaped;
}

// A backslash before a line start that would read as a heading, quote, list item, rule or the
// underline of a heading.
std::string escapeMarkdownLineStart(std::string_view line)
{
    const SegmentedText segmented{line};
    const CharacterView characters(segmented);
    // These two are escaped whatever follows, so "#tag" is written "\#tag". No test for "*" is
    // needed here, because escapeMarkdownText has already escaped those that come from text.
    if (characters.is(0, '#') || characters.is(0, '>'))
        return "\\" + std::string(line);
    // An empty line has a run of 0 and a size of 0, so without the check for empty it would count
    // as all dashes and gain a stray backslash.
    const bool onlyDashes = !characters.empty() && characters.runLength(0, '-') == characters.size();
    const bool onlyEquals = !characters.empty() && characters.runLength(0, '=') == characters.size();
    const bool lonePlus = characters.size() == 1 && characters.is(0, '+');
    // Beside the line starts of a list item or rule: a lone "+" would open an empty list item as
    // a lone "-" does, and a line of "=" or of dashes alone would turn the paragraph line above
    // it into a heading.
    if (characters.matches("- ", 0) || characters.matches("+ ", 0) || onlyDashes || onlyEquals || lonePlus || characters.matches("---", 0)
        || characters.matches("===", 0))
        return "\\" + std::string(line);
    std::size_t digits = 0;
    while (digits < characters.size() && characters[digits].size() == 1 && characters[digits].front() >= '0'
           && characters[digits].front() <= '9')
        ++digits;
    // An ordered list marker has at most nine digits, so longer numbers are left alone.
    if (digits >= 1 && digits <= 9) {
        const CharacterView rest = characters.dropFirst(digits);
        const bool delimiter = rest.is(0, '.') || rest.is(0, ')');
        // The backslash goes before the delimiter, since one before a digit would be read
        // literally: "12. x" becomes "12\. x". "3.5" stays as it is, because neither a space nor
        // the end of the line follows the dot.
        if (delimiter && (rest.size() == 1 || rest.is(1, ' ')))
            return std::string(characters.bytes(0, digits)) + "\\" + std::string(rest.text());
    }
    return std::string(line);
}

// Takes rendered inlines rather than raw text, so the lines opened by line breaks are checked as
// well as those from newlines within text.
std::string escapeMarkdownParagraph(std::string_view markdown)
{
    std::string escaped;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = markdown.find('\n', lineStart);
        // On the last line lineEnd is npos and the length is huge, which substr cuts to the end of
        // the text.
        escaped += escapeMarkdownLineStart(markdown.substr(lineStart, lineEnd - lineStart));
        if (lineEnd == std::string_view::npos)
            return escaped;
        escaped += '\n';
        lineStart = lineEnd + 1;
    }
}

// Delimiters around the text with its edge spaces left outside, so that they touch the text;
// nothing is wrapped around nothing or around spaces alone.
std::string wrapMarkdownDelimiters(std::string_view markdown, std::string_view delimiter)
{
    const SegmentedText segmented{markdown};
    const CharacterView characters(segmented);
    const std::size_t leading = characters.runLength(0, ' ');
    // Empty text also returns here, as 0 equals 0. Past this point some character is not a space,
    // so the backward scan below stops before coreEnd reaches 0.
    if (leading == characters.size())
        return std::string(markdown);
    std::size_t coreEnd = characters.size();
    while (characters.is(coreEnd - 1, ' '))
        --coreEnd;
    // With "**", the text " a " becomes " **a** "; a delimiter with a space on its inner side
    // would not open or close anything.
    return std::string(characters.bytes(0, leading))
        .append(delimiter)
        .append(characters.bytes(leading, coreEnd))
        .append(delimiter)
        .append(characters.bytes(coreEnd, characters.size()));
}

std::string inlineCode(std::string_view code)
{
    const SegmentedText segmented{code};
    const CharacterView characters(segmented);
    const std::string fence(longestBacktickRun(characters) + 1, '`');
    // A backtick at either edge would merge with the fence and lengthen it, so a space goes on
    // both sides: "a`" is written "`` a` ``". The code itself is not escaped, since a backslash is
    // literal in a code span.
    const bool padded = characters.is(0, '`') || characters.is(characters.size() - 1, '`');
    const std::string_view padding = padded ? " " : "";
    return fence + std::string(padding) + std::string(code) + std::string(padding) + fence;
}

// A destination with a space or a parenthesis is written between "<" and ">"; anything else as
// it is.
std::string destination(std::string_view url)
{
    if (url.find_first_of(" ()") == std::string_view::npos)
        return std::string(url);
    // A ">" inside would end the bracketed form early, so it is percent-encoded: "a (b)>" becomes
    // "<a (b)%3E>".
    return "<" + replacedAll(std::string(url), ">", "%3E") + ">";
}

std::string linkMarkdown(const RichInline& link)
{
    std::string plainText;
    for (const RichInline& child : link.children())
        appendPlainText(child, plainText);
    const std::string& url = link.url();
    // The short form needs the visible text to equal the URL and the URL to name a scheme. A
    // relative "notes" shown as "notes" is still written "[notes](notes)", since "<notes>" would
    // not read as a link.
    if (plainText == url && (url.find("://") != std::string::npos || url.starts_with("mailto:")))
        return "<" + url + ">";
    return "[" + markdownInlines(link.children()) + "](" + destination(url) + ")";
}

void appendMarkdown(const RichInline& element, std::string& markdown)
{
    switch (element.kind()) {
    case RichInline::Kind::text:
        markdown += escapeMarkdownText(element.string());
        return;
    case RichInline::Kind::strong:
        markdown += wrapMarkdownDelimiters(markdownInlines(element.children()), "**");
        return;
    case RichInline::Kind::emphasis:
        markdown += wrapMarkdownDelimiters(markdownInlines(element.children()), "*");
        return;
    case RichInline::Kind::strike:
        markdown += wrapMarkdownDelimiters(markdownInlines(element.children()), "~~");
        return;
    case RichInline::Kind::code:
        markdown += inlineCode(element.string());
        return;
    case RichInline::Kind::link:
        markdown += linkMarkdown(element);
        return;
    case RichInline::Kind::image:
        markdown += "![" + escapeMarkdownText(element.alt()) + "](" + destination(element.source()) + ")";
        return;
    case RichInline::Kind::lineBreak:
        // singleLineInlines searches for exactly this string, so the two must change together.
        markdown += "  \n";
        return;
    }
}

std::string markdownInlines(const std::vector<RichInline>& inlines)
{
    std::string markdown;
    std::vector<RichInline> normalizedCopy;
    // Both branches are lvalues, so the reference binds without a copy when the inlines are
    // already normalized. normalizedCopy is declared outside so that it lives through the loop.
    const auto& normalized = isNormalized(inlines) ? inlines : (normalizedCopy = normalizeInlines(inlines));
    for (const RichInline& element : normalized)
        appendMarkdown(element, markdown);
    return markdown;
}

// Inline Markdown on one line: a line break's written form becomes a space.
std::string singleLineInlines(const std::vector<RichInline>& inlines)
{
    return replacedAll(markdownInlines(inlines), "  \n", " ");
}

std::string headingMarkdown(const RichBlock& heading)
{
    // The level is clamped before the cast, so a negative one gives a single "#" instead of a huge
    // count; 9 gives six.
    return std::string(static_cast<std::size_t>(std::clamp<std::int64_t>(heading.level(), 1, 6)), '#') + " "
        + singleLineInlines(heading.inlines());
}

std::string quoteMarkdown(const RichBlock& quote)
{
    // The content is complete Markdown before any prefix is added, so a nested quote gains one ">"
    // for each level.
    const std::string content = renderMarkdown(quote.blocks());
    std::string markdown;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = content.find('\n', lineStart);
        const std::string_view line = std::string_view(content).substr(lineStart, lineEnd - lineStart);
        // Blank lines between blocks keep a bare ">", since an unmarked one would end the quote.
        // Paragraphs a and b give "> a", ">", "> b".
        markdown += line.empty() ? ">" : "> " + std::string(line);
        if (lineEnd == std::string::npos)
            return markdown;
        markdown += '\n';
        lineStart = lineEnd + 1;
    }
}

std::string markdownTableRow(const RichBlock::TableRow& row, std::size_t columns)
{
    std::string markdown = "| ";
    for (std::size_t column = 0; column < columns; ++column) {
        if (column > 0)
            markdown += " | ";
        // Pipes are escaped after rendering, so those within code spans and destinations are
        // covered too. A row shorter than the table is filled with empty cells: one cell "a" in
        // three columns gives "| a |  |  |".
        if (column < row.size())
            markdown += replacedAll(singleLineInlines(row[column]), "|", "\\|");
    }
    return markdown + " |";
}

// The first row is always the head.
std::string markdownTable(const std::vector<RichBlock::TableRow>& rows)
{
    std::size_t columns = 0;
    for (const RichBlock::TableRow& row : rows)
        columns = std::max(columns, row.size());
    // This covers a table without rows as well as one whose rows are all empty, and must stay
    // ahead of rows.front(), which needs a row.
    if (columns == 0)
        return {};
    std::string markdown = markdownTableRow(rows.front(), columns) + "\n|";
    for (std::size_t column = 0; column < columns; ++column)
        markdown += " --- |";
    for (std::size_t row = 1; row < rows.size(); ++row)
        markdown += "\n" + markdownTableRow(rows[row], columns);
    return markdown;
}

std::string markdownBlock(const RichBlock& block)
{
    switch (block.kind()) {
    case RichBlock::Kind::paragraph:
        // Only paragraphs need their line starts escaped; a heading or table row begins with its
        // own marker.
        return escapeMarkdownParagraph(markdownInlines(block.inlines()));
    case RichBlock::Kind::heading:
        return headingMarkdown(block);
    case RichBlock::Kind::list:
        return listLines(block, "- ", markdownBlock);
    case RichBlock::Kind::quote:
        return quoteMarkdown(block);
    case RichBlock::Kind::code:
        return markdownCodeBlock(block.codeText(), block.language());
    case RichBlock::Kind::table:
        return markdownTable(block.rows());
    case RichBlock::Kind::rule:
        return "---";
    }
    return {};
}

} // namespace

std::string renderMarkdown(const std::vector<RichBlock>& blocks)
{
    // The blank line keeps neighbouring blocks apart; with a single newline two paragraphs would
    // read as one.
    return joinedBlocks(blocks, markdownBlock, "\n\n");
}

std::string markdownCodeBlock(std::string_view text, const std::optional<std::string>& language)
{
    const SegmentedText segmented{text};
    // A fence has at least three backticks, and code holding a run of three gets four.
    const std::string fence(std::max<std::size_t>(longestBacktickRun(CharacterView(segmented)) + 1, 3), '`');
    // Trailing newlines are dropped because one is added before the closing fence, so "a" and
    // "a\n" are written alike.
    while (text.ends_with('\n'))
        text.remove_suffix(1);
    return fence + language.value_or("") + "\n" + std::string(text) + "\n" + fence;
}

} // namespace tavlo
