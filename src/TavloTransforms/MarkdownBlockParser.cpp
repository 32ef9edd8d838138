// The block reader: lines into headings, code blocks, quotes, lists, pipe tables, rules and
// paragraphs, handing the text inside them to the inline parser.
//
// Lines are segmented into characters once; quotes and list items are parsed as runs of views
// onto those lines, so nesting copies no text. Texts the reader makes itself (lines with tabs
// expanded, table cells, heading texts) are kept in an arena that lives as long as the parse.
#include "Platform/Text/ASCIIBytes.h"
#include "TavloTransforms/MarkdownParser.h"

#include "Platform/Text/Normalization.h"
#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/MarkdownPatterns.h"

#include <algorithm>
#include <deque>

namespace tavlo::MarkdownParser {

namespace {

using Lines = std::vector<CharacterView>;

// A list marker found on a line. For "  12. text" the indent is 2, the number 12, the delimiter
// "." and the content offset 6: two spaces, two digits, the delimiter and one space. A bullet has
// the number 1 and itself as delimiter.
struct ListMarker {
    bool ordered;
    std::int64_t number;
    std::size_t indent;
    // Counted from the start of the line, not from the marker, so it can be compared with the
    // indent of later lines.
    std::size_t contentOffset;
    char delimiter;
};

struct Fence {
    char character;
    std::size_t length;
    std::optional<std::string> language;
};

// Valid UTF-8 in composed form with every line break a line feed.
std::string preparedText(std::string_view markdown)
{
    // Normalising repairs ill-formed UTF-8 too; ASCII needs neither.
    std::string text = ASCIIBytes::isASCII(markdown) ? std::string(markdown) : normalized(markdown, NormalizationForm::nfc);
    if (text.find('\r') == std::string::npos)
        return text;
    std::string unified;
    unified.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (text[offset] != '\r') {
            unified += text[offset];
            continue;
        }
        // A pair of carriage return and line feed counts as one break, so "a\r\nb\rc" becomes
        // three lines with no empty one between them.
        unified += '\n';
        if (offset + 1 < text.size() && text[offset + 1] == '\n')
            ++offset;
    }
    return unified;
}

bool containsCharacter(const CharacterView& text, char character)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text.is(index, character))
            return true;
    }
    return false;
}

bool consistsOf(const CharacterView& text, char character)
{
    // An empty text is refused explicitly, because its run length of 0 would otherwise equal its
    // size.
    return !text.empty() && text.runLength(0, character) == text.size();
}

// Reads a fence of three or more backticks or tildes from a trimmed line. What follows the run is
// the info text, and only its first word is kept: "```swift numbers" gives the language "swift", a
// bare fence gives none.
std::optional<Fence> fenceOpening(const CharacterView& trimmed)
{
    char character = '`';
    std::size_t length = trimmed.runLength(0, '`');
    if (length < 3) {
        character = '~';
        length = trimmed.runLength(0, '~');
        if (length < 3)
            return std::nullopt;
    }
    const CharacterView info = trimmed.dropFirst(length).trimmed();
    // A line such as "```code```" is inline code within a paragraph, not the start of a block.
    // Tildes have no inline meaning to confuse here, so a tilde fence takes any info text.
    if (character == '`' && containsCharacter(info, '`'))
        return std::nullopt;
    std::optional<std::string> language;
    const std::size_t wordStart = info.runLength(0, ' ');
    if (wordStart < info.size()) {
        std::size_t wordEnd = wordStart;
        while (wordEnd < info.size() && !info.is(wordEnd, ' '))
            ++wordEnd;
        language = std::string(info.bytes(wordStart, wordEnd));
    }
    return Fence{character, length, std::move(language)};
}

// A run of the fence's character at least as long as the fence, and nothing else.
bool isClosingFence(const CharacterView& trimmed, const Fence& fence)
{
    return trimmed.size() >= fence.length && consistsOf(trimmed, fence.character);
}

