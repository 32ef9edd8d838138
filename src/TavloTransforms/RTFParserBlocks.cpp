// The second half of the RTF reader: paragraphs and rows become blocks. RTF has no headings or
// lists of its own that programs agree on, so headings are found by font size against the body
// text's size, and lists from the markers that programs write as text before each item.
#include "TavloTransforms/RTFParser.h"

#include "Platform/Text/Characters.h"
#include "Platform/Text/Trimming.h"
#include "Platform/Text/UTF8.h"
#include "Platform/Text/UnicodeProperties.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloTransforms/InlineNormalization.h"
#include "TavloTransforms/InlineTrimming.h"

#include <map>

namespace tavlo::RTFParser {

namespace {

constexpr std::u32string_view bulletCharacters = U"\u2022\u25E6\u25AA\u2023\u2013\u00B7\u25CB\u25A0";

std::vector<RichInline> inlines(const std::vector<Run>& runs)
{
    std::vector<RichInline> result;
    result.reserve(runs.size());
    for (const Run& run : runs) {
        if (run.isBreak) {
            result.push_back(RichInline::lineBreak());
            continue;
        }
        RichInline element = RichInline::text(run.text);
        if (run.strike)
            element = RichInline::strike({element});
        if (run.italic)
            element = RichInline::emphasis({element});
        if (run.bold)
            element = RichInline::strong({element});
        if (run.link)
            element = RichInline::link(*run.link, {element});
        result.push_back(std::move(element));
    }
    return normalizeInlines(std::move(result));
}

// A marker written as text at the start of the first run ("•" and a tab or space, or one to three
// digits with "." or ")" and a tab); the run loses it.
std::string takeListMarker(std::vector<Run>& runs)
{
    if (runs.empty())
        return {};
    std::string& text = runs.front().text;
    if (!text.empty()) {
        std::size_t offset = 0;
        const std::optional<char32_t> first = decodeCodePoint(text, offset);
        if (first && bulletCharacters.find(*first) != std::u32string_view::npos && offset < text.size()
            && (text[offset] == '\t' || text[offset] == ' ')) {
            std::string marker = text.substr(0, offset);
            text.erase(0, offset + 1);
            return marker;
        }
    }
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits < 1 || digits > 3 || text.size() < digits + 2)
        return {};
    if ((text[digits] != '.' && text[digits] != ')') || text[digits + 1] != '\t')
        return {};
    std::string marker = text.substr(0, digits) + ".";
    text.erase(0, digits + 2);
    return marker;
}

// Whether the marker numbers its item, and the number: its leading numeric characters read as a
// decimal integer, or 1 when they do not read as one.
std::pair<bool, std::int64_t> markerNumber(std::string_view marker)
{
    std::size_t end = 0;
    while (end < marker.size()) {
        std::size_t next = end;
        const std::optional<char32_t> codePoint = decodeCodePoint(marker, next);
        if (!codePoint || !hasNumericType(*codePoint))
            break;
        end = next;
    }
    if (end == 0)
        return {false, 1};
    return {true, decimalInteger(marker.substr(0, end)).value_or(1)};
}

std::vector<RichInline> headingInlines(const std::vector<RichInline>& inlines)
{
    std::vector<RichInline> result;
    for (const RichInline& element : inlines) {
        if (element.kind() == RichInline::Kind::strong)
            result.insert(result.end(), element.children().begin(), element.children().end());
        else
            result.push_back(element);
    }
    return normalizeInlines(std::move(result));
}

std::int64_t bodySize(const std::vector<Item>& items)
{
    std::map<std::int64_t, std::size_t> tally;
    for (const Item& item : items) {
        if (item.isRow)
            continue;
        for (const Run& run : item.paragraph.runs)
            tally[run.fontSize] += characterCount(trimmedWhiteSpace(run.text));
    }
    std::int64_t body = 24;
    std::size_t highest = 0;
    for (const auto& [size, count] : tally) {
        // Ascending sizes: between equal tallies the smaller size stays.
        if (count > highest) {
            highest = count;
            body = size;
        }
    }
    return body;
}

// A paragraph without a marker: a heading when it is short, on one line and set clearly larger
// than the body text (or somewhat larger and all bold).
RichBlock paragraphOrHeading(const std::vector<Run>& runs, std::vector<RichInline> content, std::int64_t body)
{
    std::optional<std::int64_t> largest;
    bool allBold = true;
    for (const Run& run : runs) {
        if (trimmedWhiteSpace(run.text).empty())
            continue;
        largest = std::max(largest.value_or(run.fontSize), run.fontSize);
        allBold = allBold && run.bold;
    }
    allBold = allBold && largest.has_value();
    std::string text;
    for (const RichInline& element : content)
        appendPlainText(element, text);
    if (text.find('\n') != std::string::npos || characterCount(text) > 120)
        return RichBlock::paragraph(std::move(content));
    const double ratio = static_cast<double>(largest.value_or(body)) / static_cast<double>(std::max<std::int64_t>(body, 1));
    std::int64_t level = 0;
    if (ratio >= 1.75)
        level = 1;
    else if (ratio >= 1.4)
        level = 2;
    else if (ratio >= 1.15 && allBold)
        level = 3;
    if (level == 0)
        return RichBlock::paragraph(std::move(content));
    return RichBlock::heading(level, headingInlines(content));
}

// The list being built. Items of deeper levels gather in one list nested at the end of the last
// top-level item; both stay open for appending until the list is emitted.
struct OpenList {
    struct Item {
        std::vector<RichBlock> blocks;
        bool hasNestedList = false;
        bool nestedOrdered = false;
        std::int64_t nestedStart = 1;
        std::vector<RichBlock::ListItem> nestedItems;
    };

