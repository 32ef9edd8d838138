// Building rich text in tests with short names, and printing it readably when a comparison fails.
#pragma once

#include "TavloTransforms/RichBlock.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tavlo {

// Declared ahead because the list overload and the element overload call each other: children are
// lists, and lists hold elements.
inline void describeTo(const RichInline& element, std::ostream& output);

// Writes the elements between square brackets, separated by commas; an empty list gives "[]", so
// an element without children remains visible as such.
inline void describeTo(const std::vector<RichInline>& inlines, std::ostream& output)
{
    output << "[";
    for (std::size_t index = 0; index < inlines.size(); ++index) {
        if (index > 0)
            output << ", ";
        describeTo(inlines[index], output);
    }
    output << "]";
}

inline void describeTo(const RichInline& element, std::ostream& output)
{
    // Kinds without children write themselves and return; strong, emphasis, strike and link break
    // out to the shared line below, which appends their children. A link to u holding the text x
    // becomes link("u")[text("x")]. A new kind with no case of its own would print nothing but its
    // children, and as there is no default label, compilers that check enum switches can point it
    // out.
    switch (element.kind()) {
    case RichInline::Kind::text:
        // The string goes out as it is, with quotes and newlines unescaped; this output is for
        // reading, not for parsing.
        output << "text(\"" << element.string() << "\")";
        return;
    case RichInline::Kind::strong:
        output << "strong";
        break;
    case RichInline::Kind::emphasis:
        output << "emphasis";
        break;
    case RichInline::Kind::strike:
        output << "strike";
        break;
    case RichInline::Kind::code:
        output << "code(\"" << element.string() << "\")";
        return;
    case RichInline::Kind::link:
        output << "link(\"" << element.url() << "\")";
        break;
    case RichInline::Kind::image:
        output << "image(\"" << element.source() << "\", \"" << element.alt() << "\")";
        return;
    case RichInline::Kind::lineBreak:
        output << "lineBreak";
        return;
    }
    describeTo(element.children(), output);
}

// Needed ahead of its definition for the same reason as above: quotes and list items hold lists of
// blocks.
inline void describeTo(const RichBlock& block, std::ostream& output);

// Curly braces mark a list of blocks, where inlines have square brackets, so the two levels can be
// told apart in nested output.
inline void describeTo(const std::vector<RichBlock>& blocks, std::ostream& output)
{
    output << "{";
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (index > 0)
            output << ", ";
        describeTo(blocks[index], output);
    }
    output << "}";
}

inline void describeTo(const RichBlock& block, std::ostream& output)
{
    switch (block.kind()) {
    case RichBlock::Kind::paragraph:
        output << "paragraph";
        describeTo(block.inlines(), output);
        return;
    case RichBlock::Kind::heading:
        output << "heading" << block.level();
        describeTo(block.inlines(), output);
        return;
    case RichBlock::Kind::list:
        // The parentheses around the conditional are required, since << binds more tightly than ?:
        // does. The start number is written for bullets too. The items follow one another in
        // braces: numbered(2, ...) with the single item paragraph("a") gives
        // ordered(2){paragraph[text("a")]}.
        output << (block.ordered() ? "ordered(" : "bullets(") << block.start() << ")";
        for (const RichBlock::ListItem& item : block.items())
            describeTo(item, output);
        return;
    case RichBlock::Kind::quote:
        output << "quote";
        describeTo(block.blocks(), output);
        return;
    case RichBlock::Kind::code:
        // A missing language is written as none without quotes and an empty one as "", so the two,
        // which compare unequal, also look different in a failure message.
        output << "code(\"" << block.codeText() << "\", " << (block.language() ? "\"" + *block.language() + "\"" : "none") << ")";
        return;
    case RichBlock::Kind::table:
        output << "table";
        // Angle brackets enclose a row and square brackets each cell: a row holding the text a and
        // an empty cell gives table<[text("a")][]>.
        for (const RichBlock::TableRow& row : block.rows()) {
            output << "<";
            for (const auto& cell : row)
                describeTo(cell, output);
            output << ">";
        }
        return;
    case RichBlock::Kind::rule:
        output << "rule";
        return;
    }
}

// GoogleTest finds PrintTo through the namespace of its argument, so both overloads have to stay
// in tavlo rather than in richtext; otherwise failures would fall back to a generic dump of the
// object.
inline void PrintTo(const RichInline& element, std::ostream* output)
{
    describeTo(element, *output);
}

inline void PrintTo(const RichBlock& block, std::ostream* output)
{
    describeTo(block, *output);
}

// Accepts anything describeTo has an overload for: a single inline or block, or a vector of
// either.
template <typename Value> std::string described(const Value& value)
{
    std::ostringstream output;
    describeTo(value, output);
    return output.str();
}

namespace richtext {

using Inlines = std::vector<RichInline>;
using Blocks = std::vector<RichBlock>;

// These helpers take strings and vectors by value and move them on, so a variable that a test
// passes in keeps its content.
inline RichInline text(std::string string)
{
    return RichInline::text(std::move(string));
}
inline RichInline strong(Inlines children)
{
    return RichInline::strong(std::move(children));
}
inline RichInline emphasis(Inlines children)
{
    return RichInline::emphasis(std::move(children));
}
inline RichInline strike(Inlines children)
{
    return RichInline::strike(std::move(children));
}
inline RichInline code(std::string string)
{
    return RichInline::code(std::move(string));
}
inline RichInline link(std::string url, Inlines children)
{
    return RichInline::link(std::move(url), std::move(children));
}
inline RichInline image(std::string source, std::string alt)
{
    return RichInline::image(std::move(source), std::move(alt));
}
inline RichInline lineBreak()
{
    return RichInline::lineBreak();
}

inline RichBlock paragraph(Inlines inlines)
{
    return RichBlock::paragraph(std::move(inlines));
}
// Shorthand for a paragraph of one text. An empty string still passes on one empty text, which is
// not the same argument as an empty list of inlines.
inline RichBlock paragraph(std::string string)
{
    return RichBlock::paragraph({RichInline::text(std::move(string))});
}
inline RichBlock heading(std::int64_t level, Inlines inlines)
{
    return RichBlock::heading(level, std::move(inlines));
}
// The start is fixed at 1, so two bullet lists with equal items cannot differ by their number.
inline RichBlock bullets(std::vector<Blocks> items)
{
    return RichBlock::list(false, 1, std::move(items));
}
inline RichBlock numbered(std::int64_t start, std::vector<Blocks> items)
{
    return RichBlock::list(true, start, std::move(items));
}
inline RichBlock quote(Blocks blocks)
{
    return RichBlock::quote(std::move(blocks));
}
// Leaving the language out means none at all; passing "" means a language that is present but
// empty.
inline RichBlock codeBlock(std::string text, std::optional<std::string> language = std::nullopt)
{
    return RichBlock::code(std::move(text), std::move(language));
}
// The nesting is rows, then cells, then the inlines of a cell, so table({{{text("a")}, {}}}) is
// one row of two cells, the second empty.
inline RichBlock table(std::vector<RichBlock::TableRow> rows)
{
    return RichBlock::table(std::move(rows));
}
inline RichBlock rule()
{
    return RichBlock::rule();
}

} // namespace richtext
} // namespace tavlo