// Three or more of one of "-", "*" and "_", with spaces allowed anywhere: "- - -" passes, "--" is
// too short and "-*-" mixes characters. The first character that is not a space fixes which one
// the others must equal.
bool isThematicBreak(const CharacterView& text)
{
    std::size_t count = 0;
    char first = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text.is(index, ' '))
            continue;
        if (count == 0) {
            if (!text.is(index, '-') && !text.is(index, '*') && !text.is(index, '_'))
                return false;
            first = text[index].front();
        } else if (!text.is(index, first)) {
            return false;
        }
        ++count;
    }
    return count >= 3;
}

// The spaces after a marker, counted as at least 1 and at most 4.
std::size_t markerGap(const CharacterView& rest, std::size_t afterMarker)
{
    // A bare "-" thus has the content offset 2 although no space follows it. After "-" and six
    // spaces the gap is 4, and the other two spaces stay in the item's content.
    return std::clamp<std::size_t>(rest.runLength(afterMarker, ' '), 1, 4);
}

// Accepts a marker at any indentation; the callers decide how much is allowed, since parseList
// needs to see deeper markers too.
std::optional<ListMarker> listMarker(const CharacterView& line)
{
    const std::size_t indent = line.indent();
    const CharacterView rest = line.dropFirst(indent);
    if (rest.empty())
        return std::nullopt;
    for (const char bullet : {'-', '*', '+'}) {
        if (!rest.is(0, bullet))
            continue;
        // A bullet needs a space or the end of the line after it, so "-5" is text. A line like "*
        // * *" would pass as a bullet, hence the check for a thematic break.
        if ((rest.size() > 1 && !rest.is(1, ' ')) || isThematicBreak(rest))
            return std::nullopt;
        return ListMarker{false, 1, indent, indent + 1 + markerGap(rest, 1), bullet};
    }
    std::size_t digits = 0;
    std::int64_t number = 0;
    // front() looks at the first byte only, so the size check keeps out a longer character that
    // merely begins with a digit.
    while (digits < rest.size() && rest[digits].size() == 1 && rest[digits].front() >= '0' && rest[digits].front() <= '9') {
        number = number * 10 + (rest[digits].front() - '0');
        // Ten digits make the line plain text, which also keeps the number at 999999999 or less,
        // far from overflow.
        if (++digits > 9)
            return std::nullopt;
    }
    if (digits == 0 || !(rest.is(digits, '.') || rest.is(digits, ')')))
        return std::nullopt;
    // The marker may end the line: "1." by itself starts an empty item.
    if (rest.size() > digits + 1 && !rest.is(digits + 1, ' '))
        return std::nullopt;
    return ListMarker{true, number, indent, indent + digits + 1 + markerGap(rest, digits + 1), rest[digits].front()};
}

std::string joinedLines(const Lines& lines)
{
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += '\n';
        text += lines[index].text();
    }
    return text;
}

// Holds the state of one parse. The method read cuts the text into lines and parseBlocks turns
// them into blocks; quote and parseList strip their own prefix from the lines and call parseBlocks
// again one level deeper. The views passed between these methods borrow from the members, so they
// are valid only while the parser lives.
class BlockParser {
public:
    std::vector<RichBlock> read(std::string_view markdown)
    {
        // The lines borrow from the prepared text, which outlives the parse.
        text_ = preparedText(markdown);
        const std::string_view text = text_;
        Lines lines;
        std::size_t lineStart = 0;
        while (true) {
            // A final line feed yields one more, empty line, which parseBlocks treats as blank.
            const std::size_t lineEnd = text.find('\n', lineStart);
            const std::string_view line = std::string_view(text).substr(lineStart, lineEnd - lineStart);
            // A line without tabs is segmented in place over text_. Expanding tabs makes a new
            // string, which the arena has to own.
            if (line.find('\t') == std::string_view::npos)
                lines.emplace_back(texts_.emplace_back(line, &starts_));
            else
                lines.push_back(segmented(tabsExpanded(line)));
            if (lineEnd == std::string_view::npos)
                break;
            lineStart = lineEnd + 1;
        }
        return parseBlocks(lines, 0);
    }

private:
    CharacterView segmented(std::string text) { return CharacterView(texts_.emplace_back(std::move(text), &starts_)); }