    bool ordered = false;
    std::int64_t start = 1;
    std::vector<Item> items;

    RichBlock block() const
    {
        std::vector<RichBlock::ListItem> built;
        built.reserve(items.size());
        for (const Item& item : items) {
            RichBlock::ListItem blocks = item.blocks;
            if (item.hasNestedList)
                blocks.push_back(RichBlock::list(item.nestedOrdered, item.nestedStart, item.nestedItems));
            built.push_back(std::move(blocks));
        }
        return RichBlock::list(ordered, start, std::move(built));
    }
};

class BlockBuilder {
public:
    explicit BlockBuilder(std::int64_t body) : body_(body) { }

    void addRow(const std::vector<std::vector<Run>>& cells)
    {
        emitList();
        RichBlock::TableRow row;
        row.reserve(cells.size());
        for (const std::vector<Run>& cell : cells)
            row.push_back(trimInlines(inlines(cell)));
        rows_.push_back(std::move(row));
    }

    void addParagraph(const Paragraph& paragraph)
    {
        emitRows();
        std::vector<Run> runs = paragraph.runs;
        std::string marker(trimmedWhiteSpace(paragraph.listMarker));
        if (marker.empty())
            marker = takeListMarker(runs);
        std::vector<RichInline> content = trimInlines(inlines(runs));
        if (!marker.empty()) {
            addListItem(marker, paragraph.listLevel, std::move(content));
            return;
        }
        emitList();
        if (!content.empty())
            blocks_.push_back(paragraphOrHeading(runs, std::move(content), body_));
    }

    std::vector<RichBlock> finish()
    {
        emitList();
        emitRows();
        return std::move(blocks_);
    }

private:
    void addListItem(std::string_view marker, std::int64_t level, std::vector<RichInline> content)
    {
        const auto [ordered, number] = markerNumber(marker);
        RichBlock::ListItem item;
        if (!content.empty())
            item.push_back(RichBlock::paragraph(std::move(content)));
        if (list_ && level > 0) {
            OpenList::Item& last = list_->items.back();
            if (!last.hasNestedList) {
                last.hasNestedList = true;
                last.nestedOrdered = ordered;
                last.nestedStart = number;
            }
            last.nestedItems.push_back(std::move(item));
            return;
        }
        if (list_ && list_->ordered != ordered)
            emitList();
        if (!list_)
            list_ = OpenList{ordered, number, {}};
        list_->items.push_back(OpenList::Item{std::move(item)});
    }

    void emitList()
    {
        if (!list_)
            return;
        blocks_.push_back(list_->block());
        list_.reset();
    }

    void emitRows()
    {
        if (rows_.empty())
            return;
        blocks_.push_back(RichBlock::table(std::move(rows_)));
        rows_.clear();
    }

    std::int64_t body_;
    std::vector<RichBlock> blocks_;
    std::optional<OpenList> list_;
    std::vector<RichBlock::TableRow> rows_;
};

} // namespace

std::vector<RichBlock> Reader::makeBlocks() const
{
    BlockBuilder builder(bodySize(items_));
    for (const Item& item : items_) {
        if (item.isRow)
            builder.addRow(item.cells);
        else
            builder.addParagraph(item.paragraph);
    }
    return builder.finish();
}

} // namespace tavlo::RTFParser
