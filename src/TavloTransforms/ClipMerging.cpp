// Merging clips: file clips side by side, or the clips' texts joined by the chosen separator, with
// an HTML version beside the text when any clip carries rich text.
#include "TavloTransforms/ShapeRenderer.h"

#include "Platform/Text/TextPieces.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UnicodeProperties.h"
#include "Platform/Text/UTF8.h"
#include "TavloDomain/TransformError.h"
#include "TavloTransforms/HTMLEscaping.h"
#include "TavloTransforms/HTMLParser.h"
#include "TavloTransforms/HTMLWriter.h"
#include "TavloTransforms/PayloadReader.h"
#include "TavloTransforms/PlainTextWriter.h"

#include <algorithm>
#include <cstdio>

namespace tavlo::ShapeRenderer {

namespace {

using SeparatorCase = MergeOptions::Separator::Case;

std::string joined(const std::vector<std::string>& texts, std::string_view separator)
{
    std::string result;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index > 0)
            result.append(separator);
        result.append(texts[index]);
    }
    return result;
}

// Turns one clip into one table row. Line breaks are trimmed from the ends but tabs are not, so a
// tab at either end still reaches the split into cells.
std::vector<std::string> tableRowCells(std::string_view text)
{
    const std::string_view row = trimmed(text, isNewline);
    std::vector<std::string> cells;
    for (std::string_view piece : splitPieces(row, "\t")) {
        // Pipes are escaped because a bare one would end the cell in Markdown.
        const std::string escaped = replacedAll(trimmedWhiteSpace(piece), "|", "\\|");
        // "\r\n" has to be replaced before the single characters, or one Windows line break would
        // become two "<br>".
        cells.push_back(replacedAll(replacedAll(replacedAll(escaped, "\r\n", "<br>"), "\n", "<br>"), "\r", "<br>"));
    }
    return cells;
}

// Pads a short row with empty cells and never cuts a long one: the cells "a" and "b" for three
// columns give "| a | b |  |".
std::string tableRowLine(std::vector<std::string> cells, std::size_t columns)
{
    cells.resize(std::max(cells.size(), columns));
    return "| " + joined(cells, " | ") + " |";
}

// Text that is already a JSON object or array is embedded as it stands; anything else becomes a
// string, so a clip holding 42 gives "42" in quotes. The string is made from the untrimmed text
// and keeps its outer white space.
std::string jsonArrayElement(std::string_view text)
{
    const std::string_view trimmedText = trimmedWhiteSpace(text);
    // The test of the first character spares ordinary text the full JSON check. Indenting the
    // embedded lines is harmless, because valid JSON has raw line breaks only between tokens, not
    // inside strings.
    if ((trimmedText.starts_with('{') || trimmedText.starts_with('[')) && isJSONObjectOrArray(trimmedText))
        return indentContinuationLines(trimmedText, 2);
    return jsonStringLiteral(text);
}

// The rich content of one clip: its HTML, else its RTF, else its text as one paragraph.
std::vector<RichBlock> richContent(const PayloadReader& reader, std::string_view text)
{
    if (const std::optional<std::vector<RichBlock>> blocks = reader.richBlocks())
        return *blocks;
    return {lineBreakParagraph(text)};
}

// One clip's blocks as one run of inlines, for separators that keep everything on one line.
std::vector<RichInline> inlineRun(const std::vector<RichBlock>& blocks)
{
    // A space goes between blocks so that the last word of one and the first of the next do not
    // run together.
    std::vector<RichInline> run;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (index > 0)
            run.push_back(RichInline::text(" "));
        const RichBlock& block = blocks[index];
        // Paragraphs and headings keep their inline formatting; a block of another kind is
        // flattened to its plain text.
        if (block.kind() == RichBlock::Kind::paragraph || block.kind() == RichBlock::Kind::heading)
            run.insert(run.end(), block.inlines().begin(), block.inlines().end());
        else
            run.push_back(RichInline::text(plainTextBlock(block)));
    }
    return run;
}

// Covers the separators that mergedHTML puts inside a single paragraph; there the default case
// stands for the custom one.
std::string inlineSeparator(const MergeOptions::Separator& separator)
{
    switch (separator.separatorCase()) {
    case SeparatorCase::comma:
        return ", ";
    case SeparatorCase::space:
        return " ";
    case SeparatorCase::tab:
        return "\t";
    default:
        return separator.customText();
    }
}

} // namespace

