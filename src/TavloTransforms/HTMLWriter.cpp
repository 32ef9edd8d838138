// The HTML writer appends all it writes to one output string as it walks the blocks.
#include "TavloTransforms/HTMLWriter.h"

#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/InlineNormalization.h"

#include <algorithm>

namespace tavlo {

namespace {

class HTMLOutput {
public:
    std::string html;

    HTMLOutput& operator<<(std::string_view markup)
    {
        html += markup;
        return *this;
    }

    void text(std::string_view text) { appendEscapedHTML(html, text, false); }
    void attribute(std::string_view value) { appendEscapedHTML(html, value, true); }

    void blocks(const std::vector<RichBlock>& blocks)
    {
        for (std::size_t index = 0; index < blocks.size(); ++index) {
            if (index > 0)
                html += '\n';
            block(blocks[index]);
        }
    }

    void block(const RichBlock& block)
    {
        switch (block.kind()) {
        case RichBlock::Kind::paragraph:
            *this << "<p>";
            inlines(block.inlines());
            *this << "</p>";
            return;
        case RichBlock::Kind::heading:
            heading(block);
            return;
        case RichBlock::Kind::list:
            list(block);
            return;
        case RichBlock::Kind::quote:
            *this << "<blockquote>\n";
            blocks(block.blocks());
            *this << "\n</blockquote>";
            return;
        case RichBlock::Kind::code:
            code(block);
            return;
        case RichBlock::Kind::table:
            table(block);
            return;
        case RichBlock::Kind::rule:
            *this << "<hr>";
            return;
        }
    }

    // An item of one paragraph is tight: no <p> around its inlines.
    void listItem(const RichBlock::ListItem& item)
    {
        *this << "<li>";
        if (item.empty() || item.front().kind() != RichBlock::Kind::paragraph) {
            blocks(item);
        } else {
            inlines(item.front().inlines());
            if (item.size() > 1) {
                *this << "\n";
                blocks(RichBlock::ListItem(item.begin() + 1, item.end()));
            }
        }
        *this << "</li>";
    }

    // Inlines as readers deliver them are normalised already: they are written while that is
    // checked, in one walk, and only a list that turns out not to be is written again from its
    // normalised form.
    void inlines(const std::vector<RichInline>& inlines)
    {
        const std::size_t start = html.size();
        if (writtenIfNormalized(inlines))
            return;
        html.resize(start);
        normalizedInlines(normalizeInlines(inlines));
    }

    // How the children of a mark or link are written; false when they could not be.
    using ChildrenWriter = bool (HTMLOutput::*)(const std::vector<RichInline>& children);

    bool inlineElement(const RichInline& element, ChildrenWriter writeChildren)
    {
        const auto wrap = [&](std::string_view tag) {
            *this << "<" << tag << ">";
            const bool written = (this->*writeChildren)(element.children());
            *this << "</" << tag << ">";
            return written;
        };
        switch (element.kind()) {
        case RichInline::Kind::text:
            text(element.string());
            return true;
        case RichInline::Kind::strong:
            return wrap("strong");
        case RichInline::Kind::emphasis:
            return wrap("em");
        case RichInline::Kind::strike:
            return wrap("del");
        case RichInline::Kind::code:
            *this << "<code>";
            text(element.string());
            *this << "</code>";
            return true;
        case RichInline::Kind::link: {
            *this << "<a href=\"";
            attribute(element.url());
            *this << "\">";
            const bool written = (this->*writeChildren)(element.children());
            *this << "</a>";
            return written;
        }
        case RichInline::Kind::image:
            *this << "<img src=\"";
            attribute(element.source());
            *this << "\" alt=\"";
            attribute(element.alt());
            *this << "\">";
            return true;
        case RichInline::Kind::lineBreak:
            *this << "<br>\n";
            return true;
        }
        return true;
    }

