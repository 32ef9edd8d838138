/*
 * Turns RTF source into one text of styled runs, or gives no value when the input does not begin
 * like RTF. The parser's items are taken in order, with line feeds between items and tabs between
 * the cells of a row. Separators copy the style of the last run, so the order of the appends
 * matters.
 */
#include "TavloPreviews/RTFTextImporter.h"

#include "Platform/Text/Trimming.h"
#include "TavloTransforms/RTFParser.h"

namespace tavlo::RTFTextImporter {

namespace {

ui::ImportedRichText::Style styleOf(const RTFParser::Run& run)
{
    ui::ImportedRichText::Style style;
    // RTF measures fonts in half points: 24 becomes 12, and converting before the division keeps
    // 23 as 11.5.
    style.pointSize = static_cast<double>(run.fontSize) / 2;
    style.bold = run.bold;
    style.italic = run.italic;
    style.underline = run.underline;
    style.strikethrough = run.strike;
    if (run.link)
        style.link = *run.link;
    return style;
}

void appendRuns(ui::ImportedRichText& text, const std::vector<RTFParser::Run>& runs)
{
    for (const RTFParser::Run& run : runs)
        text.append(run.text, styleOf(run));
}

// A separator (line feed, tab, list marker) takes the style of the text before it.
void appendSeparator(ui::ImportedRichText& text, std::string_view separator)
{
    // The conditional yields a copy of the style, so the append may grow the runs without
    // invalidating it. With no text yet, the default style is used.
    text.append(separator, text.runs.empty() ? ui::ImportedRichText::Style{} : text.runs.back().style);
}

} // namespace

std::optional<ui::ImportedRichText> read(std::string_view rtf)
{
    // Trimming serves this check only; the parser gets the input as it came.
    if (!trimmedWhiteSpace(rtf).starts_with("{\\rtf"))
        return std::nullopt;
    RTFParser::Reader reader(rtf);
    reader.run();
    ui::ImportedRichText text;
    for (const RTFParser::Item& item : reader.items()) {
        // Recognises the first item by its address, so three items get two line feeds and none
        // leads.
        if (&item != &reader.items().front())
            appendSeparator(text, "\n");
        if (!item.isRow) {
            const RTFParser::Paragraph& paragraph = item.paragraph;
            const std::string_view marker = trimmedWhiteSpace(paragraph.listMarker);
            if (!marker.empty())
                appendSeparator(text, std::string(marker) + "\t");
            appendRuns(text, paragraph.runs);
            continue;
        }
        for (std::size_t cell = 0; cell < item.cells.size(); ++cell) {
            appendRuns(text, item.cells[cell]);
            // An empty cell still gets its tab, which keeps later cells in their columns.
            if (cell + 1 < item.cells.size())
                appendSeparator(text, "\t");
        }
    }
    return text;
}

} // namespace tavlo::RTFTextImporter