    // Tabs to the next multiple of four columns, columns counted in characters.
    std::string tabsExpanded(std::string_view line)
    {
        // Columns need characters rather than bytes, so the line is segmented for the time of this
        // call. With "a\tb" the tab stands at column 1 and becomes three spaces, which puts "b" at
        // column 4. Tabs inside the line are expanded like leading ones.
        const CharacterView characters(texts_.emplace_back(line, &starts_));
        std::string expanded;
        std::size_t column = 0;
        for (std::size_t index = 0; index < characters.size(); ++index) {
            if (characters.is(index, '\t')) {
                const std::size_t width = 4 - column % 4;
                expanded.append(width, ' ');
                column += width;
                continue;
            }
            expanded += characters[index];
            ++column;
        }
        // The expanded string owns its bytes, so the temporary entry can go. This has to follow
        // the loop, whose view borrows from that entry.
        texts_.pop_back();
        return expanded;
    }

    std::vector<RichInline> inlinesOf(const CharacterView& text) { return normalizeInlines(parseInlines(text, 0)); }

    // The heading of a trimmed line: 1 to 6 "#", then nothing or a space and the text, whose
    // closing run of "#" is dropped.
    std::optional<RichBlock> atxHeading(const CharacterView& trimmed)
    {
        const std::size_t level = trimmed.runLength(0, '#');
        // Seven or more "#" make no heading, and neither does "#tag", refused below for want of a
        // space.
        if (level < 1 || level > 6)
            return std::nullopt;
        const CharacterView rest = trimmed.dropFirst(level);
        if (!rest.empty() && !rest.is(0, ' '))
            return std::nullopt;
        std::string text = MarkdownPatterns::withoutClosingHashes(rest.trimmed().text());
        // In "## ##" the text is nothing but a closing run, so the heading is left empty.
        if (text.find_first_not_of('#') == std::string::npos)
            text.clear();
        return RichBlock::heading(static_cast<std::int64_t>(level), inlinesOf(segmented(std::move(text))));
    }