    // The children of a normalised list are normalised too, so the walk below the first level
    // does not normalise again.
    bool normalizedInlines(const std::vector<RichInline>& inlines)
    {
        for (const RichInline& element : inlines)
            inlineElement(element, &HTMLOutput::normalizedInlines);
        return true;
    }

private:
    void heading(const RichBlock& heading)
    {
        const std::string level = std::to_string(std::clamp<std::int64_t>(heading.level(), 1, 6));
        *this << "<h" << level << ">";
        inlines(heading.inlines());
        *this << "</h" << level << ">";
    }

    void list(const RichBlock& list)
    {
        if (list.ordered() && list.start() != 1)
            *this << "<ol start=\"" << std::to_string(list.start()) << "\">";
        else
            *this << (list.ordered() ? "<ol>" : "<ul>");
        *this << "\n";
        for (std::size_t index = 0; index < list.items().size(); ++index) {
            if (index > 0)
                *this << "\n";
            listItem(list.items()[index]);
        }
        *this << (list.ordered() ? "\n</ol>" : "\n</ul>");
    }

    // Final line feeds go; the language, even an empty one, becomes the class.
    void code(const RichBlock& code)
    {
        std::string_view text = code.codeText();
        while (text.ends_with('\n'))
            text.remove_suffix(1);
        *this << "<pre><code";
        if (code.language()) {
            *this << " class=\"language-";
            attribute(*code.language());
            *this << "\"";
        }
        *this << ">";
        this->text(text);
        *this << "</code></pre>";
    }

    // The first row is the head; every further row a body row. A table without rows writes
    // nothing.
    void table(const RichBlock& table)
    {
        const std::vector<RichBlock::TableRow>& rows = table.rows();
        if (rows.empty())
            return;
        *this << "<table>\n<thead>\n<tr>";
        for (const RichBlock::Inlines& cell : rows.front()) {
            *this << "<th>";
            inlines(cell);
            *this << "</th>";
        }
        *this << "</tr>\n</thead>\n<tbody>\n";
        for (std::size_t row = 1; row < rows.size(); ++row) {
            *this << "<tr>";
            for (const RichBlock::Inlines& cell : rows[row]) {
                *this << "<td>";
                inlines(cell);
                *this << "</td>";
            }
            *this << "</tr>\n";
        }
        *this << "</tbody>\n</table>";
    }

    // Writes the list as long as it is normalised; false, with part of it written, where it is not.
    bool writtenIfNormalized(const std::vector<RichInline>& inlines)
    {
        bool normalized = true;
        for (std::size_t index = 0; index < inlines.size() && normalized; ++index) {
            normalized = mayFollow(index > 0 ? &inlines[index - 1] : nullptr, inlines[index]);
            if (normalized)
                normalized = inlineElement(inlines[index], &HTMLOutput::writtenIfNormalized);
        }
        return normalized;
    }
};

// What one step of the writer writes, as a string of its own.
template <typename Write> std::string written(Write write)
{
    HTMLOutput output;
    write(output);
    return std::move(output.html);
}

} // namespace

std::string renderHTML(const std::vector<RichBlock>& blocks)
{
    return written([&](HTMLOutput& output) { output.blocks(blocks); });
}

std::string renderHTMLBlock(const RichBlock& block)
{
    return written([&](HTMLOutput& output) { output.block(block); });
}

std::string renderHTMLListItem(const RichBlock::ListItem& item)
{
    return written([&](HTMLOutput& output) { output.listItem(item); });
}

std::string renderHTMLInlines(const std::vector<RichInline>& inlines)
{
    return written([&](HTMLOutput& output) { output.inlines(inlines); });
}

std::string renderHTMLInline(const RichInline& element)
{
    return written([&](HTMLOutput& output) {
        output.inlineElement(element.hasChildren() ? element.withChildren(normalizeInlines(element.children())) : element,
                             &HTMLOutput::normalizedInlines);
    });
}

} // namespace tavlo