// Tries the outcomes from most to least specific: all files, then plain text, then HTML with the
// plain text beside it. The order of the clips is settled first, so it holds for each outcome.
PasteboardPayload merge(const std::vector<PasteboardPayload>& payloads, const MergeOptions& options)
{
    if (payloads.empty())
        throw TransformError::invalidInput("Nothing to merge");
    // Pointers let the order be reversed without copying payloads; they stay valid because the
    // caller's vector outlives the call.
    std::vector<const PasteboardPayload*> ordered;
    for (const PasteboardPayload& payload : payloads)
        ordered.push_back(&payload);
    if (options.order == MergeOptions::Order::reverseChronological)
        std::reverse(ordered.begin(), ordered.end());

    // Files are merged by putting their items side by side, and the separator plays no part. One
    // clip that is not files alone sends the whole merge down the text path.
    if (std::all_of(ordered.begin(), ordered.end(),
                    [](const PasteboardPayload* payload) { return PayloadReader(*payload).isOnlyFiles(); })) {
        PasteboardPayload files;
        for (const PasteboardPayload* payload : ordered)
            files.items.insert(files.items.end(), payload->items.begin(), payload->items.end());
        return files;
    }
    std::vector<std::string> texts;
    for (const PasteboardPayload* payload : ordered) {
        // A single clip without plain text fails the whole merge. After this loop texts[i] belongs
        // to ordered[i], which the HTML step relies on.
        std::optional<std::string> text = PayloadReader(*payload).plainText();
        if (!text)
            throw TransformError::invalidInput("Only text, links and files can be merged");
        texts.push_back(std::move(*text));
    }
    const std::string text = mergedText(texts, options.separator);
    const SeparatorCase separator = options.separator.separatorCase();
    // A Markdown table and a JSON array are plain text by nature, so they return here even when a
    // clip carries rich text.
    if (separator == SeparatorCase::markdownTableRow || separator == SeparatorCase::jsonArray)
        return PayloadReader::plainTextPayload(text);
    // One clip with HTML or RTF is enough; the plain ones then join the HTML as paragraphs made
    // from their texts.
    const bool rich = std::any_of(ordered.begin(), ordered.end(), [](const PasteboardPayload* payload) {
        const PayloadReader reader(*payload);
        return reader.hasAnyType(PayloadReader::htmlTypes) || reader.hasAnyType(PayloadReader::rtfTypes);
    });
    if (!rich)
        return PayloadReader::plainTextPayload(text);
    std::vector<std::vector<RichBlock>> contents;
    for (std::size_t index = 0; index < ordered.size(); ++index)
        contents.push_back(richContent(PayloadReader(*ordered[index]), texts[index]));
    return PayloadReader::htmlPayload(mergedHTML(contents, options.separator), text);
}

// Joins the texts in the order given. The list cases indent the further lines of a text so that
// they stay under their item instead of starting at the margin.
std::string mergedText(const std::vector<std::string>& texts, const MergeOptions::Separator& separator)
{
    switch (separator.separatorCase()) {
    case SeparatorCase::custom:
        return joined(texts, separator.customText());
    case SeparatorCase::newline:
        return joined(texts, "\n");
    case SeparatorCase::blankLine:
        return joined(texts, "\n\n");
    case SeparatorCase::comma:
        return joined(texts, ", ");
    case SeparatorCase::space:
        return joined(texts, " ");
    case SeparatorCase::tab:
        return joined(texts, "\t");
    case SeparatorCase::bulletList: {
        std::vector<std::string> items;
        // The bullet and its space are two characters wide, hence the indentation of 2.
        for (const std::string& text : texts)
            items.push_back("\u2022 " + indentContinuationLines(text, 2));
        return joined(items, "\n");
    }
    case SeparatorCase::numberedList: {
        // The width of the largest number plus the two characters of ". ", shared by all items: 12
        // texts give 2 + 2 = 4 spaces, for item 1 as well as for item 12.
        const std::size_t indentation = std::to_string(texts.size()).size() + 2;
        std::vector<std::string> items;
        for (std::size_t index = 0; index < texts.size(); ++index)
            items.push_back(std::to_string(index + 1) + ". " + indentContinuationLines(texts[index], indentation));
        return joined(items, "\n");
    }
    case SeparatorCase::markdownTableRow:
        return mergedMarkdownTable(texts);
    case SeparatorCase::jsonArray:
        return mergedJSONArray(texts);
    }
    return joined(texts, "\n");
}

