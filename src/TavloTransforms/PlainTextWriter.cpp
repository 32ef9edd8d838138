/*
 * Turns each block into text by its kind and joins the results with a blank line. Quotes go back
 * through renderPlainText and lists hand plainTextBlock on for their contents, so nesting is
 * handled by recursion, while paragraphs, headings and table cells end in plainTextOf.
 */
#include "TavloTransforms/PlainTextWriter.h"

#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/TextBlockLayout.h"

#include <algorithm>

namespace tavlo {

namespace {

std::string plainTextOf(const std::vector<RichInline>& inlines)
{
    std::string text;
    std::vector<RichInline> normalizedCopy;
    // Inlines that are already normalized are used without a copy. Otherwise the reference binds
    // to `normalizedCopy`, which is declared outside the expression so that it outlives the loop.
    const auto& normalized = isNormalized(inlines) ? inlines : (normalizedCopy = normalizeInlines(inlines));
    for (const RichInline& element : normalized)
        appendPlainText(element, text);
    return text;
}

std::string tableText(const RichBlock& table)
{
    std::string text;
    for (std::size_t row = 0; row < table.rows().size(); ++row) {
        if (row > 0)
            text += '\n';
        const RichBlock::TableRow& cells = table.rows()[row];
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            if (cell > 0)
                text += '\t';
            std::string cellText = plainTextOf(cells[cell]);
            // A line feed ends a row in this format, so one inside a cell would split the row in
            // two.
            std::replace(cellText.begin(), cellText.end(), '\n', ' ');
            text += cellText;
        }
    }
    return text;
}

} // namespace

std::string renderPlainText(const std::vector<RichBlock>& blocks)
{
    return joinedBlocks(blocks, plainTextBlock, "\n\n");
}

std::string plainTextBlock(const RichBlock& block)
{
    switch (block.kind()) {
    case RichBlock::Kind::paragraph:
    case RichBlock::Kind::heading:
        return plainTextOf(block.inlines());
    case RichBlock::Kind::list:
        return listLines(block, "\u2022 ", plainTextBlock);
    case RichBlock::Kind::quote:
        return renderPlainText(block.blocks());
    case RichBlock::Kind::code: {
        std::string_view code = block.codeText();
        // Only the view shrinks; the text is copied once, on return. Code made up of line feeds
        // alone becomes empty.
        while (code.ends_with('\n'))
            code.remove_suffix(1);
        return std::string(code);
    }
    case RichBlock::Kind::table:
        return tableText(block);
    case RichBlock::Kind::rule:
        return {};
    }
    return {};
}

} // namespace tavlo