    // Each line is parsed by itself, so no inline construct spans two lines; a soft line break
    // stays as a line feed inside the surrounding text.
    std::vector<RichInline> paragraphInlines(const Lines& lines)
    {
        // One sink serves all the lines, so text before and after a soft break can run on in
        // pendingText.
        InlineSink sink;
        sink.inlines.reserve(2 * lines.size() + 6);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const CharacterView& line = lines[index];
            const std::size_t leading = line.runLength(0, ' ');
            std::size_t end = line.size();
            // Stopping at the leading spaces keeps the slice valid for a line of spaces only.
            while (end > leading && line.is(end - 1, ' '))
                --end;
            CharacterView text = line.slice(leading, end);
            const bool lastLine = index + 1 == lines.size();
            // Tested on the whole line, because the slice above has already lost the trailing
            // spaces that mark the break.
            bool hardBreak = line.size() >= 2 && line.is(line.size() - 1, ' ') && line.is(line.size() - 2, ' ');
            // Only a break between two lines is a hard break: the last line's backslash is text
            // ("C:\dir\" keeps it), as the inline reader keeps any backslash with nothing after it.
            if (!hardBreak && !lastLine && !text.empty() && text.is(text.size() - 1, '\\')) {
                text = text.slice(0, text.size() - 1);
                hardBreak = true;
            }
            parseInlines(text, 0, sink);
            if (lastLine)
                break;
            if (hardBreak) {
                // Pending text goes out first, or it would end up after the line break it
                // precedes.
                sink.flush();
                sink.inlines.push_back(RichInline::lineBreak());
            } else {
                sink.pendingText += '\n';
            }
        }
        sink.flush();
        return normalizeInlines(std::move(sink.inlines));
    }

    // The cells of a pipe-table line, each trimmed: "\|" stands for "|" within a cell.
    std::vector<CharacterView> tableCells(const CharacterView& line)
    {
        CharacterView text = line.trimmed();
        // The outer pipes are optional: "| a | b |" and "a | b" both give two cells. A closing
        // pipe after a backslash is content and stays.
        if (text.is(0, '|'))
            text = text.dropFirst(1);
        if (!text.empty() && text.is(text.size() - 1, '|') && !(text.size() >= 2 && text.is(text.size() - 2, '\\')))
            text = text.slice(0, text.size() - 1);
        std::vector<CharacterView> cells;
        std::string cell;
        bool escaped = false;
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (escaped) {
                // Only the backslash before a pipe is dropped. Before another character it is put
                // back, so that "\*" reaches the inline parser as an escape.
                if (!text.is(index, '|'))
                    cell += '\\';
                cell += text[index];
                escaped = false;
            } else if (text.is(index, '\\')) {
                escaped = true;
            } else if (text.is(index, '|')) {
                cells.push_back(segmented(std::move(cell)).trimmed());
                // Moving from a string leaves its content unspecified; clearing it makes it ready
                // for the next cell.
                cell.clear();
            } else {
                cell += text[index];
            }
        }
        // The last cell has no pipe after it to push it. A line therefore gives at least one cell,
        // even when it is empty.
        cells.push_back(segmented(std::move(cell)).trimmed());
        return cells;
    }

    static bool isAlignmentRow(const std::vector<CharacterView>& cells)
    {
        // all_of would accept an empty list, but tableCells never returns one.
        return std::all_of(cells.begin(), cells.end(),
                           [](const CharacterView& cell) { return MarkdownPatterns::isAlignmentCell(cell.trimmed().text()); });
    }

    RichBlock::TableRow tableRow(const CharacterView& line)
    {
        RichBlock::TableRow row;
        for (const CharacterView& cell : tableCells(line))
            row.push_back(inlinesOf(cell));
        return row;
    }

    // The list that starts at `at` with the marker `first`, and the position of the first line
    // after it. Items are gathered as lines and parsed one level deeper, which is how nested lists
    // arise: a more indented marker line is a continuation of the current item.
    std::pair<RichBlock, std::size_t> parseList(const Lines& lines, std::size_t at, const ListMarker& first, int depth)
    {
        std::vector<Lines> items;
        std::size_t contentOffset = first.contentOffset;
        bool afterBlank = false;
        std::size_t position = at;
        for (; position < lines.size(); ++position) {
            const CharacterView& line = lines[position];
            const CharacterView trimmed = line.trimmed();
            // Blank lines go into the current item for now, since only a later line shows whether
            // the item continues. The first line is a marker that passes the test below, so items
            // is not empty here.
            if (trimmed.empty()) {
                items.back().emplace_back();
                afterBlank = true;
                continue;
            }
            const std::optional<ListMarker> marker = listMarker(line);
            // The limit is the content offset of the current item. After "- a" (offset 2), a "-"
            // indented by 1 starts a sibling, while one indented by 2 belongs to the item and
            // becomes a nested list. A change of delimiter, as from "1." to "1)", ends the list.
            if (marker && marker->indent < contentOffset && marker->ordered == first.ordered && marker->delimiter == first.delimiter) {
                items.push_back({line.dropFirst(marker->contentOffset)});
                // The offset moves with each item: 3 for "9. a", then 4 for "10. b".
                contentOffset = marker->contentOffset;
            } else if (line.indent() >= contentOffset) {
                // Only the item's own indentation is removed; what is left may again be a marker,
                // code or a quote for the deeper parse.
                items.back().push_back(line.dropFirst(contentOffset));
            } else if (afterBlank || marker || trimmed.is(0, '>') || trimmed.is(0, '#') || fenceOpening(trimmed)) {
                // Reached by lines indented less than the content. Plain text directly below an
                // item still continues it, but after a blank line, or when it opens a block of its
                // own, it ends the list and is left to the caller.
                break;
            } else {
                items.back().push_back(trimmed);
            }
            afterBlank = false;
        }
        std::vector<RichBlock::ListItem> blocks;
        blocks.reserve(items.size());
        for (Lines& item : items) {
            // Drops the blank lines that separated this item from the next or from the text after
            // the list. An item left with no lines becomes one without blocks.
            while (!item.empty() && item.back().empty())
                item.pop_back();
            blocks.push_back(parseBlocks(item, depth + 1));
        }
        // Only the first item's number is kept; the numbers written on later items have no effect.
        return {RichBlock::list(first.ordered, first.number, std::move(blocks)), position};
    }

    // Tries each kind of block on the current line, and a line that fits none joins the open
    // paragraph. The order of the tests decides between readings of the same line, and each branch
    // must move the position forward or the loop would not end.
    std::vector<RichBlock> parseBlocks(const Lines& lines, int depth)
    {
        // Bounds the recursion through quotes and lists. Below the limit the remaining lines are
        // kept as literal text, so nothing is lost.
        if (depth > maximumBlockDepth)
            return {RichBlock::paragraph(normalizeInlines({RichInline::text(joinedLines(lines))}))};
        std::vector<RichBlock> blocks;
        Lines paragraph;
        // Has to run before another block is appended; otherwise the paragraph would land after a
        // block that follows it.
        const auto closeParagraph = [&] {
            if (paragraph.empty())
                return;
            blocks.push_back(RichBlock::paragraph(paragraphInlines(paragraph)));
            paragraph.clear();
        };
        std::size_t position = 0;
        while (position < lines.size()) {
            const CharacterView& line = lines[position];
            const CharacterView trimmed = line.trimmed();
            const std::size_t indent = line.indent();
            if (trimmed.empty()) {
                closeParagraph();
                ++position;
                continue;
            }
            // Indented code cannot interrupt a paragraph: with one open, such a line continues it,
            // unless it begins with ">".
            if (indent >= 4 && paragraph.empty()) {
                position = indentedCode(lines, position, blocks);
                continue;
            }
            if (indent <= 3) {
                if (std::optional<Fence> fence = fenceOpening(trimmed)) {
                    closeParagraph();
                    position = fencedCode(lines, position, *fence, blocks);
                    continue;
                }
                if (std::optional<RichBlock> heading = atxHeading(trimmed)) {
                    closeParagraph();
                    blocks.push_back(std::move(*heading));
                    ++position;
                    continue;
                }
                // Comes before the thematic break, so "---" below text makes that text a level 2
                // heading and is a rule elsewhere. All lines gathered in the paragraph become the
                // heading. A single "=" is enough, but a single "-" is left to be read as an empty
                // list item.
                if (!paragraph.empty() && (consistsOf(trimmed, '=') || (consistsOf(trimmed, '-') && trimmed.size() >= 2))) {
                    blocks.push_back(RichBlock::heading(trimmed.is(0, '=') ? 1 : 2, paragraphInlines(paragraph)));
                    paragraph.clear();
                    ++position;
                    continue;
                }
                if (isThematicBreak(trimmed)) {
                    closeParagraph();
                    blocks.push_back(RichBlock::rule());
                    ++position;
                    continue;
                }
            }
            if (trimmed.is(0, '>')) {
                closeParagraph();
                position = quote(lines, position, depth, blocks);
                continue;
            }
            // A marker interrupts an open paragraph whatever its number, so a line beginning
            // "1984. " starts a list at 1984.
            if (const std::optional<ListMarker> marker = listMarker(line); marker && marker->indent <= 3) {
                closeParagraph();
                auto [list, next] = parseList(lines, position, *marker, depth);
                blocks.push_back(std::move(list));
                position = next;
                continue;
            }
            // A table needs a line with a pipe and an alignment row right below it, and cannot
            // start within a paragraph. The two lines may differ in their number of cells.
            if (paragraph.empty() && position + 1 < lines.size() && containsCharacter(trimmed, '|')
                && isAlignmentRow(tableCells(lines[position + 1]))) {
                position = table(lines, position, blocks);
                continue;
            }
            // The line is kept untrimmed, because paragraphInlines reads its trailing spaces as a
            // hard break.
            paragraph.push_back(line);
            ++position;
        }
        closeParagraph();
        return blocks;
    }

    // Called on a line that is not blank and is indented by at least 4, so the block has content.
    // Blank lines between indented ones stay inside it, and those at its end are dropped.
    std::size_t indentedCode(const Lines& lines, std::size_t position, std::vector<RichBlock>& blocks)
    {
        Lines code;
        for (; position < lines.size(); ++position) {
            const CharacterView& line = lines[position];
            if (line.trimmed().empty())
                code.emplace_back();
            else if (line.indent() >= 4)
                code.push_back(line.dropFirst(4));
            else
                break;
        }
        while (!code.empty() && code.back().empty())
            code.pop_back();
        blocks.push_back(RichBlock::code(joinedLines(code), std::nullopt));
        return position;
    }

    // Takes lines as they are until the closing fence. Without one, the block runs to the end of
    // the lines given, which inside a quote or list item is the end of that container.
    std::size_t fencedCode(const Lines& lines, std::size_t position, Fence fence, std::vector<RichBlock>& blocks)
    {
        const std::size_t openingIndent = lines[position].indent();
        Lines content;
        for (++position; position < lines.size(); ++position) {
            const CharacterView& line = lines[position];
            if (isClosingFence(line.trimmed(), fence)) {
                ++position;
                break;
            }
            // Removes no more than the opening fence's own indentation. With a fence indented by
            // 2, a line indented by 5 keeps 3 spaces and one indented by 1 loses just that.
            content.push_back(line.dropFirst(std::min(openingIndent, line.indent())));
        }
        blocks.push_back(RichBlock::code(joinedLines(content), std::move(fence.language)));
        return position;
    }

    // A quote has no lazy continuation: the first line not beginning with ">" ends it.
    std::size_t quote(const Lines& lines, std::size_t position, int depth, std::vector<RichBlock>& blocks)
    {
        Lines quoted;
        for (; position < lines.size(); ++position) {
            const CharacterView trimmed = lines[position].trimmed();
            if (!trimmed.is(0, '>'))
                break;
            // One ">" and at most one space go per level. From "> > a" this leaves "> a", which
            // the deeper parseBlocks reads as a quote within the quote.
            CharacterView content = trimmed.dropFirst(1);
            if (content.is(0, ' '))
                content = content.dropFirst(1);
            quoted.push_back(content);
        }
        blocks.push_back(RichBlock::quote(parseBlocks(quoted, depth + 1)));
        return position;
    }

    // Rows keep their own number of cells; the alignment row is consumed and not kept.
    std::size_t table(const Lines& lines, std::size_t position, std::vector<RichBlock>& blocks)
    {
        std::vector<RichBlock::TableRow> rows{tableRow(lines[position])};
        // Steps over the header and the alignment row, both of which parseBlocks has already
        // checked. A blank line or one without a pipe ends the table.
        for (position += 2; position < lines.size(); ++position) {
            const CharacterView& line = lines[position];
            if (!containsCharacter(line, '|') || line.trimmed().empty())
                break;
            rows.push_back(tableRow(line));
        }
        blocks.push_back(RichBlock::table(std::move(rows)));
        return position;
    }

    std::string text_;
    // Declared before the texts whose starts it keeps, so that it outlives them.
    CharacterStartsArena starts_;
    // A deque, because adding at its end leaves existing elements in place; a vector would move
    // them when it grows and break the views onto them.
    std::deque<SegmentedText> texts_;
};

} // namespace

std::vector<RichBlock> blocks(std::string_view markdown)
{
    // Each call has a parser of its own, so calls share no text or arena.
    return BlockParser().read(markdown);
}

} // namespace tavlo::MarkdownParser