// The first line is left alone because callers put a marker or their own indentation before it.
// Empty lines get no spaces, which avoids trailing blanks.
std::string indentContinuationLines(std::string_view text, std::size_t spaces)
{
    if (text.find('\n') == std::string_view::npos)
        return std::string(text);
    const std::vector<std::string_view> lines = splitPieces(text, "\n");
    std::string result(lines.front());
    for (std::size_t index = 1; index < lines.size(); ++index) {
        result.push_back('\n');
        if (!lines[index].empty())
            result.append(spaces, ' ');
        result.append(lines[index]);
    }
    return result;
}

// Makes one row of each text, and uses the first as the header when the texts look tabular.
std::string mergedMarkdownTable(const std::vector<std::string>& texts)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& text : texts)
        rows.push_back(tableRowCells(text));
    // When no text has more than one cell, the header is a single empty cell and all texts stay in
    // the body: "a" and "b" give "|  |", "| --- |", "| a |", "| b |".
    std::vector<std::string> header{""};
    // One row with several cells makes the first text the header, even if that text is itself a
    // single cell.
    if (std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row.size() > 1; })) {
        header = std::move(rows.front());
        rows.erase(rows.begin());
    }
    // The widest row sets the width, header included, so padding gives all lines the same number
    // of cells.
    std::size_t columns = header.size();
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    std::vector<std::string> lines{tableRowLine(header, columns), "|"};
    // Extends the "|" that was put in as the second line; two columns give "| --- | --- |".
    for (std::size_t column = 0; column < columns; ++column)
        lines.back().append(" --- |");
    for (auto& row : rows)
        lines.push_back(tableRowLine(std::move(row), columns));
    return joined(lines, "\n");
}

// Writes one element a line, indented by two spaces, the same 2 that jsonArrayElement uses for the
// further lines of embedded JSON.
std::string mergedJSONArray(const std::vector<std::string>& texts)
{
    if (texts.empty())
        return "[]";
    std::vector<std::string> elements;
    for (const std::string& text : texts)
        elements.push_back("  " + jsonArrayElement(text));
    return "[\n" + joined(elements, ",\n") + "\n]";
}

// Works byte by byte, which suits UTF-8: the bytes of a longer sequence are all 0x80 or above and
// match none of the escaped characters.
std::string jsonStringLiteral(std::string_view text)
{
    std::string literal = "\"";
    for (char character : text) {
        switch (character) {
        case '\t':
            literal += "\\t";
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\r':
            literal += "\\r";
            break;
        case '"':
            literal += "\\\"";
            break;
        case '\\':
            literal += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
                literal += escape;
            } else {
                literal.push_back(character);
            }
        }
    }
    return literal + "\"";
}

// The HTML counterpart of mergedText: contents holds one vector of blocks for each clip, in merged
// order.
std::string mergedHTML(const std::vector<std::vector<RichBlock>>& contents, const MergeOptions::Separator& separator)
{
    switch (separator.separatorCase()) {
    case SeparatorCase::newline:
    case SeparatorCase::blankLine: {
        std::vector<std::string> clips;
        for (const std::vector<RichBlock>& blocks : contents) {
            std::vector<std::string> rendered;
            for (const RichBlock& block : blocks)
                rendered.push_back(renderHTMLBlock(block));
            clips.push_back(joined(rendered, "\n"));
        }
        // A blank line between clips becomes a paragraph holding just a line break, since white
        // space between HTML blocks does not show.
        return joined(clips, separator.separatorCase() == SeparatorCase::newline ? "\n" : "\n<p><br></p>\n");
    }
    case SeparatorCase::bulletList:
    case SeparatorCase::numberedList:
        // Contents is passed on clip by clip, so a clip of several blocks remains one list item.
        return renderHTML({RichBlock::list(separator.separatorCase() == SeparatorCase::numberedList, 1, contents)});
    case SeparatorCase::markdownTableRow:
    // merge returns plain text before it gets here with these separators; a direct caller gets the
    // blocks of all clips one after another.
    case SeparatorCase::jsonArray: {
        std::vector<RichBlock> all;
        for (const std::vector<RichBlock>& blocks : contents)
            all.insert(all.end(), blocks.begin(), blocks.end());
        return renderHTML(all);
    }
    case SeparatorCase::comma:
    case SeparatorCase::space:
    case SeparatorCase::tab:
    case SeparatorCase::custom: {
        std::vector<std::string> clips;
        for (const std::vector<RichBlock>& blocks : contents)
            clips.push_back(renderHTMLInlines(inlineRun(blocks)));
        // The separator is escaped because custom text may hold characters such as "<" or "&" that
        // HTML would read as markup.
        return "<p>" + joined(clips, escapeHTML(inlineSeparator(separator), false)) + "</p>";
    }
    }
    return {};
}

} // namespace tavlo::ShapeRenderer
