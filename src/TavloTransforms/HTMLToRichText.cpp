// Converting the tree of the HTML reader into rich text: which elements are blocks and which are
// dropped, which marks an element or its inline style gives, how white space collapses, and how
// lists, tables and code blocks are formed.
//
// Inline content gathers in a run until a block element or the end of the children turns it
// into a paragraph; cleaning a run collapses its white space as a browser would show it and
// trims it around line breaks. Every element converted raises a nesting count, and an element
// deeper than `maximumConversionDepth` gives nothing.
#include "TavloTransforms/HTMLParser.h"

#include "Platform/Text/ASCIICase.h"
#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloTransforms/HTMLNames.h"
#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/InlineTrimming.h"
#include "TavloTransforms/PlainTextWriter.h"

#include <algorithm>
#include <span>
#include <unordered_map>

namespace tavlo::HTMLParser {

namespace {

using Inlines = std::vector<RichInline>;
using StyleDeclarations = std::unordered_map<std::string, std::string>;

// Tried in this order against the start of a class name; what follows the prefix is the language,
// so "highlight-source-js" gives "js".
constexpr std::string_view languagePrefixes[] = {"language-", "lang-", "highlight-source-"};

// Raises the nesting count for as long as one element is converted.
class NestingLevel {
public:
    explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
    // Runs on every way out of the scope, early returns included, which is how callers get their
    // count back unchanged.
    ~NestingLevel() { --depth_; }
    // A copy would lower the shared count a second time when destroyed, so copying is ruled out.
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

