#include "TavloTransforms/HTMLWriter.h"

#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/InlineNormalization.h"

#include <algorithm>

namespace tavlo {

namespace {

std::string textForm(std::string_view text)
{
    return escapeHTML(text, false);
}

std::string attributeForm(std::string_view text)
{
    return escapeHTML(text, true);
}

std::string headingBlock(const RichBlock& heading)
{
    const std::string level = std::to_string(std::clamp<std::int64_t>(heading.level(), 1, 6));
    return "<h" + level + ">" + renderHTMLInlines(heading.inlines()) + "</h" + level + ">";
}

std::string listBlock(const RichBlock& list)
{
    std::string open = list.ordered() ? "<ol>" : "<ul>";
    if (list.ordered() && list.start() != 1)
        open = "<ol start=\"" + std::to_string(list.start()) + "\">";
    std::string html = open + "\n";
    for (std::size_t index = 0; index < list.items().size(); ++index) {
        if (index > 0)
            html += "\n";
        html += renderHTMLListItem(list.items()[index]);
    }
    html += list.ordered() ? "\n</ol>" : "\n</ul>";
    return html;
}

std::string codeBlock(const RichBlock& code)
{
    std::string_view text = code.codeText();
    while (text.ends_with('\n'))
        text.remove_suffix(1);
    std::string classAttribute;
    if (code.language())
        classAttribute = " class=\"language-" + attributeForm(*code.language()) + "\"";
    return "<pre><code" + classAttribute + ">" + textForm(text) + "</code></pre>";
}

// The first row is the head; every further row a body row. A table without rows writes nothing.
std::string tableBlock(const RichBlock& table)
{
    const std::vector<RichBlock::TableRow>& rows = table.rows();
    if (rows.empty())
        return {};
    std::string html = "<table>\n<thead>\n<tr>";
    for (const RichBlock::Inlines& cell : rows.front())
        html += "<th>" + renderHTMLInlines(cell) + "</th>";
    html += "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t row = 1; row < rows.size(); ++row) {
        html += "<tr>";
        for (const RichBlock::Inlines& cell : rows[row])
            html += "<td>" + renderHTMLInlines(cell) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>";
    return html;
}

void appendNormalizedInlines(const std::vector<RichInline>& inlines, std::string& html);

void appendInline(const RichInline& element, std::string& html)
{
    const auto wrap = [&](std::string_view tag) {
        html.append("<").append(tag).append(">");
        appendNormalizedInlines(element.children(), html);
        html.append("</").append(tag).append(">");
    };
    switch (element.kind()) {
    case RichInline::Kind::text: html += textForm(element.string()); return;
    case RichInline::Kind::strong: wrap("strong"); return;
    case RichInline::Kind::emphasis: wrap("em"); return;
    case RichInline::Kind::strike: wrap("del"); return;
    case RichInline::Kind::code: html += "<code>" + textForm(element.string()) + "</code>"; return;
    case RichInline::Kind::link:
        html += "<a href=\"" + attributeForm(element.url()) + "\">";
        appendNormalizedInlines(element.children(), html);
        html += "</a>";
        return;
    case RichInline::Kind::image:
        html += "<img src=\"" + attributeForm(element.source()) + "\" alt=\"" + attributeForm(element.alt()) + "\">";
        return;
    case RichInline::Kind::lineBreak: html += "<br>\n"; return;
    }
}

// The children of a normalised list are normalised too, so the walk below the first level
// skips normalising again.
void appendNormalizedInlines(const std::vector<RichInline>& inlines, std::string& html)
{
    for (const RichInline& element : inlines)
        appendInline(element, html);
}

} // namespace

std::string renderHTML(const std::vector<RichBlock>& blocks)
{
    std::string html;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (index > 0)
            html += "\n";
        html += renderHTMLBlock(blocks[index]);
    }
    return html;
}

std::string renderHTMLBlock(const RichBlock& block)
{
    switch (block.kind()) {
    case RichBlock::Kind::paragraph: return "<p>" + renderHTMLInlines(block.inlines()) + "</p>";
    case RichBlock::Kind::heading: return headingBlock(block);
    case RichBlock::Kind::list: return listBlock(block);
    case RichBlock::Kind::quote: return "<blockquote>\n" + renderHTML(block.blocks()) + "\n</blockquote>";
    case RichBlock::Kind::code: return codeBlock(block);
    case RichBlock::Kind::table: return tableBlock(block);
    case RichBlock::Kind::rule: return "<hr>";
    }
    return {};
}

std::string renderHTMLListItem(const RichBlock::ListItem& item)
{
    if (item.empty() || item.front().kind() != RichBlock::Kind::paragraph)
        return "<li>" + renderHTML(item) + "</li>";
    const std::string first = renderHTMLInlines(item.front().inlines());
    if (item.size() == 1)
        return "<li>" + first + "</li>";
    return "<li>" + first + "\n" + renderHTML(RichBlock::ListItem(item.begin() + 1, item.end())) + "</li>";
}

std::string renderHTMLInlines(const std::vector<RichInline>& inlines)
{
    std::string html;
    appendNormalizedInlines(normalizeInlines(inlines), html);
    return html;
}

std::string renderHTMLInline(const RichInline& element)
{
    std::string html;
    appendInline(element.hasChildren() ? element.withChildren(normalizeInlines(element.children())) : element, html);
    return html;
}

} // namespace tavlo