    // The constructor has already counted this element, so from a caller's 0 the outermost one is
    // tested as 1. The element at 199 is still converted and the one at 200 is not.
    bool isTooDeep() const { return depth_ > maximumConversionDepth; }

private:
    int& depth_;
};

// Declared ahead because the conversions call one another: nodes lead to elements, block elements
// lead back to their child nodes, and inline elements can hold blocks again.
std::vector<RichBlock> blocksOfNodes(std::span<const Node> nodes, int& depth);
std::vector<RichBlock> blocksOfElement(const Element& element, int& depth);
void appendInlinesOfElement(const Element& element, const ElementTraits& traits, int& depth, Inlines& inlines);

// Only white space by the Unicode definition (line breaks included), or nothing.
bool isBlank(std::string_view text)
{
    // The loop has no step of its own; it relies on decodeCodePoint moving `offset` past what it
    // read.
    for (std::size_t offset = 0; offset < text.size();) {
        const std::optional<char32_t> codePoint = decodeCodePoint(text, offset);
        // Bytes that do not decode count as content, so the caller keeps such a text rather than
        // dropping it.
        if (!codePoint || !isWhiteSpace(*codePoint))
            return false;
    }
    return true;
}

// Splits the inline style at semicolons into trimmed, lower-case names and values: "Font-Weight:
// BOLD; color:red" gives font-weight as "bold" and color as "red". Without a style attribute the
// map is empty, which the mark tests read as nothing declared.
StyleDeclarations styleDeclarations(const Element& element)
{
    StyleDeclarations declarations;
    const std::string* style = element.attribute("style");
    if (!style)
        return declarations;
    std::string_view rest = *style;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        // Without a further ";" the entry was the whole remainder, and the empty rest ends the
        // loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The first ":" that has something before it splits the entry.
        const std::size_t colon = entry.size() > 1 ? entry.find(':', 1) : std::string_view::npos;
        // An entry with no value, such as "color:", is passed over, so it does not replace an
        // earlier declaration of the same property.
        if (colon == std::string_view::npos || colon + 1 == entry.size())
            continue;
        // A later declaration replaces an earlier one: "font-weight: bold; font-weight: 400"
        // leaves "400".
        declarations.insert_or_assign(lowercasedName(trimmedWhiteSpace(entry.substr(0, colon))),
                                      lowercasedName(trimmedWhiteSpace(entry.substr(colon + 1))));
    }
    return declarations;
}

// Null means the property was not declared. The pointer leads into the map, so it must not outlive
// it.
const std::string* declaration(const StyleDeclarations& declarations, const std::string& property)
{
    const auto found = declarations.find(property);
    return found == declarations.end() ? nullptr : &found->second;
}

// An element that is bold by its name loses that only through "normal" or "400"; with a weight of
// 300 it stays bold. Other elements need "bold", "bolder" or a number from 600 up, so "600" is
// bold and "500" is not.
bool isBold(const ElementTraits& traits, const StyleDeclarations& style)
{
    const std::string* weight = declaration(style, "font-weight");
    if (traits.isBold)
        return !weight || (*weight != "normal" && *weight != "400");
    if (!weight)
        return false;
    if (*weight == "bold" || *weight == "bolder")
        return true;
    const std::optional<std::int64_t> number = decimalInteger(*weight);
    return number && *number >= 600;
}

// Unlike boldness, italics given by the element's name cannot be cancelled by its style: an "em"
// with "font-style: normal" stays italic.
bool isItalic(const ElementTraits& traits, const StyleDeclarations& style)
{
    const std::string* fontStyle = declaration(style, "font-style");
    return traits.isItalic || (fontStyle && *fontStyle == "italic");
}

bool isStruckThrough(const ElementTraits& traits, const StyleDeclarations& style)
{
    if (traits.isStrike)
        return true;
    // When text-decoration is present it decides alone, and text-decoration-line is not consulted.
    // The value is searched rather than compared because the shorthand may hold more, as in
    // "underline line-through".
    if (const std::string* decoration = declaration(style, "text-decoration"))
        return decoration->find("line-through") != std::string::npos;
    const std::string* decorationLine = declaration(style, "text-decoration-line");
    return decorationLine && decorationLine->find("line-through") != std::string::npos;
}

// Whether a link to this address would run script when followed. Browsers drop tabs and line
// breaks anywhere in an address and control characters and spaces at its ends before they read
// the scheme, so the test does too: "java&#9;script:" is no safer than "javascript:".
bool runsScript(std::string_view href)
{
    // Gathers the first 11 bytes that count, in lower case, which is the length of "javascript:".
    // A shorter address can therefore not match, and the rest of a long one is not read.
    std::string scheme;
    for (const char byte : href) {
        if (byte == '\t' || byte == '\n' || byte == '\r')
            continue;
        // Applies only until the first byte is kept; a space further in stays, so "java script:"
        // does not match. The cast matters where char is signed: bytes of non-ASCII characters
        // would be negative and pass for control characters.
        if (scheme.empty() && static_cast<unsigned char>(byte) <= 0x20)
            continue;
        scheme += asciiLowercase(byte);
        if (scheme.size() == std::string_view("javascript:").size())
            break;
    }
    return scheme == "javascript:";
}

void appendAll(Inlines& inlines, Inlines more)
{
    inlines.insert(inlines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// The children arrive already converted, so an address that makes no link costs only the link:
// they join the surrounding inlines with their marks intact. A missing href is handled like an
// empty one, and "#top" makes no link either.
void appendLink(const Element& element, Inlines children, Inlines& inlines)
{
    const std::string* href = element.attribute("href");
    const std::string_view url = href ? trimmedWhiteSpace(*href) : std::string_view();
    if (url.empty() || url.starts_with('#') || runsScript(url)) {
        appendAll(inlines, std::move(children));
        return;
    }
    inlines.push_back(RichInline::link(std::string(url), std::move(children)));
}

void appendImage(const Element& element, Inlines& inlines)
{
    const std::string* altAttribute = element.attribute("alt");
    std::string alt = altAttribute ? *altAttribute : std::string();
    const std::string* source = element.attribute("src");
    // An image whose data is embedded in the address is replaced by its alternative text. With
    // neither a usable address nor such text, the element adds nothing.
    if (source && !source->empty() && !source->starts_with("data:"))
        inlines.push_back(RichInline::image(*source, std::move(alt)));
    else if (!alt.empty())
        inlines.push_back(RichInline::text(std::move(alt)));
}

// Appends the inlines of the element's children; what `inlines` held before is not theirs.
void appendChildInlines(const Element& element, int& depth, Inlines& inlines)
{
    // `inlines` may be the run of an outer element. Remembering where this element's share begins
    // keeps its first block from getting a line break: a span holding two divs "a" and "b" gives
    // "a", a break, "b".
    const std::size_t ownStart = inlines.size();
    for (const Node& child : element.children) {
        if (child.isText()) {
            inlines.push_back(RichInline::text(child.text));
            continue;
        }
        const Element& childElement = *child.element;
        const ElementTraits& traits = elementTraits(childElement.name);
        // Skipping happens before any conversion, so nothing beneath such an element is visited
        // here.
        if (traits.isSkipped)
            continue;
        if (!traits.isBlock) {
            appendInlinesOfElement(childElement, traits, depth, inlines);
            continue;
        }
        // Inside inline content a block's paragraphs follow line breaks; other blocks leave only
        // the line break.
        for (const RichBlock& block : blocksOfElement(childElement, depth)) {
            if (inlines.size() > ownStart)
                inlines.push_back(RichInline::lineBreak());
            if (block.kind() == RichBlock::Kind::paragraph)
                inlines.insert(inlines.end(), block.inlines().begin(), block.inlines().end());
        }
    }
}

// Collects into a fresh list, for callers that wrap the children in a link or mark, or clean them
// as a heading.
Inlines childInlines(const Element& element, int& depth)
{
    Inlines inlines;
    appendChildInlines(element, depth, inlines);
    return inlines;
}

// Line breaks, images, code and links are settled before the style is read, so an inline style on
// those elements has no effect. What remains is treated as a carrier of marks.
void appendInlinesOfElement(const Element& element, const ElementTraits& traits, int& depth, Inlines& inlines)
{
    const NestingLevel level(depth);
    if (level.isTooDeep())
        return;
    if (element.name == "br") {
        inlines.push_back(RichInline::lineBreak());
        return;
    }
    if (element.name == "img") {
        appendImage(element, inlines);
        return;
    }
    if (traits.isCode) {
        // Code is kept as one flat text: `code` around "a" and a bold "b" gives the code "ab",
        // without the bold.
        std::string code;
        appendTextContent(element.children, code);
        inlines.push_back(RichInline::code(std::move(code)));
        return;
    }
    if (element.name == "a") {
        appendLink(element, childInlines(element, depth), inlines);
        return;
    }
    const StyleDeclarations style = styleDeclarations(element);
    const bool bold = isBold(traits, style);
    const bool italic = isItalic(traits, style);
    const bool struckThrough = isStruckThrough(traits, style);
    // An element without marks, such as a plain span, writes straight into the caller's list and
    // leaves no wrapper.
    if (!bold && !italic && !struckThrough) {
        appendChildInlines(element, depth, inlines);
        return;
    }
    // Marks are wrapped from the inside out: strong, then emphasis, then strike. A "b" with
    // "font-style: italic" around "x" becomes emphasis holding strong holding "x".
    Inlines children = childInlines(element, depth);
    if (bold)
        children = {RichInline::strong(std::move(children))};
    if (italic)
        children = {RichInline::emphasis(std::move(children))};
    if (struckThrough)
        children = {RichInline::strike(std::move(children))};
    appendAll(inlines, std::move(children));
}

// Collapses white space as a browser shows it. `lastWasSpace` carries over from one element to
// the next; a no-break space is written as a plain space that never merges with its neighbours.
std::string collapsedText(std::string_view text, bool& lastWasSpace)
{
    std::string collapsed;
    collapsed.reserve(text.size());
    // Working by bytes is enough, since the white space looked for is ASCII and other bytes are
    // copied in order, so longer UTF-8 sequences come through whole. With `lastWasSpace` true at
    // entry, " a \n b" becomes "a b".
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const char byte = text[offset];
        const bool isSpace = byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
        // A space carrying a combining mark is a character of its own, not white space.
        if (isSpace && (byte != ' ' || isASCIICharacterAt(text, offset))) {
            if (!lastWasSpace)
                collapsed += ' ';
            lastWasSpace = true;
            continue;
        }
        // C2 A0 is the UTF-8 form of the no-break space; testing the first byte avoids the longer
        // comparison at most positions.
        if (byte == '\xC2' && text.substr(offset).starts_with("\u00A0")) {
            // A separate offset for looking ahead, because decoding moves the offset it is given
            // and `offset` must stay on this character.
            std::size_t next = offset + 2;
            const std::optional<char32_t> following = next < text.size() ? decodeCodePoint(text, next) : std::nullopt;
            // A no-break space that carries a combining mark falls through and is copied as it is,
            // its second byte in the next round.
            if (!following || !continuesCharacter(*following)) {
                collapsed += ' ';
                // Clearing the flag lets an ordinary space after it survive, so "a&nbsp; b" ends
                // up with two spaces.
                lastWasSpace = false;
                // Steps over the first of the two bytes; the loop's own increment takes the
                // second.
                ++offset;
                continue;
            }
        }
        collapsed += byte;
        lastWasSpace = false;
    }
    return collapsed;
}

// Appends the element with its white space collapsed. A text that collapses to nothing is left
// out, and one that does not change keeps its node.
void appendCollapsed(const RichInline& element, bool& lastWasSpace, Inlines& output)
{
    switch (element.kind()) {
    case RichInline::Kind::text: {
        std::string collapsed = collapsedText(element.string(), lastWasSpace);
        if (collapsed == element.string())
            output.push_back(element);
        else if (!collapsed.empty())
            output.push_back(RichInline::text(std::move(collapsed)));
        return;
    }
    case RichInline::Kind::strong:
    case RichInline::Kind::emphasis:
    case RichInline::Kind::strike:
    case RichInline::Kind::link: {
        // The flag runs on through the children and out again, so space merges across element
        // borders: strong "a " followed by the text " b" gives strong "a " and "b".
        Inlines children;
        children.reserve(element.children().size());
        for (const RichInline& child : element.children())
            appendCollapsed(child, lastWasSpace, children);
        output.push_back(element.withChildren(std::move(children)));
        return;
    }
    case RichInline::Kind::code:
    case RichInline::Kind::image:
        // Code and images count as visible content: their own text is not collapsed, and a space
        // right after them is kept.
        lastWasSpace = false;
        output.push_back(element);
        return;
    case RichInline::Kind::lineBreak:
        // A break begins a new line, so white space that follows it is dropped as at the start of
        // a run.
        lastWasSpace = true;
        output.push_back(element);
        return;
    }
}

// Trims the spaces next to every line break. A neighbour that is itself a line break stays, so
// "<br><br>" keeps both breaks.
void trimAroundLineBreaks(Inlines& inlines)
{
    const auto isLineBreak = [](const RichInline& element) { return element.kind() == RichInline::Kind::lineBreak; };
    // Neighbours trimmed to nothing become empty texts instead of being erased, so the indexes
    // stay valid during the walk; cleanInlineRun normalizes once more afterwards to clear them
    // out.
    for (std::size_t index = 0; index < inlines.size(); ++index) {
        if (!isLineBreak(inlines[index]))
            continue;
        if (index > 0 && !isLineBreak(inlines[index - 1]))
            inlines[index - 1] = trimTrailingSpaces(inlines[index - 1]).value_or(RichInline::text({}));
        if (index + 1 < inlines.size() && !isLineBreak(inlines[index + 1]))
            inlines[index + 1] = trimLeadingSpaces(inlines[index + 1]).value_or(RichInline::text({}));
    }
}

// Collapsing comes first because it needs the run in document order, but it cannot know that a
// break will follow a space. For "a <br> b" it leaves "a ", the break and "b", and the trimming
// then turns "a " into "a".
Inlines cleanInlineRun(const Inlines& run)
{
    // Starting as if after a space drops white space at the beginning of the run.
    bool lastWasSpace = true;
    Inlines collapsed;
    collapsed.reserve(run.size());
    for (const RichInline& element : run)
        appendCollapsed(element, lastWasSpace, collapsed);
    Inlines cleaned = normalizeInlines(std::move(collapsed));
    trimAroundLineBreaks(cleaned);
    return normalizeInlines(std::move(cleaned));
}

// Leaves `run` empty, ready for the next paragraph, whether or not a block was added. White space
// between two block elements cleans to nothing and so makes no paragraph.
void flushParagraph(Inlines& run, std::vector<RichBlock>& blocks)
{
    if (run.empty())
        return;
    Inlines inlines = trimInlines(cleanInlineRun(run));
    run.clear();
    if (!inlines.empty())
        blocks.push_back(RichBlock::paragraph(std::move(inlines)));
}

// Goes through the space-separated class names in order and takes the first with a known prefix:
// "hljs language-cpp" gives "cpp".
std::optional<std::string> classLanguage(const Element& element)
{
    const std::string* classes = element.attribute("class");
    if (!classes)
        return std::nullopt;
    std::string_view rest = *classes;
    while (!rest.empty()) {
        const std::size_t end = rest.find(' ');
        const std::string_view name = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        for (const std::string_view prefix : languagePrefixes) {
            if (name.starts_with(prefix))
                return std::string(name.substr(prefix.size()));
        }
    }
    return std::nullopt;
}

// The class of the "pre" itself takes precedence; after it come its direct "code" children, in
// order, until one names a language.
std::optional<std::string> codeLanguage(const Element& pre)
{
    if (std::optional<std::string> language = classLanguage(pre))
        return language;
    for (const Node& child : pre.children) {
        if (child.isText() || child.element->name != "code")
            continue;
        if (std::optional<std::string> language = classLanguage(*child.element))
            return language;
    }
    return std::nullopt;
}

// Expects a name from "h1" to "h6", which blocksOfElement checks first; the level is read from the
// digit, so "h3" gives 3. Blocks inside the heading are flattened to inlines, and a heading with
// no content gives no block.
std::optional<RichBlock> headingBlock(const Element& element, int& depth)
{
    Inlines inlines = trimInlines(cleanInlineRun(childInlines(element, depth)));
    if (inlines.empty())
        return std::nullopt;
    return RichBlock::heading(element.name[1] - '0', std::move(inlines));
}

// Accepts loosely written lists: besides "li", other content directly in the list makes items of
// its own, and a list placed directly in the list joins the item before it.
std::optional<RichBlock> listBlock(const Element& element, int& depth)
{
    std::vector<RichBlock::ListItem> items;
    for (const Node& child : element.children) {
        if (child.isText()) {
            // The indentation and line breaks between the items of a formatted source must not
            // become items.
            if (!isBlank(child.text))
                items.push_back({RichBlock::paragraph({RichInline::text(child.text)})});
            continue;
        }
        const Element& childElement = *child.element;
        if (childElement.name == "li") {
            // An "li" without content still makes an item, so the numbering of the items after it
            // holds.
            items.push_back(blocksOfNodes(childElement.children, depth));
            continue;
        }
        if (childElement.name == "ul" || childElement.name == "ol") {
            // For an "li" with "a" followed by a sibling "ul" with "b", the result is one item
            // holding the paragraph "a" and the inner list.
            std::vector<RichBlock> nested = blocksOfElement(childElement, depth);
            if (items.empty())
                items.push_back(std::move(nested));
            else
                items.back().insert(items.back().end(), nested.begin(), nested.end());
            continue;
        }
        // Passing the single child through the ordinary path lets wrappers such as "div" convert
        // as elsewhere, while skipped elements give no blocks and hence no item.
        std::vector<RichBlock> blocks = blocksOfNodes(std::span(&child, 1), depth);
        if (!blocks.empty())
            items.push_back(std::move(blocks));
    }
    if (items.empty())
        return std::nullopt;
    const std::string* startAttribute = element.attribute("start");
    // A missing or unreadable start counts as 1.
    const std::int64_t start = startAttribute ? decimalInteger(*startAttribute).value_or(1) : 1;
    return RichBlock::list(element.name == "ol", start, std::move(items));
}

std::optional<RichBlock> codeBlock(const Element& pre)
{
    std::string text;
    appendTextContent(pre.children, text);
    // HTML ignores one line break directly after the "pre" tag. Further ones belong to the code,
    // so "\n\nx" becomes "\nx"; no other white space is touched.
    if (text.starts_with('\n'))
        text.erase(0, 1);
    if (text.empty())
        return std::nullopt;
    return RichBlock::code(std::move(text), codeLanguage(pre));
}

// The cell's blocks as one inline list, a line break before every block but the first; blocks
// other than paragraphs and headings contribute their plain text.
RichBlock::Inlines cellInlines(const Element& cell, int& depth)
{
    Inlines inlines;
    // Two paragraphs "a" and "b" in one cell become "a", a line break, "b". Marks and links of
    // paragraphs and headings survive, while a list, for instance, is reduced to text.
    for (const RichBlock& block : blocksOfNodes(cell.children, depth)) {
        if (!inlines.empty())
            inlines.push_back(RichInline::lineBreak());
        if (block.kind() == RichBlock::Kind::paragraph || block.kind() == RichBlock::Kind::heading)
            inlines.insert(inlines.end(), block.inlines().begin(), block.inlines().end());
        else
            inlines.push_back(RichInline::text(renderPlainText({block})));
    }
    // A block that writes no plain text (a rule) would leave an empty text behind.
    return normalizeInlines(std::move(inlines));
}

// Row groups are entered recursively and add to the same `rows`, so rows keep document order
// whichever group holds them. A table inside a cell is not entered here; it is converted with the
// cell's content.
void collectRows(const Element& element, int& depth, std::vector<RichBlock::TableRow>& rows)
{
    for (const Node& child : element.children) {
        if (child.isText())
            continue;
        const Element& childElement = *child.element;
        if (childElement.name == "thead" || childElement.name == "tbody" || childElement.name == "tfoot") {
            collectRows(childElement, depth, rows);
            continue;
        }
        if (childElement.name != "tr")
            continue;
        RichBlock::TableRow row;
        for (const Node& cell : childElement.children) {
            // An empty cell is still added, so the cells after it keep their column.
            if (!cell.isText() && (cell.element->name == "td" || cell.element->name == "th"))
                row.push_back(cellInlines(*cell.element, depth));
        }
        if (!row.empty())
            rows.push_back(std::move(row));
    }
}

// Counts the element, then picks the conversion by name. Headings, lists, quotes, code, rules and
// tables give at most one block; other elements dissolve into the blocks of their children, which
// is why the result is a list.
std::vector<RichBlock> blocksOfElement(const Element& element, int& depth)
{
    const NestingLevel level(depth);
    if (level.isTooDeep())
        return {};
    const std::string& name = element.name;
    std::optional<RichBlock> block;
    // The length is tested before the characters are read, and the digit range keeps "hr" from
    // being taken for a heading.
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
        block = headingBlock(element, depth);
    else if (name == "ul" || name == "ol")
        block = listBlock(element, depth);
    else if (name == "blockquote") {
        std::vector<RichBlock> quoted = blocksOfNodes(element.children, depth);
        if (!quoted.empty())
            block = RichBlock::quote(std::move(quoted));
    } else if (name == "pre")
        block = codeBlock(element);
    else if (name == "hr")
        block = RichBlock::rule();
    else if (name == "table") {
        std::vector<RichBlock::TableRow> rows;
        collectRows(element, depth, rows);
        if (!rows.empty())
            block = RichBlock::table(std::move(rows));
    } else
        return blocksOfNodes(element.children, depth);
    // Still unset when the element had nothing to show, such as a quote without content or a table
    // without rows.
    if (!block)
        return {};
    return {std::move(*block)};
}

// Gathers texts and inline elements in `run` and turns them into a paragraph at each block element
// and at the end: "a<div>b</div>c" gives the paragraphs "a", "b" and "c".
std::vector<RichBlock> blocksOfNodes(std::span<const Node> nodes, int& depth)
{
    std::vector<RichBlock> blocks;
    Inlines run;
    for (const Node& node : nodes) {
        if (node.isText()) {
            // Stored uncollapsed, because how its white space merges depends on its neighbours in
            // the run.
            run.push_back(RichInline::text(node.text));
            continue;
        }
        const Element& element = *node.element;
        const ElementTraits& traits = elementTraits(element.name);
        // A skipped element does not end the run, so the text on either side of it stays in one
        // paragraph.
        if (traits.isSkipped)
            continue;
        if (traits.isBlock) {
            // The pending run precedes this block in the document and must be written first, or
            // its text would land after the block.
            flushParagraph(run, blocks);
            std::vector<RichBlock> converted = blocksOfElement(element, depth);
            blocks.insert(blocks.end(), std::make_move_iterator(converted.begin()), std::make_move_iterator(converted.end()));
            continue;
        }
        appendInlinesOfElement(element, traits, depth, run);
    }
    // Inline content after the last block, or all of it when there is no block, would otherwise be
    // lost.
    flushParagraph(run, blocks);
    return blocks;
}

} // namespace

std::vector<RichBlock> blocks(const std::vector<Node>& nodes, int& nestingDepth)
{
    return blocksOfNodes(nodes, nestingDepth);
}

} // namespace tavlo::HTMLParser
